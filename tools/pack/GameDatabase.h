#pragma once

#include "player/records/GameDB.h"
#include "tools/pack/Packer.h"

#include <optional>

namespace Velmora {

// server/GameDB.json, where the catalogue and the economy are written.
inline constexpr const char* GAME_DB_FILE = "server/GameDB.json";

// The game database as its author wrote it, or none if the sources have none or it is faulty, which is reported.
std::optional<GameDB> ReadGameDatabase(Packer& packer);

} // namespace Velmora

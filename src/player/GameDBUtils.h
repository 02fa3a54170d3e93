#pragma once

#include "player/records/GameDB.h"

#include <memory>

// The game database of this run. It is fetched at every start and never written to a file.
namespace Velmora::GameDBUtils {

// Null, with a warning, until one is held. It stays valid for its holder when a newer one replaces it.
std::shared_ptr<GameDB> GetGameDB();

void WriteDB(GameDB gameDB);
bool HasGameDBFile();

} // namespace Velmora::GameDBUtils

#pragma once

#include "engine/core/Record.h"
#include "player/records/GameDB.h"

namespace Velmora {

struct GameDBCallResult {
    bool success = false;
    GameDB gameDb;

    RECORD(success, gameDb)
};

} // namespace Velmora

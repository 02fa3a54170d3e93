/*
 * Holds the game database in one shared pointer; WriteDB puts a new object in its place, so
 * earlier holders keep the one they have.
 */
#include "player/GameDBUtils.h"

#include "engine/core/Log.h"

namespace Velmora::GameDBUtils {

namespace {

std::shared_ptr<GameDB> s_GameDB;

} // namespace

std::shared_ptr<GameDB> GetGameDB()
{
    if (!s_GameDB)
        Log::Warning("No GameDB found. Try to load it or call it from server.");
    return s_GameDB;
}

void WriteDB(GameDB gameDB)
{
    s_GameDB = std::make_shared<GameDB>(std::move(gameDB));
}

bool HasGameDBFile()
{
    return s_GameDB != nullptr;
}

} // namespace Velmora::GameDBUtils

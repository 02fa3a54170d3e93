/*
 * Reads the game database, keeping a missing file, which quietly gives none, apart from a faulty
 * one, which counts as an error.
 */
#include "tools/pack/GameDatabase.h"

namespace Velmora {

std::optional<GameDB> ReadGameDatabase(Packer& packer)
{
    const std::filesystem::path file = packer.source() / GAME_DB_FILE;
    if (!std::filesystem::exists(file))
        return std::nullopt;
    try {
        return ParseSource<GameDB>(ReadSource(file));
    } catch (const PackError& fault) {
        packer.Error(file, fault.what());
        return std::nullopt;
    }
}

} // namespace Velmora

/*
 * Turns failed reads and writes into a PackError that names the file and the cause, and derives
 * asset names from paths.
 */
#include "tools/pack/Source.h"

#include "engine/device/Files.h"

#include <fmt/core.h>

namespace Velmora {

namespace fs = std::filesystem;

std::string ReadSource(const fs::path& file)
{
    auto bytes = Files::Read(file);
    if (!bytes)
        throw PackError(fmt::format("cannot read {}: {}", file.string(), bytes.error()));
    return std::move(*bytes);
}

void WriteBytes(const fs::path& file, std::string_view bytes)
{
    if (const auto written = Files::Write(file, bytes); !written)
        throw PackError(fmt::format("cannot write {}: {}", file.string(), written.error()));
}

std::string AssetNameOf(const fs::path& file, const fs::path& folder)
{
    // Works on the path's text alone, without looking at the disk. Only the last extension goes:
    // "a/b.c.json" below the folder gives "a/b.c".
    return file.lexically_relative(folder).replace_extension().generic_string();
}

} // namespace Velmora

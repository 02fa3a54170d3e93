#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace Velmora {

// The same files always give the same bytes. Nothing is compressed: pictures and sounds already are.
std::string Zip(const AssetFiles& files);

// Checks every entry's checksum, and never unpacks more bytes than the archive itself has.
Result<AssetFiles> Unzip(std::string_view archive);
Result<AssetFiles> UnzipFile(const std::filesystem::path& file);

} // namespace Velmora

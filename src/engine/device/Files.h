#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace Velmora {

using Path = std::filesystem::path;

// Files as strings of bytes. Nothing here throws, and any thread may call it.
namespace Files {

bool Exists(const Path& path);
Result<std::string> Read(const Path& path);

// Through a temporary name, synced and renamed: whatever happens, the file is the old one or the new one.
// Missing folders are made.
Result<> Write(const Path& path, std::string_view bytes);

Result<> CreateFolder(const Path& path);
Result<> Delete(const Path& path); // a file or a whole folder; fine if there is none

// Renames a file that cannot be understood to "<name>.damaged", out of the way but not lost.
void SetAside(const Path& path);

// A name that came from outside may be used in a path only if this holds.
bool IsPlainName(std::string_view name);

} // namespace Files
} // namespace Velmora

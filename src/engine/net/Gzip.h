#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace Velmora {

// Fails on a damaged or cut-off stream, and on one that would grow beyond maxBytes.
Result<std::string> InflateGzip(std::string_view bytes, size_t maxBytes);

} // namespace Velmora

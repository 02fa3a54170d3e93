#pragma once

#include <string>

namespace Velmora {

struct Pixels;

// For pictures with hard edges and transparency.
std::string EncodeLosslessWebp(const Pixels& pixels);
// For large paintings. `quality` goes from 0 to 100.
std::string EncodeLossyWebp(const Pixels& pixels, float quality);

} // namespace Velmora

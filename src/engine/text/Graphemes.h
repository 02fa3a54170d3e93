#pragma once

#include <string_view>

namespace Velmora {

// The characters of a UTF-8 text as a reader counts them: "é" is one whether it was typed as one code point or as a
// letter and its accent, and so is an emoji made of several.
size_t CountGraphemes(std::string_view text);

} // namespace Velmora

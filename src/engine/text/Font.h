#pragma once

namespace Velmora {

// The families that text is set in. A character that a family lacks comes from Lato, DejaVu Sans or Noto Sans CJK.
enum class Font {
    Sans,   // Lato, for reading
    Serif,  // Vollkorn, for titles (set italic)
    Script, // Dancing Script
    Icons,  // Material Icons, by code point
};

} // namespace Velmora

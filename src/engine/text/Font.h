#pragma once

namespace Velmora {

// The families that text is set in. A character that a family lacks comes from the others, from Noto Sans CJK or from
// DejaVu Sans.
enum class Font {
    Sans,   // Lato, for reading
    Serif,  // Vollkorn, for titles (set italic)
    Script, // Dancing Script
    Icons,  // Material Icons, by code point
};

} // namespace Velmora

#pragma once

#include "engine/core/Color.h"
#include "engine/text/Font.h"

namespace Velmora {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    Font font = Font::Sans;
    float size = 40; // the em, in canvas units
    bool bold = false;
    bool italic = false;
    Color color{1, 1, 1, 1}; // a <color> tag replaces the colour and multiplies the alpha
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1; // a line is 1.2 em high (Icons: 1 em); this scales the step from one to the next
    bool richText = true;

    // Best fit takes the largest whole size in minSize..maxSize at which the text fits its box with no word cut in two.
    bool bestFit = false;
    float minSize = 20;
    float maxSize = 0; // 0: `size`

    bool operator==(const TextStyle&) const = default;
};

} // namespace Velmora

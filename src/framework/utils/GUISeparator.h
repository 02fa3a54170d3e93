#pragma once

#include "engine/gfx/Painter.h"

// Lines between the items of a debug overlay, which a ScreenLayer lays out as it paints.
namespace Velmora::GUISeparator {

// The place of a debug overlay's last item. The next goes below it, or in a row to its right.
struct Cursor {
    Painter& painter;
    Rect previous;
    bool inRow = false;
};

// Takes `size` pixels for a line as long as the previous item, across the direction of the layout.
inline void Custom(Cursor& cursor, Color color, float size)
{
    const Rect last = cursor.previous;
    cursor.previous = cursor.inRow ? Rect{{last.max.x, last.min.y}, {last.max.x + size, last.max.y}}
                                   : Rect{{last.min.x, last.min.y - size}, {last.max.x, last.min.y}};
    cursor.painter.Fill(cursor.previous, color);
}

inline void Default(Cursor& cursor, float size)
{
    Custom(cursor, Color::FromBytes(89, 89, 89), size);
}

} // namespace Velmora::GUISeparator

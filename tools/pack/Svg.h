#pragma once

#include "engine/gfx/Pixels.h"

#include <memory>
#include <string>

namespace Velmora {

// A part of a drawing, in the drawing's own pixels, with y down.
struct SvgArea {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A parsed drawing, for use by one thread at a time. It cannot refer to other files. Failures throw `PackError`.
class Svg {
public:
    explicit Svg(std::string_view text);
    ~Svg();

    // The whole drawing.
    const SvgArea& area() const { return m_Area; }

    // A layer is any element with an id, given without "#".
    bool HasLayer(std::string_view id) const;
    // What the layer paints on, strokes included.
    SvgArea LayerArea(std::string_view id) const;

    // Draws an area at `scale` pixels for each of its own: every layer, or just one, in its place.
    Pixels Render(const SvgArea& area, double scale = 1, std::string_view layerId = {}) const;

private:
    struct Handle;

    std::unique_ptr<Handle> m_Handle;
    SvgArea m_Area;
};

} // namespace Velmora

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Velmora {

struct Mesh;

// A rectangle with round corners, as triangles. Its edge is smoothed by a thin rim that fades out, so it needs no
// texture and is sharp at any size.
struct RoundedShape {
    Rect rect;
    float radius = 0;

    // The rim is the width of one pixel, in the rectangle's units.
    void AddSolid(Mesh& mesh, Color color, float rim) const;
    void AddFrame(Mesh& mesh, Color color, float width, float rim) const;
    // Fades out smoothly over that width, centred on the edge.
    void AddSoft(Mesh& mesh, Color color, float softness) const;
};

} // namespace Velmora

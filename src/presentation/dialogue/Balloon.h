#pragma once

#include "engine/ui/Image.h"

namespace Velmora {

// The shapes that lines are shown in. They are made of triangles, so they are sharp at any size.
namespace Balloon {

enum class Side { Top, Left, Bottom, Right }; // anticlockwise

struct Pointer {
    Side side = Side::Bottom;
    float place = 0; // of its middle: an x at the top and the bottom, else a y
    float size = 0;  // its depth; its base is twice as wide
};

void AddShadow(Mesh& mesh, const Rect& rect, float radius, const Image::Shadow& shadow);
void AddSpeech(Mesh& mesh, const Rect& rect, float radius, Pointer pointer, Color color);

} // namespace Balloon

// A cloud around the rectangle, with a trail of puffs towards the player.
class ThoughtCloud final : public Graphic {
public:
    Image::Shadow shadow;

private:
    void FillMesh(Mesh& mesh, const Rect& rect) const override;
};

} // namespace Velmora

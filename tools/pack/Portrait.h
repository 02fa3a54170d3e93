#pragma once

#include "engine/core/Record.h"
#include "engine/gfx/Pixels.h"

namespace Velmora {

class Puppet;

// How a character sits for its profile picture.
struct Portrait {
    Color backdrop{1, 1, 1, 1};
    int size = 512;                    // pixels of the drawing, and of the picture
    Vec2 offset{0};                    // from the anchor "face" to the picture's middle
    std::map<std::string, float> pose; // parameters of the rig

    RECORD(backdrop, size, offset, pose)

    // A round picture. It is painted here, with no renderer, so that every machine packs the same bytes.
    Pixels Paint(const Puppet& puppet, const Pixels& atlas, Vec2 face) const;
};

} // namespace Velmora

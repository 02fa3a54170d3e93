#pragma once

#include "engine/gfx/Pixels.h"
#include "engine/puppet/PuppetDefinition.h"
#include "tools/pack/Svg.h"

namespace Velmora {

struct Rig;

// One layer of a drawing, with a clear margin round it.
struct Cutout {
    glm::ivec2 corner{0}; // its top left pixel in the drawing
    Pixels pixels;
};

struct CutPuppet {
    PuppetDefinition definition;
    Pixels atlas;
};

// Takes a layered drawing apart. Failures throw `PackError`.
class PuppetCutter {
public:
    explicit PuppetCutter(std::string drawing);

    // The rig's layers as meshes that hug their paint, in the drawing's own order, over one atlas.
    CutPuppet Cut(const Rig& rig) const;
    Cutout CutLayer(std::string_view id) const;
    // The same, without the clear rows and columns beyond the margin round the paint.
    Cutout CutTrimmedLayer(std::string_view id) const;
    // The middle of the element with the id "at-" and this name.
    Vec2 Anchor(std::string_view name) const;

private:
    size_t PlaceInDrawing(std::string_view id) const;
    void AddDeformers(const Rig& rig, PuppetDefinition& definition) const;

    std::string m_Text;
    Svg m_Svg;
};

} // namespace Velmora

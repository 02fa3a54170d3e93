#pragma once

#include "engine/puppet/PuppetDefinition.h"

namespace Velmora {

// What drawings of one build share: the layers that they have, and what the parameters do to them.
// A "*" in a name stands for "L" and "R", the viewer's left and right. A deformer with one in its parameter or pivot is
// written for the right and mirrored for the left.
struct Rig {
    struct Parts {
        std::vector<std::string> names; // the ids of layers
        int cell = 32;                  // the side of a mesh cell in pixels: smaller bends better and costs more
        float opacity = 1;
        bool isOptional = false;
        std::vector<std::string> groups; // names by which deformers can take several parts at once

        RECORD(names, cell, opacity, isOptional, groups)
    };

    struct Deformer : PuppetDefinition::Effect {
        std::string pivot; // the middle of the drawing's element with the id "at-" and this name
        Vec2 offset{0};    // from there

        DERIVED_RECORD(Effect, pivot, offset)
    };

    std::vector<PuppetDefinition::Parameter> parameters;
    std::vector<Parts> parts;
    std::vector<Deformer> deformers;

    RECORD(parameters, parts, deformers)

    // The same rig with one name in each entry of `parts`, and no "*" or group anywhere.
    Rig Expanded() const;
};

} // namespace Velmora

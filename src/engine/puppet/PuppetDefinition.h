#pragma once

#include "engine/core/Record.h"

namespace Velmora {

// A weight that rises smoothly from 0 at one point to 1 at the other.
struct WeightRamp {
    Vec2 from{0};
    Vec2 to{0};

    RECORD(from, to)
};

// A weight of 1 in line with the pivot that falls to 0 at either side. A power below 1 makes it rounder.
struct WeightArch {
    float halfWidth = 0;
    float power = 1;
    bool isInverted = false;

    RECORD(halfWidth, power, isInverted)
};

// A model as a bundle stores it. Everything here is in the pixels of its drawing, with y down.
struct PuppetDefinition {
    // It starts at 0. What acts is its own value plus those of the earlier parameters in `plus`, kept within its range.
    struct Parameter {
        std::string name;
        float min = -1;
        float max = 1;
        std::vector<std::string> plus;

        RECORD(name, min, max, plus)
    };

    struct Part {
        std::string name;
        float opacity = 1;
        Vec2 atlasOffset{0}; // from a vertex to its pixel of the atlas
        std::vector<Vec2> vertices;
        std::vector<uint32_t> triangles;

        RECORD(name, opacity, atlasOffset, vertices, triangles)
    };

    // What one unit of a parameter does. A vertex takes it by its weight: the product of the ramps and the arch at its
    // place in the drawing, measured from the pivot. Uneven weights are what bends a part.
    struct Effect {
        std::string parameter;
        float rest = 0; // the value at which the parts are as drawn
        std::vector<std::string> parts;
        std::vector<std::string> rigidParts; // these take it whole
        Vec2 grow{0};
        float turn = 0; // degrees, clockwise
        Vec2 move{0};
        float fade = 0;  // added to the opacity
        float raise = 0; // added to the draw order
        std::vector<WeightRamp> ramps;
        std::optional<WeightArch> arch;

        RECORD(parameter, rest, parts, rigidParts, grow, turn, move, fade, raise, ramps, arch)
    };

    struct Deformer : Effect {
        Vec2 pivot{0};

        DERIVED_RECORD(Effect, pivot)
    };

    Vec2 canvasSize{0};
    std::vector<Parameter> parameters;
    std::vector<Part> parts;         // from the back to the front
    std::vector<Deformer> deformers; // applied in this order, so a wrist comes before its elbow

    RECORD(canvasSize, parameters, parts, deformers)
};

} // namespace Velmora

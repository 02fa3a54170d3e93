/*
 * Expands a rig's shorthand into single part names. Expanded takes the parameters, then the parts,
 * then the deformers. The parts fill a map from each part or group name to the parts it stands
 * for, and the deformers are resolved through that map, so the parts must come first.
 */
#include "tools/pack/Rig.h"

#include "tools/pack/Source.h"

#include <fmt/core.h>

namespace Velmora {

namespace {

constexpr char EITHER_SIDE = '*';
constexpr char LEFT = 'L';
constexpr char RIGHT = 'R';

using Names = std::vector<std::string>;
using Members = std::map<std::string, Names>; // the parts that a name stands for

bool HasSides(const std::string& name)
{
    return name.find(EITHER_SIDE) != std::string::npos;
}

// Each star in the name gets the same side: "arm*-hand*" on the left is "armL-handL", never a mix.
std::string OnSide(std::string name, char side)
{
    std::ranges::replace(name, EITHER_SIDE, side);
    return name;
}

Names BothSides(const std::string& name)
{
    return HasSides(name) ? Names{OnSide(name, LEFT), OnSide(name, RIGHT)} : Names{name};
}

// Keeps the written order and any duplicates: a part listed both by its own name and through a
// group appears twice.
Names PartsNamed(const Names& names, const Members& members)
{
    Names parts;
    for (const std::string& written : names) {
        for (const std::string& name : BothSides(written)) {
            const auto found = members.find(name);
            if (found == members.end())
                throw PackError(fmt::format("the rig has no part or group \"{}\"", name));
            parts.insert(parts.end(), found->second.begin(), found->second.end());
        }
    }
    return parts;
}

Rig::Deformer OnSide(Rig::Deformer deformer, char side)
{
    deformer.parameter = OnSide(deformer.parameter, side);
    deformer.pivot = OnSide(deformer.pivot, side);
    for (Names* names : {&deformer.parts, &deformer.rigidParts}) {
        for (std::string& name : *names)
            name = OnSide(name, side);
    }
    return deformer;
}

// Only x is flipped, and a turn changes sign with it, as a mirror reverses rotation: an offset of
// (5, 3) becomes (-5, 3).
Rig::Deformer Mirrored(Rig::Deformer deformer)
{
    deformer.turn *= -1;
    deformer.move.x *= -1;
    deformer.offset.x *= -1;
    for (WeightRamp& ramp : deformer.ramps) {
        ramp.from.x *= -1;
        ramp.to.x *= -1;
    }
    return deformer;
}

std::vector<Rig::Deformer> BothSides(const Rig::Deformer& deformer)
{
    // Only the parameter and the pivot decide. A star in the part names alone leaves one deformer,
    // which takes the parts of both sides through PartsNamed.
    if (HasSides(deformer.parameter) || HasSides(deformer.pivot))
        return {Mirrored(OnSide(deformer, LEFT)), OnSide(deformer, RIGHT)};
    return {deformer};
}

} // namespace

Rig Rig::Expanded() const
{
    Rig expanded;
    for (const PuppetDefinition::Parameter& parameter : parameters) {
        for (const std::string& name : BothSides(parameter.name))
            expanded.parameters.emplace_back(parameter).name = name;
    }

    Members members;
    for (const Parts& alike : parts) {
        for (const std::string& written : alike.names) {
            for (const std::string& name : BothSides(written)) {
                expanded.parts.emplace_back(alike).names = {name};
                // A part is entered under its own name as well, so one lookup serves parts and
                // groups. "arm*" in the group "arms" gives that group armL and armR.
                members[name].push_back(name);
                for (const std::string& group : alike.groups)
                    members[group].push_back(name);
            }
        }
    }

    for (const Deformer& written : deformers) {
        for (Deformer& deformer : BothSides(written)) {
            deformer.parts = PartsNamed(deformer.parts, members);
            deformer.rigidParts = PartsNamed(deformer.rigidParts, members);
            expanded.deformers.push_back(std::move(deformer));
        }
    }
    return expanded;
}

} // namespace Velmora

/*
 * Builds a deformable model from its definition and poses it. Create checks the definition while
 * converting it from drawing coordinates, with y down, to model units with y up; a failed check
 * throws and comes back as a Failure. Names are resolved to indices and vertex weights computed at
 * that time, so Pose only does arithmetic. Pose copies the undeformed drawables into the caller's
 * buffers, then applies the deformers one after another, each to what the earlier ones left. The
 * puppet itself stays unchanged, which is why many models can share it.
 */
#include "engine/puppet/Puppet.h"

#include "engine/core/IndexOf.h"
#include "engine/gfx/Texture.h"
#include "engine/puppet/PuppetDefinition.h"

#include <array>

namespace Velmora {

namespace {

// Together these bound the memory that a hostile file can ask for.
constexpr size_t MAX_PARAMETERS = 128;
constexpr size_t MAX_DEFORMERS = 256;
constexpr size_t MAX_VERTICES = 32768;

// Limits how far one deformer shifts the draw order, so that the rounded value fits an int.
constexpr float MAX_RAISE = 1000;

// The subject goes before the fault in quotes: "has an empty range" about Angle reads "Angle" has
// an empty range.
void Require(bool condition, std::string_view fault, std::string_view subject = {})
{
    if (!condition)
        throw std::runtime_error(subject.empty() ? std::string(fault) : fmt::format("\"{}\" {}", subject, fault));
}

Vec2 ToModel(Vec2 drawn)
{
    return {drawn.x, -drawn.y};
}

// Multiplies the factors of all ramps and the arch, so a vertex moves fully only where each of
// them is 1. It works in drawing coordinates, with y down.
float WeightAt(Vec2 fromPivot, const PuppetDefinition::Effect& effect)
{
    float weight = 1;
    for (const WeightRamp& ramp : effect.ramps) {
        const Vec2 way = ramp.to - ramp.from;
        // Projects the vertex onto the ramp and eases the result, which is held between 0 and 1
        // beyond its ends. On a ramp from (0, 0) to (0, 10), y = 5 gives 0.5 and y = 2.5 gives
        // about 0.16.
        weight *= glm::smoothstep(0.0f, 1.0f, glm::dot(fromPivot - ramp.from, way) / glm::dot(way, way));
    }
    if (const auto& arch = effect.arch) {
        const float across = fromPivot.x / arch->halfWidth;
        // Past the half width the base would be negative, and pow could give NaN, so it is held at
        // 0. With half width 10 and power 1, x = 5 gives 0.75, or 0.25 when inverted.
        const float height = std::pow(std::max(1 - across * across, 0.0f), arch->power);
        weight *= arch->isInverted ? 1 - height : height;
    }
    return weight;
}

// Empty if every vertex takes the deformer whole.
std::vector<float> WeightsOf(const PuppetDefinition::Part& part, const PuppetDefinition::Deformer& deformer)
{
    std::vector<float> weights;
    if (!deformer.ramps.empty() || deformer.arch) {
        for (const Vec2 vertex : part.vertices)
            weights.push_back(WeightAt(vertex - deformer.pivot, deformer));
    }
    return weights;
}

// Must pass before WeightAt runs, which divides by the ramp's squared length and by the half
// width.
void CheckWeights(const PuppetDefinition::Effect& effect)
{
    for (const WeightRamp& ramp : effect.ramps)
        Require(ramp.from != ramp.to, "has a ramp without length", effect.parameter);
    if (effect.arch)
        Require(effect.arch->halfWidth > 0 && effect.arch->power > 0, "has a flat arch", effect.parameter);
}

} // namespace

Result<std::shared_ptr<const Puppet>> Puppet::Create(const PuppetDefinition& definition, std::shared_ptr<Texture> atlas)
{
    try {
        // The constructor is private, so std::make_shared could not call it.
        return std::shared_ptr<const Puppet>(new Puppet(definition, std::move(atlas)));
    } catch (const std::runtime_error& fault) {
        return Failure{fault.what()};
    }
}

Puppet::Puppet(const PuppetDefinition& definition, std::shared_ptr<Texture> atlas)
    : m_CanvasSize(definition.canvasSize), m_Atlas(std::move(atlas))
{
    Require(m_Atlas != nullptr, "there is no atlas");
    Require(m_CanvasSize.x > 0 && m_CanvasSize.y > 0, "the canvas has no size");
    // Parameters and drawables come first because the deformers look both up by name.
    AddParameters(definition);
    AddDrawables(definition);
    AddDeformers(definition);
}

void Puppet::AddParameters(const PuppetDefinition& definition)
{
    Require(definition.parameters.size() <= MAX_PARAMETERS, "there are too many parameters");
    for (const PuppetDefinition::Parameter& authored : definition.parameters) {
        Require(authored.min <= authored.max, "has an empty range", authored.name);
        Parameter parameter{authored.name, authored.min, authored.max};
        // The parameter itself is not in the list yet, so it can only add earlier ones. That rules
        // out cycles and lets Pose sum them in a single pass.
        for (const std::string& added : authored.plus)
            parameter.plus.push_back(IndexOf(m_Parameters, added, "earlier parameter"));
        m_Parameters.push_back(std::move(parameter));
    }
}

void Puppet::AddDrawables(const PuppetDefinition& definition)
{
    size_t vertexCount = 0;
    for (const PuppetDefinition::Part& part : definition.parts) {
        vertexCount += part.vertices.size();
        Require(vertexCount <= MAX_VERTICES, "there are too many vertices");
        // The check for emptiness also protects the next line, since std::ranges::max needs at
        // least one element.
        Require(!part.triangles.empty() && part.triangles.size() % 3 == 0, "has no whole triangles", part.name);
        Require(std::ranges::max(part.triangles) < part.vertices.size(), "refers to a vertex it lacks", part.name);

        Drawable drawable{.name = part.name,
                          .indices = part.triangles,
                          .opacity = part.opacity,
                          .drawOrder = static_cast<int>(m_Drawables.size())};
        for (const Vec2 vertex : part.vertices) {
            // Texture coordinates start at the bottom, hence the flip below. In an atlas of 100 by
            // 200, vertex (10, 20) with offset (30, 40) lies at (0.4, 0.3) from the top and gets
            // UV (0.4, 0.7).
            const Vec2 fromTop = (vertex + part.atlasOffset) / m_Atlas->size();
            drawable.vertexPositions.emplace_back(ToModel(vertex), 0);
            drawable.vertexUvs.emplace_back(fromTop.x, 1 - fromTop.y);
        }
        m_Drawables.push_back(std::move(drawable));
    }
}

void Puppet::AddDeformers(const PuppetDefinition& definition)
{
    Require(definition.deformers.size() <= MAX_DEFORMERS, "there are too many deformers");
    for (const PuppetDefinition::Deformer& authored : definition.deformers) {
        CheckWeights(authored);
        // Flipping y reverses the sense of rotation, so the turn is negated along with the flipped
        // pivot and move. Growth along the axes is the same either way.
        Deformer deformer{.parameter = IndexOf(m_Parameters, authored.parameter, "parameter"),
                          .rest = authored.rest,
                          .pivot = ToModel(authored.pivot),
                          .grow = authored.grow,
                          .radians = -Radians(authored.turn),
                          .move = ToModel(authored.move),
                          .fade = authored.fade,
                          .raise = authored.raise};
        const auto influence = [&](const std::string& name) -> Influence& {
            const size_t index = IndexOf(m_Drawables, name, "part");
            // Parts and rigid parts share this list, so a name that stands in both is refused too.
            Require(std::ranges::count(deformer.influences, index, &Influence::drawable) == 0,
                    "is named twice by one deformer", name);
            return deformer.influences.emplace_back(Influence{index});
        };
        for (const std::string& name : authored.parts) {
            Influence& bent = influence(name);
            // Drawables are made one per part in the same order, so the index fits both lists. The
            // reference is used before the next emplace_back, which may move the elements.
            bent.weights = WeightsOf(definition.parts[bent.drawable], authored);
        }
        // These keep empty weights, so each of their vertices takes the deformer whole.
        std::ranges::for_each(authored.rigidParts, influence);
        m_Deformers.push_back(std::move(deformer));
    }
}

// Expects a value for each parameter and a posed drawable for each of the puppet's own, in the
// same order.
void Puppet::Pose(std::span<const float> values, std::span<Drawable> posed) const
{
    std::array<float, MAX_PARAMETERS> acting{};
    for (size_t index = 0; index < m_Parameters.size(); ++index) {
        const Parameter& parameter = m_Parameters[index];
        float sum = values[index];
        for (const size_t added : parameter.plus)
            sum += acting[added];
        // Later parameters add this clamped value, not the raw one: with a maximum of 30, a value
        // of 20 plus an earlier 15 acts as 30.
        acting[index] = std::clamp(sum, parameter.min, parameter.max);
    }

    for (size_t index = 0; index < m_Drawables.size(); ++index) {
        // Starting from the undeformed state keeps poses from building up from frame to frame.
        // Assigning a vector of the same size reuses its storage.
        posed[index].vertexPositions = m_Drawables[index].vertexPositions;
        posed[index].opacity = m_Drawables[index].opacity;
        posed[index].drawOrder = m_Drawables[index].drawOrder;
    }
    for (const Deformer& deformer : m_Deformers) {
        if (const float amount = acting[deformer.parameter] - deformer.rest; amount != 0)
            Deform(deformer, amount, posed);
    }
    // Clamped only at the end, so that opposite fades cancel out: 1 + 0.5 - 0.5 stays 1, while
    // clamping after each step would give 0.5.
    for (Drawable& drawable : posed)
        drawable.opacity = Clamp01(drawable.opacity);
}

Affine Puppet::MapOf(const Deformer& deformer, float amount)
{
    const float angle = deformer.radians * amount;
    const Vec2 along = angle == 0 ? Vec2(1, 0) : Vec2(std::cos(angle), std::sin(angle));
    const Vec2 scale = 1.0f + deformer.grow * amount;
    Affine map{along * scale.x, Vec2(-along.y, along.x) * scale.y};
    // Chosen so that the pivot itself lands on pivot + move * amount, whatever the scale and
    // angle.
    map.origin = deformer.pivot - map.ApplyToVector(deformer.pivot) + deformer.move * amount;
    return map;
}

void Puppet::Deform(const Deformer& deformer, float amount, std::span<Drawable> posed)
{
    // Neighbouring vertices mostly weigh the same, so a map is kept until the weight changes.
    float mapWeight = 1;
    Affine map = MapOf(deformer, amount);
    for (const Influence& influence : deformer.influences) {
        Drawable& drawable = posed[influence.drawable];
        // Opacity and draw order belong to the whole part, so they take the full amount whatever
        // the vertex weights are.
        drawable.opacity += deformer.fade * amount;
        drawable.drawOrder += static_cast<int>(std::lround(std::clamp(deformer.raise * amount, -MAX_RAISE, MAX_RAISE)));
        for (size_t vertex = 0; vertex < drawable.vertexPositions.size(); ++vertex) {
            const float weight = influence.weights.empty() ? 1 : influence.weights[vertex];
            if (weight == 0)
                continue;
            if (weight != mapWeight) {
                mapWeight = weight;
                // The weight scales the amount and not the displacement, so half of a 90 degree
                // turn is a true 45 degree turn and the vertex stays on its arc.
                map = MapOf(deformer, amount * weight);
            }
            Vec3& position = drawable.vertexPositions[vertex];
            position = Vec3(map.Apply(position), 0);
        }
    }
}

} // namespace Velmora

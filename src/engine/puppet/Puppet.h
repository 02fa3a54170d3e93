#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <memory>
#include <span>
#include <vector>

namespace Velmora {

class Texture;
struct PuppetDefinition;

// One part of a posed model. Its model units are the pixels of the drawing, from the top left corner with y up.
struct Drawable {
    std::string name;
    std::vector<Vec3> vertexPositions{};
    std::vector<Vec2> vertexUvs{};
    std::vector<uint32_t> indices{};
    size_t textureIndex = 0;
    float opacity = 1;
    int drawOrder = 0; // higher is in front
};

// A drawing cut into textured meshes, and how parameters deform them. Any number of models share one.
class Puppet {
public:
    struct Parameter {
        std::string name;
        float min = 0;
        float max = 0;
        std::vector<size_t> plus{};
    };

    // Fails with the reason if the definition is damaged.
    static Result<std::shared_ptr<const Puppet>> Create(const PuppetDefinition& definition,
                                                        std::shared_ptr<Texture> atlas);

    Vec2 canvasSize() const { return m_CanvasSize; }
    const std::vector<Parameter>& parameters() const { return m_Parameters; }
    std::span<const std::shared_ptr<Texture>> textures() const { return {&m_Atlas, 1}; }
    // As they were drawn.
    const std::vector<Drawable>& drawables() const { return m_Drawables; }

    // Poses a copy of `drawables()` for one value of each parameter. Allocates nothing.
    void Pose(std::span<const float> values, std::span<Drawable> posed) const;

private:
    struct Influence {
        size_t drawable = 0;
        std::vector<float> weights{}; // by vertex; empty for all of them whole
    };

    // In model units.
    struct Deformer {
        size_t parameter = 0;
        float rest = 0;
        Vec2 pivot{0};
        Vec2 grow{0};
        float radians = 0;
        Vec2 move{0};
        float fade = 0;
        float raise = 0;
        std::vector<Influence> influences{};
    };

    Puppet(const PuppetDefinition& definition, std::shared_ptr<Texture> atlas);

    void AddParameters(const PuppetDefinition& definition);
    void AddDrawables(const PuppetDefinition& definition);
    void AddDeformers(const PuppetDefinition& definition);

    static Affine MapOf(const Deformer& deformer, float amount);
    static void Deform(const Deformer& deformer, float amount, std::span<Drawable> posed);

    Vec2 m_CanvasSize;
    std::shared_ptr<Texture> m_Atlas;
    std::vector<Parameter> m_Parameters;
    std::vector<Drawable> m_Drawables;
    std::vector<Deformer> m_Deformers;
};

} // namespace Velmora

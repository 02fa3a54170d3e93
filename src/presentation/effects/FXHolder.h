#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/ParticleSettings.h"

namespace Velmora {

// Holds effects that are being placed, and reads them back as the three lists that a background stores.
// Positions are in the world; rotations are in degrees, of which only z turns anything.
class FXHolder final : public Component {
public:
    using Template = std::optional<ParticleSettings>;

    void AddFX(Template fxTemplate, Vec3 position, Vec3 rotation);
    void RemoveFX(size_t index);
    // The instances stay in the scene.
    void Clear() { m_FXs.clear(); }

    // None when nothing is held. An effect without an instance is reported where it was added.
    std::optional<std::vector<Template>> GetTemplates() const;
    std::optional<std::vector<Vec3>> GetPositions() const;
    std::optional<std::vector<Vec3>> GetRotations() const;

private:
    struct FX {
        Template fxTemplate;
        Ref<SceneObject> instance;
        Vec3 position;
        Vec3 rotation;
    };

    template <class T>
    std::optional<std::vector<T>> Collect(T (*read)(const FX&)) const;

    std::vector<FX> m_FXs;
};

} // namespace Velmora

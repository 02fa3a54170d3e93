#pragma once

#include "engine/animation/AnimationTarget.h"
#include "engine/core/Component.h"
#include "engine/puppet/Puppet.h"

namespace Velmora {

// A puppet in a pose of its own. Its parameters are the channels that an Animator drives.
class PuppetModel : public Component, public AnimationTarget {
public:
    explicit PuppetModel(std::shared_ptr<const Puppet> puppet);

    Vec2 canvasSize() const { return m_Puppet->canvasSize(); }
    std::span<const std::shared_ptr<Texture>> textures() const { return m_Puppet->textures(); }

    // In the present pose, which is only worked out when somebody asks. Their order and addresses never change.
    std::span<const Drawable> drawables() const;

    // A parameter that the puppet lacks reads as zero and cannot be set.
    float GetParameter(std::string_view name) const;
    void SetParameter(std::string_view name, float value);

    std::optional<size_t> FindChannel(std::string_view name) const override;
    void SetChannel(size_t channel, float value) override;

private:
    std::shared_ptr<const Puppet> m_Puppet;
    std::vector<float> m_Values;
    mutable std::vector<Drawable> m_Drawables;
    mutable bool m_IsPosed = false;
};

} // namespace Velmora

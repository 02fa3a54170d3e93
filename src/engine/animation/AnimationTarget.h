#pragma once

#include <optional>
#include <string_view>

namespace Velmora {

// A component whose named numbers an Animator drives.
class AnimationTarget {
public:
    virtual std::optional<size_t> FindChannel(std::string_view name) const = 0;
    virtual void SetChannel(size_t channel, float value) = 0;

protected:
    ~AnimationTarget() = default;
};

} // namespace Velmora

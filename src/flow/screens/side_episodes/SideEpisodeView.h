#pragma once

#include "engine/core/Component.h"

namespace Velmora {

// The list of side episodes.
class SideEpisodeView final : public Component {
public:
    static bool isShown() { return s_IsShown; }

private:
    void OnEnable() override { s_IsShown = true; }
    void OnDisable() override { s_IsShown = false; }

    static inline bool s_IsShown = false;
};

} // namespace Velmora

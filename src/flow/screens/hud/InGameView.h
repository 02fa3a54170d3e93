#pragma once

#include "framework/View.h"

namespace Velmora {

struct Sprite;

// What lies over the stage during an episode.
class InGameView final : public Component {
public:
    static constexpr const char* TEMPLATE = "InGameView";

    static Ref<InGameView> GetView() { return FindOrInstantiate(s_ActiveInGameView, TEMPLATE); }

    std::shared_ptr<Sprite> raitingPopupCatImage;

private:
    static inline Ref<InGameView> s_ActiveInGameView;
};

} // namespace Velmora

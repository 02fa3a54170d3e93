#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class HomescreenSlideshowItem;

// The home screen's carousel of side episodes. Its object's AnimationCoordinator brings the cards in.
class HomescreenSlideshow final : public Component {
public:
    static constexpr size_t MAX_ANIMATED_ITEMS = 5;

    static HomescreenSlideshow& Build(SceneObject& parent);

    // Makes the cards, once.
    void Init();
    void OnHelpButtonClicked();

private:
    void Animate(const HomescreenSlideshowItem& card);

    Ref<SceneObject> m_ItemsRoot;
    bool m_IsInit = false;
};

} // namespace Velmora

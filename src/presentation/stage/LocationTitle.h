#pragma once

#include "engine/core/Component.h"

namespace Velmora {

class CanvasGroup;
class Text;

// The card that names a place when the story arrives there.
class LocationTitle final : public Component {
public:
    static constexpr float FADE_TIME = 1;

    // Makes the card in a parent that covers the screen.
    static LocationTitle& Build(SceneObject& parent);

    void SetLocationAndDisplay(std::string name, std::string description, uint32_t progression);
    void OnDisplay();
    void FadeAway();

private:
    void OnCreate() override;
    Routine Fade(float from, float to);

    Ref<Text> m_LocationName;
    Ref<Text> m_LocationDesc;
    Ref<Text> m_SceneCounter;
    Ref<CanvasGroup> m_CanvasGroup;
};

} // namespace Velmora

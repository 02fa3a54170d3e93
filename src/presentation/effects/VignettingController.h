#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Velmora {

class UIVignetting;

// Fades the UIVignetting of its object in, holds or pulses it, and fades it out.
class VignettingController final : public Component {
public:
    static Ref<VignettingController> activeVignetting() { return s_ActiveVignetting; }

    void SetColor(Color color);
    void SetIntensity(float intensity);

    // Takes the place of what is shown. A pulse goes on only as long as its curve does, so that should repeat.
    void Show(float fadeInDuration, float fadeOutDuration, float targetIntensity, bool needToPulse, float pulsingMin,
              float pulsingMax, float pulsingDuration, AnimationCurve pulsingCurve);
    // The fade-in is finished first.
    void Hide() { m_NeedToStopVignetting = true; }

private:
    struct Pulse {
        float min = 0;
        float max = 0;
        float duration = 1;
        AnimationCurve curve;
    };

    void OnCreate() override;
    Routine Play(float fadeInDuration, float fadeOutDuration, float targetIntensity, std::optional<Pulse> pulse);

    static inline Ref<VignettingController> s_ActiveVignetting;

    Ref<UIVignetting> m_UIVignetting;
    bool m_NeedToStopVignetting = false;
};

} // namespace Velmora

#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace Velmora {

class RectTransform;

// The heroine's eyelids. An opening ends by deactivating their object, which is what its callers wait for.
class WakeUpEye final : public Component {
public:
    static constexpr const char* TEMPLATE = "WakeUpEye";
    static void Build(SceneObject& root);

    // None only when there is no template.
    static Ref<WakeUpEye> GetInstance();

    // Stays shut for a while, then blinks open as the background sharpens.
    void PlayWakeUp();
    // A resumed game has no blur to remove.
    void PlayOpen(bool resumeGame);
    // The lids stay shut afterwards.
    void PlayClose(Action onClosed);
    void ShowClosed();

    // Of the blinking, in seconds.
    float length() const;

private:
    void OnCreate() override;
    void OnDisable() override { SetOpenness(0); }

    void Play(Routine motion);
    Routine WakeUp();
    Routine Open(bool resumeGame);
    Routine Close(Action onClosed);
    void SetOpenness(float openness);

    static inline Ref<WakeUpEye> s_Instance;

    Ref<RectTransform> m_Upper;
    Ref<RectTransform> m_Lower;
    float m_MaxOffset = 0;
    AnimationCurve m_AnimationCurve;
    float m_SimpleEyeOpenDuration = 1;
    float m_EyeCloseDuration = 1;
    bool m_StartClosed = true;
    float m_UpperBaseY = 0;
    float m_LowerBaseY = 0;
};

} // namespace Velmora

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Velmora {

class BlurEffect;
class Camera;
class SpriteRenderer;
class StaticRendering;
struct BackgroundData;

// The place in which the story stands: a wide picture for the camera to pan across, its particles and its ambience.
class Background final : public Component {
public:
    static constexpr const char* BG_RENDERTEXTURE = "BackgroundRenderTexture";

    // The device's quality preset may turn these off.
    static inline bool s_EnableParticles = true;
    static inline bool s_EnableBlurTransitions = true;

    // The camera's object has a BlurEffect and a StaticRendering.
    Background(Camera& camera, SpriteRenderer& leftSprite, SpriteRenderer& rightSprite);

    static Ref<Background> instance();

    // Comes before the first blur.
    void LoadBackgroundRenderTexture();
    // Shows the background that the AssetManager has loaded.
    void Show();
    void SetColor(Color color);
    // After the delay, flash() rises to 1 and falls back to 0. The picture itself does not follow it.
    void Flash(float delay) { StartRoutine(RunFlash(delay)); }
    float flash() const { return m_Flash; }

    // The newest request takes over from a running one. A change that cannot be animated ends as blurIfInterrupted
    // says.
    void Blur(float duration, bool blurIfInterrupted);
    void Unblur(float duration, bool blurIfInterrupted);
    // A phone call keeps the background blurred whatever is asked for.
    void UpdateBlurStatus(bool blur);
    // From the start of a blur to the end of an unblur.
    bool isBlurred() const { return m_IsBlurred; }

    // Scrolls from left to right, again and again, for as long as the scene lasts.
    void SetEndEpisodeMode(float scrollDuration);

    // In world units.
    float left() const { return m_Left; }
    float right() const { return m_Right; }
    float viewHalfWidth() const;

private:
    void OnCreate() override;
    void OnAfterUpdate() override;

    void PlaceParticles(const BackgroundData& data);
    void RefreshParticles();

    void TuneBlur();
    void ChangeBlur(bool blur, float duration, bool blurIfInterrupted);
    Routine AnimateBlur(float duration);
    void SetBlurAmount(float amount);
    void SettleBlur();
    void RenewFrozenFrame();

    Routine RunFlash(float delay);
    Routine ScrollForever(float scrollDuration);

    static inline Ref<Background> s_Instance;

    Ref<Camera> m_Camera;
    Ref<SpriteRenderer> m_LeftSprite;
    Ref<SpriteRenderer> m_RightSprite;
    Ref<BlurEffect> m_BlurComponent;
    Ref<StaticRendering> m_StaticRendering;
    std::vector<Ref<SceneObject>> m_Particles;
    bool m_IsBlurred = false;
    bool m_WantsBlur = false;
    bool m_IsEndEpisode = false;
    float m_BlurSize = 0;
    float m_BlurAmount = 0; // the fraction of that size that is shown
    RoutineHandle m_BlurChange;
    Vec2 m_ScreenSize{0}; // that the blur is tuned for
    float m_Flash = 0;
    float m_Left = 0;
    float m_Right = 0;
};

} // namespace Velmora

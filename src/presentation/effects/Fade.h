#pragma once

#include "engine/core/Color.h"
#include "engine/gfx/ScreenLayer.h"

#include <memory>

namespace Velmora {

class Texture;

// Covers the whole screen, interface included, with a colour or a tinted picture. Durations are in game time.
class Fade final : public ScreenLayer {
public:
    static constexpr int SORTING_ORDER = 1'000'000;

    Fade() { sortingOrder = SORTING_ORDER; }

    // From covered to clear, and from clear to covered. The colour's alpha is not used. One fade runs at a time, and
    // the next may start as soon as a wait of the same length has ended.
    void FadeIn(float duration, Color color, std::shared_ptr<Texture> image = nullptr);
    void FadeOut(float duration, Color color, std::shared_ptr<Texture> image = nullptr);

    // Both end a running fade. Show covers the screen with the plain colour of the last one, or with the one given.
    void Hide();
    void Show();
    void Show(Color color);

    bool isFading() const { return m_Fading.isRunning(); }
    // True whenever anything of the cover is drawn.
    bool isScreenOpaque() const { return m_IsFadeScreenVisible; }
    float alpha() const { return m_FadeAlpha; }

    void Draw(Painter& painter) override;

protected:
    void OnCreate() override;

private:
    void Start(float from, float to, float duration, Color color, std::shared_ptr<Texture> image);
    Routine FadeInternal(float from, float to, float duration);
    void SetCovered(bool covered);

    std::shared_ptr<Texture> m_FadeTexture;
    Color m_FadeColor = Color::WHITE;
    float m_FadeAlpha = 0;
    bool m_IsFadeScreenVisible = false;
    RoutineHandle m_Fading;
    Seconds m_End{0};
};

} // namespace Velmora

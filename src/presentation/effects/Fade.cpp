/*
 * Drives a full-screen cover whose state is a colour, a texture, an alpha and a visible flag.
 * FadeIn and FadeOut start a routine that moves the alpha frame by frame, while Hide and Show stop
 * it and set the end state at once. Draw paints whatever that state is at the moment.
 */
#include "presentation/effects/Fade.h"

#include "engine/core/Time.h"
#include "engine/gfx/Painter.h"

namespace Velmora {

void Fade::OnCreate()
{
    setEnabled(m_IsFadeScreenVisible);
}

void Fade::FadeIn(float duration, Color color, std::shared_ptr<Texture> image)
{
    Start(1, 0, duration, color, std::move(image));
}

void Fade::FadeOut(float duration, Color color, std::shared_ptr<Texture> image)
{
    Start(0, 1, duration, color, std::move(image));
}

void Fade::Hide()
{
    SetCovered(false);
}

void Fade::Show()
{
    SetCovered(true);
}

void Fade::Show(Color color)
{
    m_FadeColor = color;
    SetCovered(true);
}

void Fade::SetCovered(bool covered)
{
    m_Fading.Stop();
    m_IsFadeScreenVisible = covered;
    m_FadeAlpha = covered ? 1 : 0;
    // Show is therefore always plain, even after a fade that used a picture.
    m_FadeTexture.reset();
    setEnabled(covered);
}

void Fade::Start(float from, float to, float duration, Color color, std::shared_ptr<Texture> image)
{
    // A caller that has waited out the last fade may be resumed earlier in the frame than that fade's own routine.
    if (isFading() && m_End.keepWaiting()) {
        Log::Error("A fading is already occuring. Please make sure only one Fade function is called at a time.");
        return;
    }
    // A routine that is still running here has used up its time. It must not go on, or it would
    // write its own end value over the new fade.
    m_Fading.Stop();
    m_End = Seconds(duration);
    m_FadeColor = color;
    m_FadeTexture = std::move(image);
    setEnabled(true);
    m_Fading = StartRoutine(FadeInternal(from, to, duration));
}

Routine Fade::FadeInternal(float from, float to, float duration)
{
    m_IsFadeScreenVisible = true;
    // The wait decides when the fade ends, and the elapsed time only sets the alpha. At 0.5 of 2
    // seconds, a fade to clear stands at 0.75.
    for (float elapsed = 0; duration > 0 && m_End.keepWaiting(); elapsed += Time::deltaTime()) {
        m_FadeAlpha = Lerp(from, to, elapsed / duration);
        co_await NextFrame();
    }
    // The loop stops short of the exact end value, and a duration of zero skips it altogether.
    m_FadeAlpha = to;
    // A clear cover is switched off, whereas a closed one stays up until Hide or the next fade.
    if (to <= 0)
        Hide();
}

void Fade::Draw(Painter& painter)
{
    if (m_IsFadeScreenVisible)
        painter.Fill(painter.area(), m_FadeColor.WithAlpha(m_FadeAlpha), m_FadeTexture);
}

} // namespace Velmora

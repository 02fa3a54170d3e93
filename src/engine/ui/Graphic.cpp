/*
 * Draws a graphic by building its mesh anew in one shared scratch mesh and handing it to the
 * painter with the placement's transform and tint, and fades renderAlpha with a routine whose
 * handle is kept so that the next fade can stop it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/gfx/Painter.h"

namespace Velmora {

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    m_Fade.Stop();
    if (object().activeInHierarchy())
        m_Fade = StartRoutine(FadeRenderAlpha(alpha, duration, ignoreTimeScale));
    else
        renderAlpha = alpha;
}

Routine Graphic::FadeRenderAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    const float start = renderAlpha;
    for (float elapsed = 0; elapsed < duration; elapsed += Time::deltaTime(ignoreTimeScale)) {
        renderAlpha = Lerp(start, alpha, elapsed / duration);
        co_await NextFrame();
    }
    // The loop ends without reaching the target exactly, and never runs for a duration of 0.
    renderAlpha = alpha;
}

void Graphic::Draw(Painter& painter, const Placement& placement)
{
    Mesh& mesh = ScratchMesh();
    FillMesh(mesh, placement.rect);
    painter.Draw(mesh, texture(), placement.toScreen, TintAt(placement), material.get());
}

void Graphic::FillMesh(Mesh& mesh, const Rect& rect) const
{
    mesh.AddQuad(rect, WHOLE_TEXTURE, washedColor());
}

Mesh& Graphic::ScratchMesh()
{
    static Mesh mesh;
    mesh.Clear();
    return mesh;
}

} // namespace Velmora

/*
 * Swaps a camera's live drawing for a stored picture. Enable renders once into the texture and
 * empties the culling mask; from then on OnPostRender copies the texture to the camera's target,
 * until Disable puts the mask back. The texture has to be set before Enable.
 */
#include "presentation/effects/StaticRendering.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"

#include <utility>

namespace Velmora {

void StaticRendering::OnCreate()
{
    m_Camera = GetComponent<Camera>();
    m_Camera->onPostRender += Bind(this, &StaticRendering::OnPostRender);
}

void StaticRendering::SetRenderTexture(std::shared_ptr<RenderTexture> renderTexture)
{
    m_RenderTexture = std::move(renderTexture);
}

void StaticRendering::Enable()
{
    if (!m_RenderTexture) {
        Log::Error("Cannot enable static rendering: RenderTexture is not init");
        return;
    }
    // A second run would save the emptied mask as the initial one, and Disable could no longer
    // bring the scene back.
    if (m_IsStatic)
        return;

    // This has to come before the mask is emptied, or the stored picture would show no objects.
    m_Camera->RenderScreenTo(*m_RenderTexture);
    m_InitialCullingMask = std::exchange(m_Camera->cullingMask, 0);
    m_IsStatic = true;
}

void StaticRendering::Disable()
{
    if (!m_IsStatic)
        return;
    m_Camera->cullingMask = m_InitialCullingMask;
    if (m_RenderTexture)
        m_RenderTexture->DiscardContents();
    m_IsStatic = false;
}

void StaticRendering::OnPostRender(RenderTexture* target)
{
    if (m_IsStatic && m_RenderTexture)
        Graphics::Blit(*m_RenderTexture, target, material.get());
}

} // namespace Velmora

#pragma once

#include "engine/gfx/ImageEffect.h"
#include "engine/gfx/Material.h"

namespace Velmora {

// Blends a colour into the corners of a camera's picture.
class FastVignetting final : public ImageEffect {
public:
    float intensity = 0.036f; // from 0 to less than 1
    Color color = Color::WHITE;

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;

private:
    Material m_VignetteMaterial{Shader::Find("Hidden/FastVignette")};
};

} // namespace Velmora

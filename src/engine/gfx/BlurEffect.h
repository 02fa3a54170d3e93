#pragma once

#include "engine/gfx/ImageEffect.h"
#include "engine/gfx/Material.h"

namespace Velmora {

struct BlurSettings {
    float size = 3;         // the spread of the samples, in pixels of the full picture
    int iterations = 2;     // pairs of a vertical and a horizontal pass
    int downsample = 1;     // how often the picture is halved first
    bool simplified = true; // three samples a pass instead of five
    float widening = 1;     // texels added to the spread with each iteration
};

// Runs the blur passes of "Hidden/FastBlur" over a picture that is already downsampled. The result is a temporary.
std::shared_ptr<RenderTexture> BlurPasses(RenderTexture& source, Material& material, const BlurSettings& settings);

// The separable, downsampled blur of a camera's whole picture.
class BlurEffect final : public ImageEffect {
public:
    float blurSize = 3;
    int blurIterations = 2;
    int downsample = 1;

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;
    int sourceDownsample() const override;

private:
    Material m_Material{Shader::Find("Hidden/FastBlur")};
};

} // namespace Velmora

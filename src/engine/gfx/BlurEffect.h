#pragma once

#include "engine/gfx/ImageEffect.h"
#include "engine/gfx/Material.h"

namespace Velmora {

// The passes of the shader "Hidden/FastBlur". A simple pass takes three samples, a fine one five.
namespace FastBlur {

enum class Quality { Simple, Fine };

inline constexpr int DOWNSAMPLE_PASS = 0;

// A vertical and a horizontal pass, `spread` texels wide. The result is a temporary.
std::shared_ptr<RenderTexture> BlurBothWays(std::shared_ptr<RenderTexture> picture, Material& material, float spread,
                                            Quality quality);

} // namespace FastBlur

// The separable, downsampled blur of a camera's whole picture.
class BlurEffect final : public ImageEffect {
public:
    float blurSize = 3;     // the spread of the first iteration, in pixels; 0 is sharp
    int blurIterations = 2; // each spreads one downsampled texel farther than the one before
    int downsample = 1;     // how often the picture is halved at least

    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override;
    int sourceDownsample() const override;

private:
    float TotalSpread() const;

    Material m_Material{Shader::Find("Hidden/FastBlur")};
};

} // namespace Velmora

#pragma once

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"

namespace Velmora {

class RenderTexture;

// Halves a picture again and again, smoothing it each time.
class GaussianFilter final : public Component {
public:
    int nIterations = 3;
    int lod = 1;
    std::shared_ptr<Material> gaussianMat = std::make_shared<Material>(Shader::Find("Hidden/Gaussian"));
    uint32_t mask = 0;

    // A temporary, halved `levels` times; dropping it releases it.
    std::shared_ptr<RenderTexture> DownSample(RenderTexture& src, int levels) const;
};

} // namespace Velmora

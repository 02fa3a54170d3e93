#pragma once

#include "framework/Singleton.h"

#include <memory>

namespace Velmora {

class RenderTexture;
class Texture;
struct Shader;

// Blurs a texture once, into a new one.
class BlurUtility final : public Singleton<BlurUtility> {
public:
    // Clamped to 0..10, 1..4 and 0..2.
    static void SetBlurParameters(float blurSize, int iterations, int downsample);

    // The result has the downsampled size. `simplified` takes fewer samples.
    static std::shared_ptr<Texture> BlurTexture(Texture& texture, bool simplified);

    // A copy of what has been drawn into a render texture.
    static std::shared_ptr<Texture> GetRTPixels(const RenderTexture& rt);

    float blurSize() const { return m_BlurSize; }
    int blurIterations() const { return m_BlurIterations; }
    int downsample() const { return m_Downsample; }

protected:
    void OnAwake() override;

private:
    int m_Downsample = 1;
    float m_BlurSize = 3;
    int m_BlurIterations = 2;
    std::shared_ptr<const Shader> m_Shader;
};

} // namespace Velmora

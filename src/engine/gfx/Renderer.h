#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Velmora {

class Material;

using TextureId = uint32_t;
inline constexpr TextureId NO_TEXTURE = 0;
inline constexpr TextureId WINDOW_TARGET = 0;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

struct Sampling {
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false; // for pictures drawn at less than half their size
};

// Whole pixels, counted from the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static PixelRect Nearest(const Rect& rect);

    bool operator==(const PixelRect&) const = default;
};

constexpr Color32 Premultiplied(Color32 color)
{
    const auto scaled = [&](uint8_t channel) { return static_cast<uint8_t>((channel * color.a + 127) / 255); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

struct ClipVertex {
    Vec3 position; // x, y and w of clip space
    Vec2 uv;
    Color32 color; // multiplied by its alpha
};

struct DrawCall {
    std::span<const ClipVertex> vertices;
    std::span<const uint32_t> indices;
    TextureId texture = NO_TEXTURE;
    BlendMode blend = BlendMode::Alpha;
    std::optional<PixelRect> clip{};    // relative to the target's area
    const Material* material = nullptr; // none: the texture times the vertex colour
    int pass = 0;
};

struct GraphicsChip {
    std::string vendor = "n/a";
    std::string name = "n/a";
};

// The seam to the graphics hardware. Texels are multiplied by their alpha, the bottom row first.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The installed renderer, or one that draws nothing.
    static Renderer& Active();
    // None goes back to drawing nothing. Textures that the previous renderer held are lost.
    static void Install(Renderer* renderer);
    // Changes with every installation.
    static uint32_t serial();

    virtual GraphicsChip chip() const { return {}; }

    // Without texels the content is undefined. NO_TEXTURE means that the renderer keeps no textures.
    virtual TextureId CreateTexture(glm::ivec2 size, std::span<const Color32> texels, Sampling sampling) = 0;
    virtual void UpdateTexture(TextureId texture, PixelRect region, std::span<const Color32> texels) = 0;
    virtual void SetSampling(TextureId texture, Sampling sampling) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    // Clear and Draw go to this area of a texture or of the window from now on.
    virtual void SetTarget(TextureId target, PixelRect area) = 0;
    virtual void Clear(Color color) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    // Stretches an area of the window over the target, which is a texture.
    virtual void CopyFromWindow(PixelRect area) = 0;
    virtual void Read(TextureId source, PixelRect area, std::span<Color32> texels) = 0;
};

// Draws nothing and counts what it was asked to draw.
class NullRenderer final : public Renderer {
public:
    int drawCalls = 0;
    size_t triangles = 0;

    TextureId CreateTexture(glm::ivec2, std::span<const Color32>, Sampling) override { return NO_TEXTURE; }
    void UpdateTexture(TextureId, PixelRect, std::span<const Color32>) override {}
    void SetSampling(TextureId, Sampling) override {}
    void DestroyTexture(TextureId) override {}
    void SetTarget(TextureId, PixelRect) override {}
    void Clear(Color) override {}
    void Draw(const DrawCall& call) override;
    void CopyFromWindow(PixelRect) override {}
    void Read(TextureId source, PixelRect area, std::span<Color32> texels) override;
};

} // namespace Velmora

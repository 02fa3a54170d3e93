#pragma once

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"

#include <memory>
#include <vector>

namespace Velmora {

// Passes everything to the renderer under it. While a frame is being recorded its drawing is held back, and it
// reaches that renderer only if it differs from the last frame that was shown, or if the textures have changed since.
// A frame that would look the same is then neither drawn nor shown again.
class FrameRecorder final : public Renderer {
public:
    explicit FrameRecorder(std::unique_ptr<Renderer> shown) : m_Shown(std::move(shown)) {}

    void BeginFrame();
    // True when the frame was drawn; the next frame is then compared with this one. Forced, it is drawn in any case.
    bool EndFrame(bool isForced);

    GraphicsChip chip() const override { return m_Shown->chip(); }
    TextureId CreateTexture(glm::ivec2 size, std::span<const Color32> texels, Sampling sampling) override;
    void UpdateTexture(TextureId texture, PixelRect region, std::span<const Color32> texels) override;
    void SetSampling(TextureId texture, Sampling sampling) override;
    void DestroyTexture(TextureId texture) override;
    void SetTarget(TextureId target, PixelRect area) override;
    void Clear(Color color) override;
    void Draw(const DrawCall& call) override;
    void CopyFromWindow(PixelRect area) override;
    void Read(TextureId source, PixelRect area, std::span<Color32> texels) override;

private:
    enum class Kind { Target, Clear, Draw, Copy };

    // A call, with its vertices and indices as ranges of the frame's arrays.
    struct Step {
        Kind kind = Kind::Draw;
        TextureId texture = NO_TEXTURE; // the target, or what is drawn
        PixelRect area{};               // the target's, or the copied one
        Color color{};
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        BlendMode blend = BlendMode::Alpha;
        std::optional<PixelRect> clip{};
        std::optional<size_t> material{}; // in the frame's copies: a material may change between two calls
        int pass = 0;

        bool operator==(const Step&) const = default;
    };

    struct Frame {
        std::vector<Step> steps;
        std::vector<ClipVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<Material> materials;

        void Clear();
        bool operator==(const Frame& other) const;
    };

    void Replay();

    std::unique_ptr<Renderer> m_Shown;
    Frame m_Frame;
    Frame m_LastShown;
    std::vector<TextureId> m_DoomedTextures; // destroyed once the frame's drawing no longer needs them
    bool m_IsRecording = false;
    bool m_HasLastShown = false;
    bool m_TexturesChanged = false;
};

} // namespace Velmora

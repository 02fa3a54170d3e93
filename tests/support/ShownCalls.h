#pragma once

#include "engine/gfx/FrameRecorder.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"

#include <memory>
#include <vector>

namespace Velmora {

// Remembers what reaches the screen, and gives each texture an id as a graphics chip would.
struct ShownCalls final : Renderer {
    int draws = 0;
    std::vector<float> levels; // of the materials, as they were when each call was made

    TextureId CreateTexture(glm::ivec2, std::span<const Color32>, Sampling) override { return ++m_LastTexture; }
    void UpdateTexture(TextureId, PixelRect, std::span<const Color32>) override {}
    void SetSampling(TextureId, Sampling) override {}
    void DestroyTexture(TextureId) override {}
    void SetTarget(TextureId, PixelRect) override {}
    void Clear(Color) override {}
    void Draw(const DrawCall& call) override
    {
        ++draws;
        if (call.material)
            levels.push_back(call.material->GetFloat(LEVEL));
    }
    void CopyFromWindow(PixelRect) override {}
    void Read(TextureId, PixelRect, std::span<Color32>) override {}

    static inline const int LEVEL = Shader::PropertyToID("_Level");

private:
    TextureId m_LastTexture = 0;
};

// While it lives, frames go through a recorder that shows only those that differ, onto a ShownCalls.
struct RecordedScreen {
    RecordedScreen() { Renderer::Install(&recorder); }
    ~RecordedScreen() { Renderer::Install(nullptr); }
    RecordedScreen(const RecordedScreen&) = delete;
    RecordedScreen& operator=(const RecordedScreen&) = delete;

    ShownCalls* shown = new ShownCalls; // owned by the recorder
    FrameRecorder recorder{std::unique_ptr<Renderer>(shown)};
};

} // namespace Velmora

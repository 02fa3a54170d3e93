#pragma once

#include "engine/gfx/Texture.h"

namespace Velmora {

// A texture that cameras and blits draw into: four 8-bit channels, no mipmaps. Nothing here needs a depth buffer.
class RenderTexture final : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    RenderTexture(int width, int height, TextureFilter filter);

    // None when a side is not in 1..Pixels::MAX_SIDE.
    static std::shared_ptr<RenderTexture> Create(int width, int height, TextureFilter filter = TextureFilter::Bilinear);

    // A bilinear texture of undefined content from a pool, at least 1 × 1. Dropping the pointer releases it.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height);
    // Frees the temporaries that nobody has asked for lately. Called once for each frame drawn.
    static void AgeTemporaries();

    // The picture is no longer needed: its memory is given back until something draws into it again.
    void DiscardContents() { Unload(); }
};

} // namespace Velmora

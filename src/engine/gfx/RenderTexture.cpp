/*
 * Creates textures to draw into, and lends out temporary ones from a shared pool. GetTemporary
 * reuses a free texture of the same size or adds one, and AgeTemporaries drops those left free for
 * too long. A loan has no explicit end: the pool sees from the reference count that the borrower
 * has let go.
 */
#include "engine/gfx/RenderTexture.h"

namespace Velmora {
namespace {

constexpr int MAX_IDLE_FRAMES = 15;

struct Temporary {
    std::shared_ptr<RenderTexture> texture;
    int idleFrames = 0;

    // The pool holds one reference itself, so a count of 1 means that nobody else has the texture.
    bool isFree() const { return texture.use_count() == 1; }
};

std::vector<Temporary> s_Pool;

} // namespace

RenderTexture::RenderTexture(int width, int height, TextureFilter filter)
    : Texture(glm::ivec2(width, height), {.filter = filter})
{
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, TextureFilter filter)
{
    return Pixels::IsValidSize(width, height) ? std::make_shared<RenderTexture>(width, height, filter) : nullptr;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height)
{
    // Clamped sides are valid for Create, so the pool never holds a null pointer: 0 × 9000 becomes
    // 1 × 8192.
    width = std::clamp(width, 1, Pixels::MAX_SIDE);
    height = std::clamp(height, 1, Pixels::MAX_SIDE);
    for (Temporary& temporary : s_Pool) {
        if (temporary.isFree() && temporary.texture->width() == width && temporary.texture->height() == height) {
            temporary.idleFrames = 0;
            // The last borrower may have changed the sampling, so it goes back to what a new
            // texture has.
            temporary.texture->setFilter(TextureFilter::Bilinear);
            temporary.texture->setWrap(TextureWrap::Clamp);
            return temporary.texture;
        }
    }
    return s_Pool.emplace_back(Temporary{Create(width, height)}).texture;
}

void RenderTexture::AgeTemporaries()
{
    // The count restarts while a texture is in use. One that stays free is erased in the 16th call
    // in a row, when its count passes 15.
    for (Temporary& temporary : s_Pool)
        temporary.idleFrames = temporary.isFree() ? temporary.idleFrames + 1 : 0;
    std::erase_if(s_Pool, [](const Temporary& temporary) { return temporary.idleFrames > MAX_IDLE_FRAMES; });
}

} // namespace Velmora

/*
 * Moves pictures between files, main memory and the renderer. A texture's content sits in m_File
 * until Decode unpacks it into m_Texels, and Upload passes those to the renderer and drops them.
 * Read and Write work in either state. Pixels have the top row first and plain alpha, while
 * m_Texels and the renderer have the bottom row first and multiplied alpha, so each crossing
 * converts.
 */
#include "engine/gfx/Texture.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Velmora {
namespace {

std::vector<Color32> ToTexels(Pixels pixels)
{
    pixels.FlipVertically();
    for (Color32& color : pixels.colors) {
        if (color.a != 255)
            color = Premultiplied(color);
    }
    return std::move(pixels.colors);
}

// Rounds to the nearest value: 100 at alpha 128 is stored as 50, and (50 × 255 + 64) / 128 gives
// 100 again. At alpha 0 the colour is lost, and the return avoids dividing by zero.
void Unpremultiply(Color32& color)
{
    if (color.a == 0 || color.a == 255)
        return;
    for (uint8_t* channel : {&color.r, &color.g, &color.b})
        *channel = static_cast<uint8_t>(std::min((*channel * 255 + color.a / 2) / color.a, 255));
}

bool IsOpaque(std::span<const Color32> texels)
{
    return std::ranges::all_of(texels, [](Color32 texel) { return texel.a == 255; });
}

} // namespace

// Members are initialised in the order of their declaration, so m_IsOpaque has to be declared
// before m_Texels, whose initialiser takes the pixels away.
Texture::Texture(Pixels pixels, Sampling sampling)
    : m_Size(pixels.width, pixels.height),
      m_Sampling(sampling),
      m_IsOpaque(IsOpaque(pixels.colors)),
      m_Texels(ToTexels(std::move(pixels)))
{
}

Texture::Texture(glm::ivec2 size, Sampling sampling) : m_Size(size), m_Sampling(sampling) {}

Texture::~Texture()
{
    Unload();
}

std::shared_ptr<Texture> Texture::Create(Pixels pixels, Sampling sampling)
{
    return std::make_shared<Texture>(std::move(pixels), sampling);
}

// Here file is the content of a picture file, not a path. It is decoded when first needed, and
// size must be the picture's real size.
std::shared_ptr<Texture> Texture::CreateFromFile(std::string file, glm::ivec2 size, Sampling sampling)
{
    std::shared_ptr<Texture> texture(new Texture(size, sampling));
    texture->m_File = std::move(file);
    return texture;
}

bool Texture::isOpaque() const
{
    Decode();
    return m_IsOpaque;
}

void Texture::Decode() const
{
    if (m_File.empty())
        return;
    // Emptying m_File makes this happen once, even if decoding fails. A failure leaves a
    // transparent picture of the promised size, so that the texels still match m_Size.
    Result<Pixels> pixels = DecodePicture(std::exchange(m_File, std::string()));
    if (!pixels || pixels->width != width() || pixels->height != height()) {
        Log::Error("A picture cannot be decoded: {}", pixels ? "its size has changed" : pixels.error());
        pixels = Pixels(width(), height());
    }
    m_IsOpaque = IsOpaque(pixels->colors);
    m_Texels = ToTexels(*std::move(pixels));
}

const std::shared_ptr<Texture>& Texture::White()
{
    static std::shared_ptr<Texture> white;
    if (!white || white->isLost())
        white = Create(Pixels(1, 1, Color::WHITE), {.filter = TextureFilter::Point});
    return white;
}

void Texture::setFilter(TextureFilter filter)
{
    SetSampling({filter, m_Sampling.wrap, m_Sampling.mipmaps});
}

void Texture::setWrap(TextureWrap wrap)
{
    SetSampling({m_Sampling.filter, wrap, m_Sampling.mipmaps});
}

void Texture::SetSampling(Sampling sampling)
{
    m_Sampling = sampling;
    if (isUploaded())
        Renderer::Active().SetSampling(m_Id, sampling);
}

// The renderer's copy comes first, since it may have been drawn into and the texels are dropped
// after an upload. With neither copy, the result is transparent.
Pixels Texture::Read() const
{
    Decode();
    Pixels pixels(width(), height());
    if (isUploaded())
        Renderer::Active().Read(m_Id, {0, 0, width(), height()}, pixels.colors);
    else if (!m_Texels.empty())
        pixels.colors = m_Texels;
    std::ranges::for_each(pixels.colors, Unpremultiply);
    pixels.FlipVertically();
    return pixels;
}

// The corner counts from the bottom left of the texture, while the region itself has its top row
// first.
void Texture::Write(glm::ivec2 corner, Pixels region)
{
    const PixelRect area{corner.x, corner.y, region.width, region.height};
    if (area.x < 0 || area.y < 0 || area.x + area.width > width() || area.y + area.height > height())
        throw std::out_of_range("The region lies outside the texture");
    Decode();

    const std::vector<Color32> texels = ToTexels(std::move(region));
    // Can only turn from true to false: writing opaque pixels over transparent ones does not set
    // it again.
    m_IsOpaque = m_IsOpaque && IsOpaque(texels);
    if (isUploaded())
        Renderer::Active().UpdateTexture(m_Id, area, texels);
    // Keeps the copy in main memory in step, if there is one. With a width of 8 and a corner of
    // (2, 3), the first row goes to index 3 × 8 + 2 = 26.
    for (int y = 0; y < area.height && !m_Texels.empty(); ++y)
        std::copy_n(texels.begin() + y * area.width, area.width, m_Texels.begin() + (area.y + y) * width() + area.x);
}

TextureId Texture::Upload()
{
    if (isUploaded())
        return m_Id;
    Decode();
    m_Id = Renderer::Active().CreateTexture(m_Size, m_Texels, m_Sampling);
    m_RendererSerial = Renderer::serial();
    // A renderer that keeps no textures returns NO_TEXTURE; the texels then stay for a later one.
    // Assigning a new vector gives the memory back.
    if (m_Id != NO_TEXTURE)
        m_Texels = std::vector<Color32>();
    return m_Id;
}

void Texture::Unload()
{
    if (isUploaded())
        Renderer::Active().DestroyTexture(m_Id);
    m_Id = NO_TEXTURE;
}

// An id from an earlier renderer does not count, because in the current one the same number may
// name another texture.
bool Texture::isUploaded() const
{
    return m_Id != NO_TEXTURE && m_RendererSerial == Renderer::serial();
}

} // namespace Velmora

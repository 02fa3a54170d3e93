/*
 * Turns pixels into WebP bytes held in a string. The two public functions only fill in a config,
 * then pass it to Encode, which runs libwebp over the pixels while Append gathers the output.
 */
#include "tools/pack/Webp.h"

#include "engine/gfx/Pixels.h"
#include "tools/pack/Source.h"

#include <webp/encode.h>

namespace Velmora {

namespace {

// Of 0 to 9. More effort takes several times as long for a few per cent.
constexpr int LOSSLESS_EFFORT = 2;

int Append(const uint8_t* data, size_t size, const WebPPicture* picture)
{
    // The encoder hands over its output in pieces, so they are appended; returning 0 instead of 1
    // would abort the encoding.
    static_cast<std::string*>(picture->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
    return 1;
}

std::string Encode(const Pixels& pixels, const WebPConfig& config)
{
    std::string bytes;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = pixels.width;
    picture.height = pixels.height;
    picture.writer = &Append;
    picture.custom_ptr = &bytes;
    const auto* rgba = reinterpret_cast<const uint8_t*>(pixels.colors.data());
    // The stride is in bytes: at four bytes a pixel, a row 100 pixels wide takes 400.
    const bool isEncoded =
        WebPPictureImportRGBA(&picture, rgba, pixels.width * int{sizeof(Color32)}) && WebPEncode(&config, &picture);
    // Comes before the throw, so that the picture's buffers are released on failure too.
    WebPPictureFree(&picture);
    if (!isEncoded)
        throw PackError("cannot encode the picture as WebP");
    return bytes;
}

} // namespace

std::string EncodeLosslessWebp(const Pixels& pixels)
{
    WebPConfig config;
    WebPConfigInit(&config);
    WebPConfigLosslessPreset(&config, LOSSLESS_EFFORT);
    return Encode(pixels, config);
}

std::string EncodeLossyWebp(const Pixels& pixels, float quality)
{
    WebPConfig config;
    WebPConfigPreset(&config, WEBP_PRESET_DRAWING, quality);
    config.use_sharp_yuv = 1; // keeps the edges between flat colours clean
    return Encode(pixels, config);
}

} // namespace Velmora

/*
 * Encodes a small two-coloured picture as PNG, WebP and JPEG and checks that DecodePicture gives
 * the colours back, yet refuses the same file once it is cut short. A second test forges the size
 * in a PNG header and mends its checksum, so that the size itself has to be refused. TakeBytes
 * turns the buffers of the C encoders into strings.
 */
#include "engine/gfx/Pixels.h"

#include "tests/support/DrawingTest.h"

#include <cstdio>

#include <jpeglib.h>
#include <webp/encode.h>
#include <zlib.h>

namespace Velmora {
namespace {

constexpr Color32 TOP{200, 100, 50};
constexpr Color32 BOTTOM{20, 40, 160};

// The upper band is rows 0 to 15, 256 of the 512 pixels, so the edge falls between JPEG's blocks
// of 8 or 16 pixels.
Pixels TwoBands()
{
    Pixels pixels(16, 32, BOTTOM);
    std::fill_n(pixels.colors.begin(), pixels.colors.size() / 2, TOP);
    return pixels;
}

// Takes over the buffer: data must come from malloc and is gone afterwards.
std::string TakeBytes(uint8_t* data, size_t size)
{
    std::string bytes(data, data + size);
    std::free(data);
    return bytes;
}

std::string EncodeWebp(const Pixels& pixels)
{
    uint8_t* data = nullptr;
    const size_t size =
        WebPEncodeLosslessRGBA(&pixels.colors[0].r, pixels.width, pixels.height, pixels.width * 4, &data);
    return TakeBytes(data, size);
}

// Takes a copy, since libjpeg wants rows it could write to.
std::string EncodeJpeg(Pixels pixels)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    uint8_t* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = pixels.width;
    info.image_height = pixels.height;
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, which must be set before.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < pixels.height; ++y) {
        JSAMPROW row = &pixels.At(0, y).r;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return TakeBytes(data, size);
}

TEST(PixelsTest, EachFormatIsReadWholeOrNotAtAll)
{
    for (const std::string& file : {EncodePng(TwoBands()), EncodeWebp(TwoBands()), EncodeJpeg(TwoBands())}) {
        const Result<Pixels> picture = DecodePicture(file);
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_THAT(picture->At(15, 0), IsColor(TOP, 4));
        EXPECT_THAT(picture->At(0, 31), IsColor(BOTTOM, 4));

        // A file of 100 bytes is tried at lengths 0 to 79; a cut in the last 20 may cost no
        // pixels.
        for (size_t length = 0; length + 20 < file.size(); ++length)
            EXPECT_FALSE(DecodePicture(file.substr(0, length))) << length;
    }
}

TEST(PixelsTest, AHeaderCannotAskForAnyAmountOfMemory)
{
    constexpr size_t CHUNK = 12, WIDTH = 16, HEIGHT = 20, CHECKSUM = 29;
    std::string file = EncodePng(TwoBands());
    // Sets the second highest byte of both big-endian sizes: 16 becomes 524304 and 32 becomes
    // 524320.
    file[WIDTH + 1] = file[HEIGHT + 1] = 8;
    const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(&file[CHUNK]), CHECKSUM - CHUNK);
    for (size_t i = 0; i < 4; ++i)
        file[CHECKSUM + i] = static_cast<char>(checksum >> (24 - 8 * i));

    EXPECT_EQ(DecodePicture(file).error(), "the picture is too large");
    // 65536 * 65536 is 0 in 32 bits, which an empty string would match.
    EXPECT_FALSE(Pixels::FromRawBytes(65536, 65536, ""));
}

} // namespace
} // namespace Velmora

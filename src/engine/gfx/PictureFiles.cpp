/*
 * Turns the bytes of picture files into Pixels and back, with libpng, libwebp and libjpeg.
 * DecodePicture picks the decoder by the first bytes of the data, and each decoder checks the size
 * in the header before it allocates the Pixels and has the library write straight into them.
 * PictureSizeOf reads the header alone, and EncodePng goes the other way. Failures come back as
 * values: a Failure, an empty optional or an empty string.
 */
#include "engine/gfx/Pixels.h"

#include <png.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace Velmora {
namespace {

const Failure DAMAGED{"the picture is damaged"};
const Failure TOO_LARGE{"the picture is too large"};

const uint8_t* DataOf(std::string_view bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

// Works in two steps: the begin call parses the header, the finish call decodes the rows. Until
// the finish call, which frees the reader's state whether it succeeds or not, an early return has
// to free that state itself.
Result<Pixels> DecodePng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return DAMAGED;
    if (!Pixels::IsValidSize(image.width, image.height)) {
        png_image_free(&image);
        return TOO_LARGE;
    }
    // Asks libpng to convert whatever the file holds, such as a palette or greys, to four bytes a
    // pixel, which is the layout of Color32.
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels(static_cast<int>(image.width), static_cast<int>(image.height));
    // The row stride of 0 means tightly packed rows, as Pixels keeps them.
    if (!png_image_finish_read(&image, nullptr, pixels.colors.data(), 0, nullptr))
        return DAMAGED;
    return pixels;
}

Result<Pixels> DecodeWebp(std::string_view bytes)
{
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(DataOf(bytes), bytes.size(), &width, &height))
        return DAMAGED;
    if (!Pixels::IsValidSize(width, height))
        return TOO_LARGE;
    Pixels pixels(width, height);
    // The stride is in bytes: a picture 100 pixels wide has rows of 400. The buffer's size lets
    // libwebp refuse to write past its end.
    if (!WebPDecodeRGBAInto(DataOf(bytes), bytes.size(), reinterpret_cast<uint8_t*>(pixels.colors.data()),
                            pixels.rawBytes().size(), width * static_cast<int>(sizeof(Color32))))
        return DAMAGED;
    return pixels;
}

// libjpeg reports an error by never returning, so nothing with a destructor lives in the frames that it jumps out of.
class JpegReader {
public:
    JpegReader()
    {
        // The error handler must be in place before jpeg_create_decompress, which can already
        // report an error. That call keeps err and client_data while it clears the rest.
        m_Info.err = jpeg_std_error(&m_Errors);
        m_Info.client_data = this;
        m_Errors.error_exit = [](j_common_ptr info) {
            std::longjmp(static_cast<JpegReader*>(info->client_data)->m_Exit, 1);
        };
        // Keeps libjpeg from printing its messages to stderr.
        m_Errors.output_message = [](j_common_ptr) {};
    }

    // Also runs after a jump out of Read. The zeroed m_Info lets it do nothing when the
    // decompressor was never created.
    ~JpegReader() { jpeg_destroy_decompress(&m_Info); }

    const Failure* Read(std::string_view bytes, Pixels& pixels)
    {
        // Set before the first libjpeg call, so that an error in any of them lands here. The
        // pixels belong to the caller's frame, which the jump does not leave.
        if (setjmp(m_Exit))
            return &DAMAGED;
        jpeg_create_decompress(&m_Info);
        jpeg_mem_src(&m_Info, DataOf(bytes), bytes.size());
        jpeg_read_header(&m_Info, TRUE);
        if (!Pixels::IsValidSize(m_Info.image_width, m_Info.image_height))
            return &TOO_LARGE;

        // An extension of libjpeg-turbo: it writes four bytes a pixel with an alpha of 255, so a
        // row fits a row of Color32.
        m_Info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&m_Info);
        pixels = Pixels(static_cast<int>(m_Info.output_width), static_cast<int>(m_Info.output_height));
        for (int y = 0; y < pixels.height; ++y) {
            auto* row = reinterpret_cast<JSAMPROW>(&pixels.At(0, y));
            jpeg_read_scanlines(&m_Info, &row, 1);
        }
        // libjpeg only warns about data that is cut short or corrupt and fills the gap itself, so
        // a warning counts as damage here.
        return m_Errors.num_warnings == 0 ? nullptr : &DAMAGED;
    }

private:
    jpeg_decompress_struct m_Info{};
    jpeg_error_mgr m_Errors{};
    std::jmp_buf m_Exit{};
};

Result<Pixels> DecodeJpeg(std::string_view bytes)
{
    Pixels pixels;
    // The reader is gone once the condition is evaluated, but the failure it points to is a
    // constant of this namespace.
    if (const Failure* failure = JpegReader().Read(bytes, pixels))
        return *failure;
    return pixels;
}

} // namespace

// The prefixes only choose a decoder; the library then checks the rest. A RIFF file that holds
// something other than WebP thus fails as damaged.
Result<Pixels> DecodePicture(std::string_view bytes)
{
    if (bytes.starts_with("\x89PNG"))
        return DecodePng(bytes);
    if (bytes.starts_with("RIFF"))
        return DecodeWebp(bytes);
    if (bytes.starts_with("\xFF\xD8"))
        return DecodeJpeg(bytes);
    return Failure{"not a PNG, WebP or JPEG picture"};
}

std::optional<glm::ivec2> PictureSizeOf(std::string_view bytes)
{
    int width = 0;
    int height = 0;
    if (bytes.starts_with("RIFF")) {
        if (!WebPGetInfo(DataOf(bytes), bytes.size(), &width, &height))
            return {};
    } else if (bytes.starts_with("\x89PNG")) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            return {};
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        png_image_free(&image);
    }
    // A JPEG or an unknown kind leaves both sides at 0, which is not a valid size, so it ends up
    // as none here.
    return Pixels::IsValidSize(width, height) ? std::optional(glm::ivec2(width, height)) : std::nullopt;
}

std::string EncodePng(const Pixels& pixels)
{
    if (pixels.colors.empty())
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;

    // The upper bound for this size of picture, so one write is enough. The call replaces size
    // with the bytes it used, and the string is cut to that, or to nothing on failure.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    const bool written = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.colors.data(), 0, nullptr);
    bytes.resize(written ? size : 0);
    return bytes;
}

} // namespace Velmora

/*
 * Inflates a gzip stream held in memory block by block, stopping with a Failure as soon as the
 * data proves damaged or the result too large.
 */
#include "engine/net/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

namespace Velmora {

Result<std::string> InflateGzip(std::string_view bytes, size_t maxBytes)
{
    // Adding 16 to the window bits makes zlib accept only the gzip wrapper.
    constexpr int GZIP_FORMAT = 16 + MAX_WBITS;
    constexpr size_t BLOCK_BYTES = 1024;

    z_stream stream{};
    if (inflateInit2(&stream, GZIP_FORMAT) != Z_OK)
        return Failure{"The compressed answer cannot be read."};
    const std::unique_ptr<z_stream, int (*)(z_stream*)> closer(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());

    std::string inflated;
    std::array<char, BLOCK_BYTES> block{};
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = BLOCK_BYTES;
        // When the input runs out early, inflate can make no progress and returns Z_BUF_ERROR, so
        // a cut-off stream fails instead of looping forever.
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return Failure{"The compressed answer is damaged."};
        inflated.append(block.data(), BLOCK_BYTES - stream.avail_out);
        if (inflated.size() > maxBytes)
            return Failure{"The compressed answer is too large."};
    }
    return inflated;
}

} // namespace Velmora

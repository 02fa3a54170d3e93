/*
 * Splits the making of an asset in two. Prepare deals with the pictures and may run on a worker;
 * Decode then runs the decoder registered for the type, which fetches files, pictures or records
 * by file name. Those accessors throw when something is missing, and Decode turns the exception
 * into a Failure. The decoders for texts, textures and sprites are registered here as well.
 */
#include "engine/assets/AssetContent.h"

#include "engine/assets/AssetType.h"
#include "engine/assets/TextAsset.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

#include <fmt/core.h>

namespace Velmora {

namespace {

// Pictures compress without limit, so their sum is bounded as well as each one's size.
constexpr size_t MAX_PIXELS_PER_ASSET = size_t{Pixels::MAX_SIDE} * Pixels::MAX_SIDE;

Asset DecodeText(const AssetContent& content)
{
    return std::make_shared<TextAsset>(TextAsset{content.name(), content.Bytes(TextAsset::FILE)});
}

Asset DecodeTexture(const AssetContent& content)
{
    return content.Picture(AssetContent::PICTURE_FILE);
}

Asset DecodeSprite(const AssetContent& content)
{
    auto sprite = Sprite::Create(content.Picture(AssetContent::PICTURE_FILE));
    sprite->name = content.name();
    return sprite;
}

const AssetType TEXT_REGISTRATION(TextAsset::TYPE, &DecodeText);
const AssetType TEXTURE_REGISTRATION(AssetContent::TEXTURE_TYPE, &DecodeTexture);
const AssetType SPRITE_REGISTRATION(AssetContent::SPRITE_TYPE, &DecodeSprite);

} // namespace

std::string_view StoredAsset::WithoutExtension(std::string_view name)
{
    // Stops at the last dot or slash, whichever comes later, so a dot in a folder is no extension:
    // "v1.2/icon" stays whole, while "store/gems.svg" becomes "store/gems".
    const size_t last = name.find_last_of("./");
    return last != std::string_view::npos && name[last] == '.' ? name.substr(0, last) : name;
}

Result<AssetContent> AssetContent::Prepare(std::shared_ptr<const StoredAsset> stored, PictureDecoding decoding)
{
    AssetContent content;
    size_t pixelCount = 0;
    for (const auto& [file, bytes] : stored->files) {
        // The match is case-sensitive; a file with another ending stays available through Bytes
        // but not through Picture.
        if (!file.ends_with(".webp") && !file.ends_with(".png"))
            continue;
        // With WhenNeeded, the size alone is enough for now. If it cannot be read, the picture is
        // decoded at once below, so that damage is reported by this load.
        if (const std::optional<glm::ivec2> size =
                decoding == PictureDecoding::WhenNeeded ? PictureSizeOf(bytes) : std::nullopt) {
            // Widened before multiplying, so the product is not computed in int.
            pixelCount += static_cast<size_t>(size->x) * static_cast<size_t>(size->y);
            if (pixelCount > MAX_PIXELS_PER_ASSET)
                return Failure{"Its pictures are too large"};
            content.m_Pictures.emplace(file, Texture::CreateFromFile(bytes, *size));
            continue;
        }
        Result<Pixels> pixels = DecodePicture(bytes);
        if (!pixels)
            return Failure{fmt::format("{}: {}", file, pixels.error())};
        // Adds to the same sum as the deferred pictures, so the limit covers the asset as a whole
        // and stops the loop at the picture that exceeds it.
        pixelCount += pixels->colors.size();
        if (pixelCount > MAX_PIXELS_PER_ASSET)
            return Failure{"Its pictures are too large"};
        content.m_Pictures.emplace(file, Texture::Create(std::move(*pixels)));
    }
    // Moved only now, because the loop reads the files through this pointer.
    content.m_Stored = std::move(stored);
    return content;
}

Result<Asset> AssetContent::Decode() const
{
    const AssetType::Decoder* decoder = AssetType::FindDecoder(m_Stored->type);
    if (!decoder)
        return Failure{fmt::format("Unknown asset type {}", m_Stored->type)};
    try {
        return (*decoder)(*this);
    } catch (const std::exception& refusal) {
        return Failure{refusal.what()};
    }
}

std::string AssetContent::name() const
{
    return std::string(StoredAsset::WithoutExtension(m_Stored->name));
}

const std::string& AssetContent::Bytes(std::string_view file) const
{
    const auto found = m_Stored->files.find(file);
    if (found == m_Stored->files.end())
        throw std::runtime_error(fmt::format("The file {} is missing", file));
    // The reference points into the stored asset, which this content keeps alive.
    return found->second;
}

std::shared_ptr<Texture> AssetContent::Picture(std::string_view file) const
{
    const auto found = m_Pictures.find(file);
    if (found == m_Pictures.end())
        throw std::runtime_error(fmt::format("The picture {} is missing", file));
    return found->second;
}

} // namespace Velmora

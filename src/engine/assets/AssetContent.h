#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Record.h"
#include "engine/core/Result.h"

#include <stdexcept>

namespace Velmora {

class Texture;

// One asset as a bundle holds it.
struct StoredAsset {
    std::string type;
    std::string name;
    AssetFiles files;

    static std::string_view WithoutExtension(std::string_view name);
};

// What a decoder makes its asset from. Asking for a file that is missing or unreadable throws.
class AssetContent {
public:
    // The one file of the built-in types "Texture" and "Sprite".
    static constexpr const char* PICTURE_FILE = "picture.webp";
    static constexpr const char* TEXTURE_TYPE = "Texture";
    static constexpr const char* SPRITE_TYPE = "Sprite";

    // Decodes the pictures (.webp, .png), which is the slow part of a load, now or when each is first needed. Safe on
    // any thread; pictures decoded later are decoded on the thread that draws them.
    static Result<AssetContent> Prepare(std::shared_ptr<const StoredAsset> stored,
                                        PictureDecoding decoding = PictureDecoding::Now);

    // Runs the decoder of the asset's type.
    Result<Asset> Decode() const;

    // As authored, less the final extension.
    std::string name() const;

    bool Has(std::string_view file) const { return m_Stored->files.contains(file); }
    const std::string& Bytes(std::string_view file) const;
    std::shared_ptr<Texture> Picture(std::string_view file) const;

    template <class T>
    T ReadRecord(std::string_view file) const
    {
        Result<T> record = FromJson<T>(Bytes(file));
        if (!record)
            throw std::runtime_error(std::string(file) + ": " + record.error());
        return std::move(*record);
    }

private:
    std::shared_ptr<const StoredAsset> m_Stored;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_Pictures;
};

} // namespace Velmora

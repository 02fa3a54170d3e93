// Interface pictures: each SVG below ui/ becomes a sprite of the application's resources, at its own size.

#include "engine/assets/AssetContent.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"
#include "tools/pack/Svg.h"
#include "tools/pack/Webp.h"

namespace Velmora {

namespace {

constexpr const char* FOLDER = "ui";

void PackPicture(Packer& packer, const std::filesystem::path& file)
{
    const std::string text = ReadSource(file);
    AssetFiles files = packer.Cached(file, {"picture 1", text}, [&] {
        const Svg svg(text);
        return AssetFiles{{AssetContent::PICTURE_FILE, EncodeLosslessWebp(svg.Render(svg.area()))}};
    });
    packer.AddAsset(BundleId::Resources(), AssetContent::SPRITE_TYPE, AssetNameOf(file, packer.source() / FOLDER),
                    std::move(files));
}

void PackPictures(Packer& packer)
{
    for (const auto& file : packer.SourcesBelow(FOLDER, ".svg"))
        packer.Queue(file, [&packer, file] { PackPicture(packer, file); });
}

const Step STEP(PackPhase::Basics, &PackPictures);

} // namespace

} // namespace Velmora

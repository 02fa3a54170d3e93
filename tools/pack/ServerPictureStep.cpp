// The pictures that the services point to: server/pictures/<name>.svg is served as <name>.webp, at its own size.

#include "engine/gfx/Pixels.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"
#include "tools/pack/Svg.h"
#include "tools/pack/Webp.h"

namespace Velmora {

namespace {

namespace fs = std::filesystem;

void PackServerPicture(Packer& packer, const fs::path& file)
{
    constexpr float QUALITY = 90;
    constexpr const char* CACHED_FILE = "picture";

    const std::string text = ReadSource(file);
    // The text is handed over beside the label, so an edited drawing changes what `Cached` is
    // given. A change to QUALITY alters neither of the two.
    const AssetFiles files = packer.Cached(file, {"server picture 1", text}, [&] {
        const Svg svg(text);
        return AssetFiles{{CACHED_FILE, EncodeLossyWebp(svg.Render(svg.area()), QUALITY)}};
    });
    packer.AddFile("download" / file.filename().replace_extension(".webp"), files.at(CACHED_FILE));
}

void PackServerPictures(Packer& packer)
{
    // The path is captured by value because the loop variable is gone once the loop moves on. The
    // packer is captured by reference and must outlive the task.
    for (const fs::path& file : packer.Sources("server/pictures", ".svg"))
        packer.Queue(file, [&packer, file] { PackServerPicture(packer, file); });
}

const Step STEP(PackPhase::Basics, &PackServerPictures);

} // namespace

} // namespace Velmora

// JSON files that are passed on as they are: the application's settings and the services' data.

#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"

namespace Velmora {

namespace {

namespace fs = std::filesystem;

constexpr const char* SETTINGS_FOLDER = "settings";

std::string ReadWellFormed(const fs::path& file)
{
    std::string text = ReadSource(file);
    ParseSource<JsonValue>(text);
    return text;
}

void PackSettings(Packer& packer)
{
    for (const fs::path& file : packer.SourcesBelow(SETTINGS_FOLDER, ".json")) {
        packer.Queue(file, [&packer, file] {
            packer.AddText(BundleId::Resources(), AssetNameOf(file, packer.source() / SETTINGS_FOLDER),
                           ReadWellFormed(file));
        });
    }
    for (const fs::path& file : packer.Sources("server", ".json"))
        packer.Queue(file, [&packer, file] { packer.AddFile("server" / file.filename(), ReadWellFormed(file)); });
}

const Step STEP(PackPhase::Basics, &PackSettings);

} // namespace

} // namespace Velmora

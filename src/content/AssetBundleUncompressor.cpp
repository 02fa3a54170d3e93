/*
 * Writes the sound files of a downloaded bundle into a cache folder, one asset a frame, so that
 * the game keeps running meanwhile. The routine walks the bundle's asset paths, Extract decides
 * which of them are sound files and under what name they are written, and the handler lets the
 * caller follow along. A file that cannot be written is logged and the rest go on.
 */
#include "content/AssetBundleUncompressor.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Strings.h"
#include "engine/device/Folders.h"

namespace Velmora {

namespace {

void Extract(const AssetBundle& bundle, const std::string& assetPath, const Path& folder)
{
    const Path path(assetPath);
    const std::string name = path.stem();
    const bool isBank = name.starts_with("sb_");
    // Media files are named by a number alone: "12345.bytes" is written as "12345.wem", while
    // "readme.bytes" is neither bank nor media and is skipped.
    const bool isMedia = Strings::Parse<int64_t>(name).has_value();
    if (path.extension() != ".bytes" || !(isBank || isMedia))
        return;
    const auto asset = bundle.LoadAsset<TextAsset>(assetPath);
    if (!asset)
        return;

    // The path is in lower case; the asset's own name has the letter case that the bank is asked for by.
    const std::string fileName = isBank ? Path(asset->name).filename().string() : name + ".wem";
    if (const Result<> written = Files::Write(folder / fileName, asset->text); !written)
        Log::Error("Cannot extract the sound file {}: {}", fileName, written.error());
}

} // namespace

std::string AssetBundleUncompressor::TargetFolder()
{
    return FormatPath((Folders::cache() / SoundBank::RelativeFolder()).string());
}

std::string AssetBundleUncompressor::FormatPath(std::string_view path)
{
    return Strings::Replace(Strings::Trim(path), "\\", "/");
}

// Both pointers are taken by value, because the routine outlives the call and must keep bundle and
// handler alive between frames.
Routine AssetBundleUncompressor::UncompressAudioAssetBundle(std::shared_ptr<AssetBundle> bundle,
                                                            std::shared_ptr<AssetBundleUncompressionHandler> handler)
{
    const std::vector<std::string> assetPaths = bundle->GetAllAssetNames();
    const Path folder = TargetFolder();
    if (const Result<> created = Files::CreateFolder(folder); !created)
        Log::Error("Cannot make the folder of downloaded sound banks: {}", created.error());

    for (size_t index = 0; index < assetPaths.size(); ++index) {
        Extract(*bundle, assetPaths[index], folder);
        // With four assets this runs 0, 0.25, 0.5, 0.75, so the end is told by isDone and not by a
        // progress of 1.
        handler->progress = static_cast<float>(index) / static_cast<float>(assetPaths.size());
        co_await NextFrame();
    }
    // Set before the event is raised, so that a listener already finds it true. It means that each
    // asset was tried, not that each was written.
    handler->isDone = true;
    onAudioAssetBundleUncompressed();
}

} // namespace Velmora

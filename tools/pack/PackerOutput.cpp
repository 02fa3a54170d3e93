// The end of a run: bundles become files, the manifest lists them, and the output folder is brought up to date.

#include "engine/assets/AssetBundleManifest.h"
#include "engine/device/Files.h"
#include "tools/pack/Packer.h"

namespace Velmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* SHIPPED_FOLDER = "shipped";
constexpr const char* DOWNLOAD_FOLDER = "download";
constexpr const char* SERVER_FOLDER = "server";

// The resources lie directly in shipped/, while "embedded" becomes shipped/AssetBundles/embedded
// and a downloaded bundle download/<name>.
fs::path PathOf(const BundleId& bundle)
{
    if (bundle == BundleId::Resources())
        return fs::path(SHIPPED_FOLDER) / bundle.name;
    return (bundle.isShipped ? fs::path(SHIPPED_FOLDER) / "AssetBundles" : DOWNLOAD_FOLDER) / bundle.name;
}

} // namespace

void Packer::WriteOutput()
{
    // Has to come first: it puts the bundles into m_Files, and RemoveStaleFiles deletes what that
    // map lacks.
    AddBundleFiles();
    for (const auto& [path, bytes] : m_Files) {
        // A file with the same bytes is left untouched.
        const auto present = Files::Read(m_Out / path);
        if (!present || *present != bytes)
            WriteBytes(m_Out / path, bytes);
    }
    RemoveStaleFiles();
    m_Cache.Prune();
}

void Packer::AddBundleFiles()
{
    // The game asks for these whatever they hold.
    m_Bundles.try_emplace(BundleId::Embedded());
    for (const char* name : {"dlc_characters", "dlc_souvenirs", "dlc_sounds"})
        m_Bundles.try_emplace(BundleId::Downloaded(name));

    AssetBundleManifest manifest;
    for (const auto& [bundle, writer] : m_Bundles) {
        std::string bytes = writer.Bytes();
        // Only downloaded bundles are listed, each with the hash of its final bytes, taken before
        // they are moved away.
        if (!bundle.isShipped)
            manifest.bundles.push_back({bundle.name, Hash128::Compute(bytes).ToString(), {}});
        AddFile(PathOf(bundle), std::move(bytes));
    }
    // Added after the loop, so the manifest doesn't list itself.
    AddFile(fs::path(DOWNLOAD_FOLDER) / AssetBundleManifest::BUNDLE_NAME, manifest.ToBundleBytes());
}

void Packer::RemoveStaleFiles() const
{
    // The cache folder is not among these, so its entries survive this sweep.
    for (const char* folder : {SHIPPED_FOLDER, DOWNLOAD_FOLDER, SERVER_FOLDER}) {
        std::error_code noFolder;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Out / folder, noFolder)) {
            // The keys of m_Files are relative to the output folder, so the path is made relative
            // before the lookup.
            if (entry.is_regular_file() && !m_Files.contains(entry.path().lexically_relative(m_Out)))
                fs::remove(entry);
        }
    }
}

} // namespace Velmora

#pragma once

#include "content/AssetBundlesDownloadOp.h"
#include "engine/device/Device.h"
#include "framework/Singleton.h"

namespace Velmora {

struct AssetBundleManifest;

// Brings the downloaded bundles up to date with the content server. A bundle reaches its file only whole, and only
// with the hash that the manifest promises.
class DownloadManager : public Singleton<DownloadManager> {
public:
    using Operation = std::shared_ptr<AssetBundlesDownloadOp>;
    using Manifest = std::shared_ptr<const AssetBundleManifest>;
    using ManifestAction = Callback<const std::string&, Manifest>; // the server's base address, and its manifest
    using FailureAction = Callback<const std::string&, DownloadFailure>;

    // In the error of a download that found no room.
    static constexpr const char* DISK_FULL = "disk full";

    // Fetches those that are missing, changed or damaged. With waitOnDownloadError, a bundle that fails keeps the
    // operation open until its Retry or Abort; a manifest that fails always ends it.
    Operation DownloadBundles(bool getDependencies, bool waitOnDownloadError, std::vector<std::string> bundleNames);
    void GetAssetBundleManifest(ManifestAction onSuccess, FailureAction onError);

    // Fetches the characters and backgrounds in the background, while the device is on wifi.
    void BeginSilentDownload();
    void EndSilentDownload();
    void Abort() { EndSilentDownload(); }

    // Each also forgets the hashes, so that what is gone is fetched again.
    static void DeleteBundle(const std::string& name);
    static void DeleteAllBundles();

protected:
    void OnAwake() override;
    void OnApplicationQuit() override;

private:
    struct Request {
        Operation op;
        std::string baseUrl;
        Manifest manifest;
        std::vector<std::string> names;
        bool waitOnError = false;
    };

    Routine FetchManifest(ManifestAction onSuccess, FailureAction onError);
    Routine UpdateBundles(Request request);
    Routine UpdateBundle(Request request, std::string name);

    void OnSilentManifest(const std::string& baseUrl, Manifest manifest);
    Routine DownloadSilently(Request request);
    void OnReachabilityChanged(Reachability reachability);

    RoutineHandle m_SilentDownload;
    bool m_IsSilentlyDownloading = false;
};

} // namespace Velmora

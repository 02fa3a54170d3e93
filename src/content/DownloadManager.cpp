/*
 * Compares the bundles on the device with the server's manifest and fetches those that differ.
 * Requested and silent downloads both get the manifest first, then pass one bundle after another
 * through UpdateBundle, which checks the local file, downloads, verifies, stores, records the hash
 * and closes the opened copy, in that order. Bundles are hashed and written on a worker while the
 * routine waits. A caller follows its download through the shared operation, whose error also
 * drives the retry loop. A silent run ends when a requested one has its manifest, when wifi is
 * lost or on quitting.
 */
#include "content/DownloadManager.h"

#include "content/AssetBundlesHashes.h"
#include "content/LoadManager.h"
#include "content/records/BundleNames.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Jobs.h"
#include "engine/device/Files.h"
#include "engine/net/WebRequest.h"
#include "online/OnlineManager.h"
#include "online/OnlineUtils.h"
#include "player/GameDBUtils.h"

namespace Velmora {
namespace {

Path FileOf(const std::string& bundleName)
{
    return LoadManager::dlcBundlesPath() + bundleName;
}

void Complain(const Result<>& result)
{
    if (!result)
        Log::Warning("{}", result.error());
}

// An unreadable file and a wrong hash give the same failure, since either one leads to a new
// download.
Result<> CheckFile(const Path& file, Hash128 hash)
{
    const Result<std::string> bytes = Files::Read(file);
    return bytes && Hash128::Compute(*bytes) == hash ? Result<>() : Failure{"missing or damaged"};
}

constexpr int HTTP_NOT_FOUND = 404;

// Of a request that brought no file.
DownloadFailure FailureOf(const WebRequest& request)
{
    // The order decides: a stalled request is reported as Stalled even if it also counts as a
    // network error, and the response code is compared with 404 only once an answer is known to
    // exist.
    if (request.isStalled())
        return DownloadFailure::Stalled;
    if (request.isNetworkError() || request.responseCode() < 0)
        return DownloadFailure::NoAnswer;
    return request.responseCode() == HTTP_NOT_FOUND ? DownloadFailure::Absent : DownloadFailure::Refused;
}

Result<> CheckArrival(const std::string& name, const std::string& bytes, Hash128 hash)
{
    if (Hash128::Compute(bytes) != hash)
        return Failure{fmt::format("The bundle {} arrived damaged", name)};
    return {};
}

Result<> StoreFile(const Path& file, const std::string& bytes)
{
    const Result<> written = Files::Write(file, bytes);
    // The write error is plain text, so a full disk is recognised by the system's own message at
    // its end. DISK_FULL is then put in front, where a reader of the operation's error can find
    // it.
    if (!written && written.error().ends_with(std::generic_category().message(ENOSPC)))
        return Failure{fmt::format("{}: {}", DownloadManager::DISK_FULL, written.error())};
    return written;
}

// Hashing and writing megabytes would cost frames. The outcome must outlive the wait.
Routine OnWorker(std::function<Result<>()> work, Result<>* outcome)
{
    // Shared with the callback, so that the job still has somewhere to deliver if this routine is
    // stopped during the wait. The caller's outcome is written only by the routine itself, after
    // the wait.
    const auto handedOver = std::make_shared<std::optional<Result<>>>();
    Jobs::Run<Result<>>(std::move(work), [handedOver](std::optional<Result<>> result) {
        *handedOver = result.value_or(Failure{"The work on a bundle failed"});
    });
    co_await Until([&] { return handedOver->has_value(); });
    *outcome = **handedOver;
}

// Adds the dependencies if asked and removes duplicates, keeping the first place of each name. If
// a needs c, and b needs c and the embedded bundle, {a, b} grows to {a, b, c, c, embedded} and
// comes out as {a, b, c}.
std::vector<std::string> WorkSet(std::vector<std::string> names, const AssetBundleManifest& manifest,
                                 bool getDependencies)
{
    // The bound is fixed before the loop, as names grows inside it; the appended dependencies are
    // not expanded in their turn.
    for (size_t i = 0, asked = names.size(); getDependencies && i < asked; ++i)
        std::ranges::copy(manifest.GetAllDependencies(names[i]), std::back_inserter(names));

    std::vector<std::string> distinct;
    for (const std::string& name : names) {
        if (std::ranges::count(distinct, name) == 0 && !(getDependencies && name == BundleNames::EMBEDDED))
            distinct.push_back(name);
    }
    return distinct;
}

// The bundles can all be fetched again, so whatever stands where their folder should be is set aside.
Result<> MakeBundlesFolder()
{
    const Path folder = Path(LoadManager::dlcBundlesPath()).parent_path(); // without the closing slash
    std::error_code unknown;
    // A path that does not exist, or whose status cannot be read, is not set aside and goes
    // straight to CreateFolder.
    if (const auto status = std::filesystem::status(folder, unknown);
        std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        Files::SetAside(folder);
    return Files::CreateFolder(folder);
}

} // namespace

void DownloadManager::OnAwake()
{
    Complain(MakeBundlesFolder());
}

void DownloadManager::OnApplicationQuit()
{
    m_SilentDownload.Stop();
    Singleton::OnApplicationQuit();
}

DownloadManager::Operation DownloadManager::DownloadBundles(bool getDependencies, bool waitOnDownloadError,
                                                            std::vector<std::string> bundleNames)
{
    const auto op = std::make_shared<AssetBundlesDownloadOp>();
    const auto start = [=, this](const std::string& baseUrl, Manifest manifest) {
        // A silent run may go on while the manifest is fetched, but it is stopped before this
        // operation touches its first bundle.
        EndSilentDownload();
        StartRoutine(UpdateBundles(
            {op, baseUrl, manifest, WorkSet(bundleNames, *manifest, getDependencies), waitOnDownloadError}));
    };
    // Without a manifest no bundle is tried, so the operation is closed here, whatever
    // waitOnDownloadError says.
    GetAssetBundleManifest(Bind(this, start), [op](const std::string& error, DownloadFailure failure) {
        op->error = error;
        op->failure = failure;
        op->isDone = true;
    });
    return op;
}

void DownloadManager::GetAssetBundleManifest(ManifestAction onSuccess, FailureAction onError)
{
    StartRoutine(FetchManifest(std::move(onSuccess), std::move(onError)));
}

// Calls one of the two actions, once: onError at the first step that fails, or onSuccess at the
// end.
Routine DownloadManager::FetchManifest(ManifestAction onSuccess, FailureAction onError)
{
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    const std::string baseUrl = gameDB ? gameDB->dlcPath : "";
    WebRequest request = WebRequest::Download(OnlineUtils::JoinURL(baseUrl, AssetBundleManifest::BUNDLE_NAME));
    co_await Until([&] { return request.isDone(); });

    if (const std::string error = request.downloadError(); !error.empty())
        co_return onError(fmt::format("The manifest did not come: {}", error), FailureOf(request));
    const Result<std::shared_ptr<AssetBundle>> bundle = AssetBundle::OpenBytes(request.data());
    if (!bundle)
        co_return onError("The AssetBundle of the AssetBundleManifest was empty.", DownloadFailure::Damaged);
    const Manifest manifest = (*bundle)->LoadAsset<AssetBundleManifest>(AssetBundleManifest::ASSET_NAME);
    if (!manifest)
        co_return onError("The AssetBundleManifest could not be loaded from the downloaded AssetBundle.",
                          DownloadFailure::Damaged);
    onSuccess(baseUrl, manifest);
}

Routine DownloadManager::UpdateBundles(Request request)
{
    // The reference stays valid because the request, held by this routine, shares ownership of the
    // operation.
    AssetBundlesDownloadOp& op = *request.op;
    Complain(MakeBundlesFolder());
    size_t completed = 0;
    while (completed < request.names.size() && !op.abort()) {
        co_await UpdateBundle(request, request.names[completed]);
        const bool failed = op.isError();
        // Only a success moves the index, so after a retry the same bundle is asked for again.
        // Progress is set back to whole bundles too: a failure on the third of four returns it to
        // 2 / 4 = 0.5.
        completed += failed ? 0 : 1;
        op.progress = static_cast<float>(completed) / static_cast<float>(request.names.size());

        if (failed && (!request.waitOnError || op.abort()))
            break;
        // Passes at once after a success. After a failure it holds until the error is cleared, and
        // the loop head then looks at the abort flag before trying again.
        co_await Until([&] { return !op.isError(); });
    }
    // Set after success, failure and abort alike, so isDone alone does not tell that the bundles
    // are there.
    op.isDone = true;
}

Routine DownloadManager::UpdateBundle(Request request, std::string name)
{
    AssetBundlesDownloadOp& op = *request.op;
    const Hash128 hash = request.manifest->GetAssetBundleHash(name);
    // Checked before the name becomes part of a file path or an address.
    if (!Files::IsPlainName(name) || !hash.isValid()) {
        op.error = fmt::format("The content server has no bundle \"{}\"", name);
        op.failure = DownloadFailure::Unlisted;
        co_return;
    }

    Result<> outcome;
    // The file is read and hashed only if the recorded hash matches the manifest. If there is no
    // record, or the file fails the check, the download follows, and each of its branches
    // overwrites outcome.
    if (AssetBundlesHashes::Load().GetBundleHash(name) == hash) {
        co_await OnWorker(std::bind_front(&CheckFile, FileOf(name), hash), &outcome);
        if (outcome)
            co_return;
    }

    WebRequest download = WebRequest::Download(OnlineUtils::JoinURL(request.baseUrl, name));
    const float progressBefore = op.progress;
    const uint32_t bytesBefore = op.downloadedBytes;
    co_await Until([&] {
        // Adds this bundle's share to the progress made before it. With four bundles, two done and
        // the third half loaded, that is 0.5 + 0.5 / 4 = 0.625.
        op.progress = progressBefore + download.downloadProgress() / static_cast<float>(request.names.size());
        op.downloadedBytes = bytesBefore + static_cast<uint32_t>(download.downloadedBytes());
        return download.isDone();
    });

    // A negative code without a network error is caught first, before the error text of the
    // download is consulted.
    if (!download.isNetworkError() && download.responseCode() < 0) {
        outcome = Failure{fmt::format("Negative HTTP response code: {}", download.responseCode())};
        op.failure = DownloadFailure::NoAnswer;
    } else if (const std::string error = download.downloadError(); !error.empty()) {
        outcome = Failure{fmt::format("The bundle {} did not come: {}", name, error)};
        op.failure = FailureOf(download);
    } else {
        co_await OnWorker(std::bind_front(&CheckArrival, name, download.data(), hash), &outcome);
        op.failure = outcome ? op.failure : DownloadFailure::Damaged;
    }
    if (outcome) {
        // Reached only with bytes that match the hash, so a damaged arrival leaves the file on
        // disk as it was.
        co_await OnWorker(std::bind_front(&StoreFile, FileOf(name), download.data()), &outcome);
        op.failure = outcome ? op.failure : DownloadFailure::Local;
    }
    op.error = outcome.error();
    if (!outcome)
        co_return;

    // Recorded bundle by bundle, so that a kill or an overlapping request loses none.
    AssetBundlesHashes hashes = AssetBundlesHashes::Load();
    // Recorded only after the file is stored. A stop before this leaves the older entry, and if
    // that differs from the manifest the bundle is fetched again.
    hashes.UpdateBundleHash(name, hash);
    hashes.Save();
    // The LoadManager keeps opened bundles by name and would go on serving the old contents; after
    // this, the next load opens the new file.
    LoadManager::Instance().UnloadBundle(name);
}

void DownloadManager::BeginSilentDownload()
{
    // Stops an earlier run and removes its subscription, so the handler is not registered twice.
    EndSilentDownload();
    m_IsSilentlyDownloading = true;
    if (Device::reachability() != Reachability::Wifi)
        return;
    OnlineManager::Instance().onNetReachabilityChanged += Bind(this, &DownloadManager::OnReachabilityChanged);
    GetAssetBundleManifest(Bind(this, &DownloadManager::OnSilentManifest), {});
}

void DownloadManager::OnSilentManifest(const std::string& baseUrl, Manifest manifest)
{
    // The manifest arrives some time after the request. By then the silent download may have been
    // ended, or another manifest may already have started it.
    if (!m_IsSilentlyDownloading || m_SilentDownload.isRunning())
        return;
    std::vector<std::string> names{BundleNames::CHARACTERS};
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        if (name.starts_with(BundleNames::BACKGROUND_PREFIX))
            names.push_back(name);
    }
    m_SilentDownload =
        StartRoutine(DownloadSilently({std::make_shared<AssetBundlesDownloadOp>(), baseUrl, manifest, names}));
}

// A bundle that fails is passed over: the episode that needs it will ask again.
Routine DownloadManager::DownloadSilently(Request request)
{
    // Goes from back to front, so the characters, put in first, are fetched last: {characters, x,
    // y} is served as y, x, characters.
    for (auto name = request.names.rbegin(); name != request.names.rend(); ++name)
        co_await UpdateBundle(request, *name);
    EndSilentDownload();
}

void DownloadManager::EndSilentDownload()
{
    m_IsSilentlyDownloading = false;
    m_SilentDownload.Stop();
    OnlineManager::Instance().onNetReachabilityChanged -= Bind(this, &DownloadManager::OnReachabilityChanged);
}

void DownloadManager::OnReachabilityChanged(Reachability reachability)
{
    // Only ends the run. Coming back to wifi does not start it again; that takes a new call to
    // BeginSilentDownload.
    if (reachability != Reachability::Wifi)
        EndSilentDownload();
}

void DownloadManager::DeleteBundle(const std::string& name)
{
    if (!Files::IsPlainName(name) || !Files::Exists(FileOf(name)))
        return;
    Complain(Files::Delete(FileOf(name)));
    AssetBundlesHashes hashes = AssetBundlesHashes::Load();
    // The entry goes even if the file could not be deleted. With no recorded hash, UpdateBundle
    // downloads the bundle without looking at the file.
    hashes.DeleteBundleHash(name);
    hashes.Save();
}

void DownloadManager::DeleteAllBundles()
{
    Complain(Files::Delete(LoadManager::dlcBundlesPath()));
    // Made again at once, so that later downloads find a folder to write to.
    Complain(Files::CreateFolder(LoadManager::dlcBundlesPath()));
}

} // namespace Velmora

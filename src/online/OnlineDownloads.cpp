/*
 * Fetches files and opens their bytes as textures or asset bundles. Both kinds share one Download
 * routine, which is given the function that opens the bytes and calls exactly one of its two
 * callbacks at the end. The Get methods only return the routine, for a caller to start; the
 * Download methods start it themselves.
 */
#include "online/OnlineManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/gfx/Texture.h"
#include "engine/net/WebRequest.h"

namespace Velmora {

namespace {

Result<std::shared_ptr<Texture>> OpenPicture(std::string_view bytes)
{
    Result<Pixels> pixels = DecodePicture(bytes);
    if (!pixels)
        return Failure{pixels.error()};
    return Texture::Create(*std::move(pixels));
}

template <class T>
Routine Download(std::string url, Result<T> (*open)(std::string_view), Callback<T> onDownloaded,
                 OnlineManager::NetworkAwareDelegateString onError)
{
    WebRequest request = WebRequest::Download(std::move(url));
    while (!request.isDone())
        co_await NextFrame();

    // A complete transfer can still end in onError: the bytes are opened only when the transfer
    // gave no error, and a file that cannot be opened reports its own error.
    if (const std::string error = request.downloadError(); !error.empty())
        onError(error);
    else if (const Result<T> file = open(request.data()))
        onDownloaded(*file);
    else
        onError(file.error());
}

} // namespace

Routine OnlineManager::GetTexture(std::string url, TextureCallback onDownloaded, NetworkAwareDelegateString onError)
{
    return Download(std::move(url), OpenPicture, onDownloaded, onError);
}

void OnlineManager::DownloadTexture(std::string url, TextureCallback onDownloaded, NetworkAwareDelegateString onError)
{
    StartRoutine(GetTexture(std::move(url), onDownloaded, onError));
}

Routine OnlineManager::GetAssetBundle(std::string url, BundleCallback onDownloaded, NetworkAwareDelegateString onError)
{
    return Download(std::move(url), AssetBundle::OpenBytes, onDownloaded, onError);
}

void OnlineManager::DownloadAssetBundle(std::string url, BundleCallback onDownloaded,
                                        NetworkAwareDelegateString onError)
{
    StartRoutine(GetAssetBundle(std::move(url), onDownloaded, onError));
}

} // namespace Velmora

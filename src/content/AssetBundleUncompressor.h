#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <string>

namespace Velmora {

class AssetBundle;

// The sound engine reads banks from files, but downloaded banks arrive in a bundle: this writes them out.
class AssetBundleUncompressor {
public:
    struct AssetBundleUncompressionHandler {
        float progress = 0;
        bool isDone = false;
    };

    static inline Event<> onAudioAssetBundleUncompressed;

    // In the cache folder; it ends with "/".
    static std::string TargetFolder();
    static std::string FormatPath(std::string_view path);

    // One asset a step.
    static Routine UncompressAudioAssetBundle(std::shared_ptr<AssetBundle> bundle,
                                              std::shared_ptr<AssetBundleUncompressionHandler> handler);
};

} // namespace Velmora

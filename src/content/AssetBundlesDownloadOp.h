#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace Velmora {

// A download of bundles, as its caller follows it. A routine can wait for its end: co_await *op.
class AssetBundlesDownloadOp final : public Wait {
public:
    float progress = 0; // over the whole request
    uint32_t downloadedBytes = 0;
    std::string error;
    bool isDone = false;    // finished, failed or abandoned
    bool isMissing = false; // the content server has no such bundle, so that a retry cannot help
    bool isLocal = false;   // the device could not keep the bundle: no server is to blame

    bool isError() const { return !error.empty(); }
    bool abort() const { return m_Abort; }
    bool keepWaiting() override { return !isDone; }

    // For a download that waits on its error: fetches that bundle again.
    void Retry()
    {
        error.clear();
        isLocal = false;
    }

    // Ends the request before its next bundle.
    void Abort()
    {
        m_Abort = true;
        error.clear();
    }

private:
    bool m_Abort = false;
};

} // namespace Velmora

#pragma once

#include "content/records/DownloadFailure.h"
#include "engine/core/Routine.h"

#include <string>

namespace Velmora {

// A download of bundles, as its caller follows it. A routine can wait for its end: co_await *op.
class AssetBundlesDownloadOp final : public Wait {
public:
    float progress = 0; // over the whole request
    uint32_t downloadedBytes = 0;
    std::string error;
    DownloadFailure failure = DownloadFailure::NoAnswer; // what the error was
    bool isDone = false;                                 // finished, failed or abandoned

    bool isError() const { return !error.empty(); }
    bool abort() const { return m_Abort; }
    bool keepWaiting() override { return !isDone; }

    // For a download that waits on its error: fetches that bundle again.
    void Retry() { error.clear(); }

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

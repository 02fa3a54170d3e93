#pragma once

#include <cstdint>

namespace Velmora {

// Why a download of bundles ended without them, as the player is told it.
enum class DownloadFailure : int32_t {
    NoAnswer, // no answer came: no network, a lost connection or a time-out
    Stalled,  // the bytes stopped coming
    Damaged,  // what came is not what the manifest promises
    Refused,  // the content server answered with an error, other than that it has no such file
    Unlisted, // the manifest lists no such bundle
    Absent,   // the manifest lists it, and the content server answers that it has no such file
    Local,    // the device could not keep it: no server is to blame
};

// The content server has no such bundle, by its manifest or by its answer: a retry now cannot bring it.
inline bool IsLacking(DownloadFailure failure)
{
    return failure == DownloadFailure::Unlisted || failure == DownloadFailure::Absent;
}

} // namespace Velmora

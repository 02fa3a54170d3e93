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

// Neither a retry nor a later attempt of this run can fetch what the manifest does not list; a 404 is the content
// server's answer too, but it may mend with the next manifest.
inline bool IsLacking(DownloadFailure failure)
{
    return failure == DownloadFailure::Unlisted || failure == DownloadFailure::Absent;
}

} // namespace Velmora

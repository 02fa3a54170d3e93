#pragma once

#include "engine/audio/ClipReader.h"
#include "engine/core/Record.h"

#include <vector>

namespace Velmora {

// How loud a clip is, as EBU R128 measures it.
struct Loudness {
    double integrated = 0; // LUFS, over the whole clip
    double loudest = 0;    // LUFS, of its loudest 400 ms
    double truePeak = 0;   // dBTP, between the samples too
    double seconds = 0;
    bool isLoop = false;

    RECORD(integrated, loudest, truePeak, seconds, isLoop)
};

// A loop is measured as it plays, its end running into its start.
Loudness MeasureLoudness(const std::vector<SoundFrame>& frames, bool isLoop);
// Only what sets a clip's level, which is quicker: a loop's integrated loudness, or another sound's loudest moment.
double MeasureLevel(const std::vector<SoundFrame>& frames, bool isLoop);

} // namespace Velmora

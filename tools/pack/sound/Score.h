#pragma once

#include "tools/pack/sound/Signal.h"

namespace Velmora {

// Plays an ABC score through the sound font, as a loop with no gap. The score keeps one tempo, and ends on a bar line.
Signal PerformScore(std::string_view abc);
// How long the score plays before it starts again.
double ScoreSeconds(std::string_view abc);

} // namespace Velmora

#pragma once

#include "tools/bench/Trials.h"

namespace Velmora::Bench {

// The services alone, over loopback HTTP: what a decision costs beside many other accounts, and how many answers a
// second two clients get with the safety copy and without it.
void MeasureServices(const Setup& setup);

} // namespace Velmora::Bench

#pragma once

#include <memory>

namespace Velmora {

class Mixer;

// Plays a mixer's sound for as long as it lives. With no output the game runs silent, and whoever wants to hear the
// mix (a test, say) calls Mixer::Mix.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // The system's default sound device; null, with a warning in the log, if there is none.
    static std::unique_ptr<SoundOutput> OpenDevice(Mixer& mixer);
};

} // namespace Velmora

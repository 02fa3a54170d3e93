#pragma once

#include "engine/audio/ClipReader.h"
#include "engine/audio/SoundBank.h"

#include <array>
#include <list>
#include <mutex>
#include <optional>

namespace Velmora {

// Sums the playing clips into one stereo signal. The game commands it on the main thread while the sound output pulls
// from it on its own, so a slow frame never interrupts a sound or a fade. The music and the ambience duck smoothly
// under a voice, unless it is too short for them to go down and come back.
class Mixer {
public:
    struct Playback {
        AudioClip clip;
        SoundBus bus = SoundBus::Effects;
        std::string tag; // what Stop and SetPaused find it by
        bool loop = false;
        float volume = 1;
        float fadeIn = 0; // seconds
        float startTime = 0;
    };

    // When too many sounds are playing, the oldest that would end anyway makes room.
    void Play(Playback playback);
    bool IsPlaying(std::string_view tag) const; // and not fading out
    void Stop(std::string_view tag, float fadeOut);
    void StopBus(SoundBus bus, float fadeOut);
    void SetPaused(std::string_view tag, bool paused);
    void Apply(const SoundState& state);

    // While suspended the mix is silence, and every sound keeps its place.
    void SetSuspended(bool suspended);
    void Reset();

    void Mix(std::span<SoundFrame> out);

private:
    // A value on its way to a target, one step for each frame of sound.
    struct Ramp {
        float value = 0;
        float target = 0;
        float step = 0;

        void GoTo(float newTarget, float seconds);
        float Next();
    };

    struct Voice {
        Playback playback;
        Ramp gain;
        bool isStopping = false;
        bool isPaused = false;
        bool hasEnded = false;
        std::optional<ClipReader> reader; // opened when first heard

        void FadeOut(float seconds);
        size_t Read(std::span<SoundFrame> frames);
        ClipReader& Reader();
        // A voice so heard that the music steps back under it.
        bool IsSpeaking();
    };

    struct Bus {
        Ramp volume{1, 1};
        Ramp muffle;
        std::array<SoundFrame, 2> lowPass{};

        SoundFrame Shape(SoundFrame frame);
    };

    void MixBus(SoundBus bus, std::span<SoundFrame> out);
    float NextDuckGain(bool isSpeaking);

    mutable std::mutex m_Mutex;
    std::list<Voice> m_Voices;
    std::map<SoundBus, Bus> m_Buses;
    std::vector<SoundFrame> m_BusFrames;
    std::vector<SoundFrame> m_VoiceFrames;
    std::vector<float> m_DuckFrames;
    bool m_IsSuspended = false;
    float m_MixGain = 1;   // under 1 while sounds that play at once would add up past full scale
    float m_DuckDepth = 0; // from 0, the music and the ambience as they are, to 1, stepped back under a voice
};

} // namespace Velmora

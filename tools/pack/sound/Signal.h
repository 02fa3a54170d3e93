#pragma once

#include "engine/audio/ClipReader.h"
#include "tools/pack/sound/Loudness.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Velmora {

// A clip as the game reads it, and how loud it is once decoded.
struct EncodedClip {
    std::string ogg;
    Loudness loudness;
};

// Stereo sound at SAMPLE_RATE on its way to becoming a clip.
class Signal {
public:
    // Raw is 32-bit floats, left and right in turn: what the sound programs are told to read and write.
    static Signal FromRaw(std::string_view raw);
    static size_t FramesIn(double seconds);

    // The signal grows as needed.
    void Add(size_t index, SoundFrame frame);
    // Mixes `other` in, from `index` on.
    void Mix(size_t index, const Signal& other, float gain);

    // `amount` goes from 0 to 100.
    void Reverberate(int amount);

    // Ends a loop: what rings on after `seconds` is folded into the start, and its integrated loudness is set (LUFS).
    void MasterAsLoop(double seconds, float loudness);
    // Ends any other sound: the loudness of its loudest moment is set (LUFS), the silence after it is cut, and it fades
    // in and out in a few milliseconds.
    void MasterAsOneShot(float loudness);

    // No clip's true peak is above the ceiling once decoded: what the encoding adds over it is taken off the level.
    EncodedClip Encode();

    const std::vector<SoundFrame>& frames() const { return m_Frames; }

private:
    std::string_view raw() const;
    float Peak() const;
    void Scale(float factor);
    void Master();
    void Limit(float ceiling);
    void FadeEnds();
    std::string EncodeOgg() const;

    std::vector<SoundFrame> m_Frames;
    bool m_IsLoop = false;
    std::optional<float> m_Loudness; // once mastered
    // The limiter holds the samples under this, which leaves room for the peaks between them and for the encoding.
    float m_LimitDecibels = -2;
};

} // namespace Velmora

#pragma once

#include "engine/audio/ClipReader.h"

#include <string_view>
#include <vector>

namespace Velmora {

// Stereo sound at SAMPLE_RATE on its way to becoming a clip.
class Signal {
public:
    // Raw is 32-bit floats, left and right in turn: what the sound programs are told to read and write.
    static Signal FromRaw(std::string_view raw);
    static size_t FramesIn(double seconds);

    // The signal grows as needed.
    void Add(size_t index, SoundFrame frame);

    // `amount` goes from 0 to 100.
    void Reverberate(int amount);

    // Ends a loop: what rings on after `seconds` is folded into the start, and the average level is set.
    void MasterAsLoop(double seconds, float decibels);
    // Ends any other sound: the silence after it is cut, and the level of its loudest moment is set.
    void MasterAsOneShot(float decibels);

    std::string EncodeOgg() const;

private:
    std::string_view raw() const;
    float Peak() const;
    void Scale(float factor);
    void SetLevel(float decibels, size_t windowLength);

    std::vector<SoundFrame> m_Frames;
};

} // namespace Velmora

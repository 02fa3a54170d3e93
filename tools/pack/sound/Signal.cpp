#include "tools/pack/sound/Signal.h"

#include "engine/audio/SoundBank.h"
#include "tools/pack/Source.h"
#include "tools/pack/Workbench.h"

#include <algorithm>
#include <cmath>

namespace Velmora {

namespace {

// No clip peaks above this, which leaves room for music, an ambience and an effect at once.
constexpr float CEILING_DECIBELS = -7;
constexpr float SILENCE_DECIBELS = -66;
constexpr double MOMENT_SECONDS = 0.1;
constexpr double REVERB_TAIL_SECONDS = 2.5;

float Amplitude(float decibels)
{
    return std::pow(10.f, decibels / 20);
}

float Magnitude(SoundFrame frame)
{
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

} // namespace

Signal Signal::FromRaw(std::string_view raw)
{
    Signal signal;
    signal.m_Frames.resize(raw.size() / sizeof(SoundFrame));
    raw.copy(reinterpret_cast<char*>(signal.m_Frames.data()), signal.raw().size());
    return signal;
}

size_t Signal::FramesIn(double seconds)
{
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * SAMPLE_RATE));
}

void Signal::Add(size_t index, SoundFrame frame)
{
    if (index >= m_Frames.size())
        m_Frames.resize(index + 1, SoundFrame(0));
    m_Frames[index] += frame;
}

void Signal::Reverberate(int amount)
{
    constexpr float HEADROOM = 0.25f; // sox clips what it reads and writes
    Scale(HEADROOM / Peak());
    Add(m_Frames.size() + FramesIn(REVERB_TAIL_SECONDS), SoundFrame(0));
    const Workbench bench;
    bench.Put("dry.f32", raw());
    bench.Run({"sox", "-R", "-r", std::to_string(SAMPLE_RATE), "-c", "2", "dry.f32", "wet.f32", "reverb",
               std::to_string(amount)});
    *this = FromRaw(bench.Take("wet.f32"));
}

void Signal::MasterAsLoop(double seconds, float decibels)
{
    const size_t length = std::max<size_t>(FramesIn(seconds), 1);
    for (size_t index = length; index < m_Frames.size(); ++index)
        m_Frames[index % length] += m_Frames[index];
    m_Frames.resize(length, SoundFrame(0));
    SetLevel(decibels, length);
}

void Signal::MasterAsOneShot(float decibels)
{
    SetLevel(decibels, FramesIn(MOMENT_SECONDS));
    while (m_Frames.size() > 1 && Magnitude(m_Frames.back()) < Amplitude(SILENCE_DECIBELS))
        m_Frames.pop_back();
}

std::string Signal::EncodeOgg() const
{
    const Workbench bench;
    bench.Put("clip.f32", raw());
    bench.Run({"sox", "-R", "-r", std::to_string(SAMPLE_RATE), "-c", "2", "clip.f32", "-b", "24", "clip.wav"});
    bench.Run({"oggenc", "--quiet", "--serial", "1", "--quality", "4", "clip.wav"});
    return bench.Take("clip.ogg");
}

std::string_view Signal::raw() const
{
    return {reinterpret_cast<const char*>(m_Frames.data()), m_Frames.size() * sizeof(SoundFrame)};
}

float Signal::Peak() const
{
    float peak = 0;
    for (const SoundFrame frame : m_Frames)
        peak = std::max(peak, Magnitude(frame));
    if (peak == 0)
        throw PackError("it makes no sound");
    return peak;
}

void Signal::Scale(float factor)
{
    for (SoundFrame& frame : m_Frames)
        frame *= factor;
}

void Signal::SetLevel(float decibels, size_t windowLength)
{
    const auto power = [this](size_t index) {
        const SoundFrame frame = m_Frames[index];
        return double{frame.x * frame.x + frame.y * frame.y} / 2;
    };
    double window = 0;
    double loudest = 0;
    for (size_t index = 0; index < m_Frames.size(); ++index) {
        window += power(index) - (index >= windowLength ? power(index - windowLength) : 0);
        loudest = std::max(loudest, window);
    }
    const float highestFactor = Amplitude(CEILING_DECIBELS) / Peak();
    const auto level = static_cast<float>(std::sqrt(loudest / static_cast<double>(windowLength)));
    Scale(std::min(Amplitude(decibels) / level, highestFactor));
}

} // namespace Velmora

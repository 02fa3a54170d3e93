#include "tools/pack/sound/Signal.h"

#include "engine/audio/SoundBank.h"
#include "tools/pack/Source.h"
#include "tools/pack/Workbench.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fmt/core.h>
#include <numbers>

namespace Velmora {

namespace {

// No clip's true peak goes above this, once decoded.
constexpr double CEILING_DECIBELS = -1;
constexpr double LIMIT_LOOKAHEAD_SECONDS = 0.003;
constexpr double LIMIT_RELEASE_SECONDS = 0.08;
constexpr double LOUDNESS_TOLERANCE = 0.1;
constexpr int MASTERING_ATTEMPTS = 6;
constexpr double ENCODING_MARGIN_DECIBELS = 0.1;
constexpr int ENCODING_ATTEMPTS = 4;
constexpr float SILENCE_DECIBELS = -66;
constexpr double REVERB_TAIL_SECONDS = 2.5;
// A sound that ends begins and ends at rest, or the step to silence would tick.
constexpr double FADE_IN_SECONDS = 0.003;
constexpr double FADE_OUT_SECONDS = 0.03;

float Amplitude(double decibels)
{
    return static_cast<float>(std::pow(10.0, decibels / 20));
}

float Magnitude(SoundFrame frame)
{
    return std::max(std::abs(frame.x), std::abs(frame.y));
}

std::vector<SoundFrame> Decode(const std::string& ogg)
{
    ClipReader reader(std::make_shared<const std::string>(ogg));
    std::vector<SoundFrame> frames;
    constexpr size_t CHUNK = 16384;
    for (size_t count = CHUNK; count == CHUNK;) {
        const size_t start = frames.size();
        frames.resize(start + CHUNK);
        count = reader.Read(std::span(frames).subspan(start));
        frames.resize(start + count);
    }
    return frames;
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

void Signal::Mix(size_t index, const Signal& other, float gain)
{
    if (other.m_Frames.empty())
        return;
    Add(index + other.m_Frames.size() - 1, SoundFrame(0));
    for (size_t frame = 0; frame < other.m_Frames.size(); ++frame)
        m_Frames[index + frame] += other.m_Frames[frame] * gain;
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

void Signal::MasterAsLoop(double seconds, float loudness)
{
    const size_t length = std::max<size_t>(FramesIn(seconds), 1);
    for (size_t index = length; index < m_Frames.size(); ++index)
        m_Frames[index % length] += m_Frames[index];
    m_Frames.resize(length, SoundFrame(0));
    m_IsLoop = true;
    m_Loudness = loudness;
    Master();
}

void Signal::MasterAsOneShot(float loudness)
{
    m_IsLoop = false;
    m_Loudness = loudness;
    Master();
    while (m_Frames.size() > 1 && Magnitude(m_Frames.back()) < Amplitude(SILENCE_DECIBELS))
        m_Frames.pop_back();
    FadeEnds();
}

// Half a cosine at each end, the fade out ending on the last frame.
void Signal::FadeEnds()
{
    const auto fade = [this](size_t length, auto&& frameAt) {
        length = std::min(length, m_Frames.size());
        for (size_t index = 0; index < length; ++index)
            frameAt(index) *= static_cast<float>((1 - std::cos(std::numbers::pi * index / length)) / 2);
    };
    fade(FramesIn(FADE_IN_SECONDS), [this](size_t index) -> SoundFrame& { return m_Frames[index]; });
    fade(FramesIn(FADE_OUT_SECONDS),
         [this](size_t index) -> SoundFrame& { return m_Frames[m_Frames.size() - 1 - index]; });
}

EncodedClip Signal::Encode()
{
    for (int attempt = 1;; ++attempt) {
        EncodedClip clip{.ogg = EncodeOgg()};
        clip.loudness = MeasureLoudness(Decode(clip.ogg), m_IsLoop);
        const double excess = clip.loudness.truePeak - CEILING_DECIBELS;
        if (excess <= 0)
            return clip;
        if (attempt == ENCODING_ATTEMPTS)
            throw PackError(fmt::format("its true peak stays {:.1f} dB above the ceiling once encoded", excess));
        // A mastered sound's peaks are held lower, and its loudness is kept.
        if (m_Loudness) {
            m_LimitDecibels -= static_cast<float>(excess + ENCODING_MARGIN_DECIBELS);
            Master();
        } else {
            Scale(Amplitude(-excess - ENCODING_MARGIN_DECIBELS));
        }
    }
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

// Loudness is set on the whole, then the few peaks that would pass the limit are held under it, which takes a little
// off the whole: so it is measured again until it stays where it was set.
void Signal::Master()
{
    Peak();
    for (int attempt = 0; attempt < MASTERING_ATTEMPTS; ++attempt) {
        const double gain = *m_Loudness - MeasureLevel(m_Frames, m_IsLoop);
        if (attempt > 0 && std::abs(gain) < LOUDNESS_TOLERANCE)
            return; // the first pass limits in any case, as the limit may have been lowered
        Scale(Amplitude(gain));
        Limit(Amplitude(m_LimitDecibels));
    }
}

// Each frame's gain is the lowest that any frame near it needs, eased in over the lookahead so that the gain has come
// down before a peak arrives, and eased back up afterwards.
void Signal::Limit(float ceiling)
{
    const size_t count = m_Frames.size();
    std::vector<float> needed(count);
    bool isOver = false;
    for (size_t index = 0; index < count; ++index) {
        const float magnitude = Magnitude(m_Frames[index]);
        needed[index] = magnitude > ceiling ? ceiling / magnitude : 1;
        isOver = isOver || magnitude > ceiling;
    }
    if (!isOver)
        return;

    const size_t reach = FramesIn(LIMIT_LOOKAHEAD_SECONDS);
    // The lowest over [index - reach, index + reach], through a queue of rising values.
    std::vector<float> lowest(count);
    std::deque<size_t> rising;
    for (size_t ahead = 0; ahead < count + reach; ++ahead) {
        if (ahead < count) {
            while (!rising.empty() && needed[rising.back()] >= needed[ahead])
                rising.pop_back();
            rising.push_back(ahead);
        }
        if (ahead < reach)
            continue;
        const size_t index = ahead - reach;
        while (rising.front() + reach < index)
            rising.pop_front();
        lowest[index] = needed[rising.front()];
    }
    // The mean of those lows over the same reach stays under what each frame needs.
    const double release = 1 - std::exp(-1.0 / (LIMIT_RELEASE_SECONDS * SAMPLE_RATE));
    double sum = 0;
    size_t first = 0;
    size_t last = 0; // the window is [first, last)
    double gain = 1;
    for (size_t index = 0; index < count; ++index) {
        for (; last < std::min(count, index + reach + 1); ++last)
            sum += lowest[last];
        for (; first + reach < index; ++first)
            sum -= lowest[first];
        const double eased = sum / static_cast<double>(last - first);
        gain = std::min({eased, gain + (1 - gain) * release, double{needed[index]}});
        m_Frames[index] *= static_cast<float>(gain);
    }
}

} // namespace Velmora

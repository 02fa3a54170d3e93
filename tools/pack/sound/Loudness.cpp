/*
 * Measures clips with libebur128, wrapped in a class that owns the library's state and turns its
 * failures into exceptions or silence. Both public functions go through Measure, which feeds the
 * frames in short hops and reads the meter after them, keeping the highest values. One asks for
 * everything; the other skips the true peaks, and for a loop the hops as well, then picks the one
 * figure that sets the level.
 */
#include "tools/pack/sound/Loudness.h"

#include "engine/audio/SoundBank.h"
#include "tools/pack/Source.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>

namespace Velmora {

namespace {

constexpr size_t CHANNELS = 2;
constexpr double SILENT_LUFS = -70; // the absolute gate: below it nothing counts
constexpr double HOP_SECONDS = 0.025;
constexpr double LOOP_HOP_SECONDS = 0.1; // a loop is long, and has no single moment that matters more
constexpr double WINDOW_SECONDS = 0.4;
constexpr double SEAM_SECONDS = 0.05;

class Meter {
public:
    explicit Meter(int mode) : m_State(ebur128_init(CHANNELS, SAMPLE_RATE, mode))
    {
        if (m_State == nullptr)
            throw PackError("the loudness meter could not start");
    }
    ~Meter() { ebur128_destroy(&m_State); }
    // A copy would share the state, and both destructors would destroy it.
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    void Add(std::span<const SoundFrame> frames)
    {
        static_assert(sizeof(SoundFrame) == CHANNELS * sizeof(float));
        if (!frames.empty() && ebur128_add_frames_float(m_State, &frames[0].x, frames.size()) != EBUR128_SUCCESS)
            throw PackError("the loudness meter failed");
    }

    double Integrated() const { return Read(ebur128_loudness_global); }
    double Momentary() const { return Read(ebur128_loudness_momentary); }

    double TruePeak() const
    {
        double peak = 0;
        for (unsigned channel = 0; channel < CHANNELS; ++channel) {
            double value = 0;
            // This is the peak of the latest Add alone, not of all frames so far, so Measure has
            // to ask after each hop and keep the maximum.
            ebur128_prev_true_peak(m_State, channel, &value);
            peak = std::max(peak, value);
        }
        return peak;
    }

private:
    double Read(int (*read)(ebur128_state*, double*)) const
    {
        double value = 0;
        // Silence, or too little sound to measure, gives minus infinity, which would spoil later
        // arithmetic; it becomes -70, as does anything lower.
        return read(m_State, &value) == EBUR128_SUCCESS && std::isfinite(value) ? std::max(value, SILENT_LUFS)
                                                                                : SILENT_LUFS;
    }

    ebur128_state* m_State;
};

double Decibels(double amplitude)
{
    // An amplitude of 1 gives 0 dB and 0.5 about -6; the logarithm of 0 is not finite, so silence
    // gets the floor.
    return amplitude > 0 ? 20 * std::log10(amplitude) : SILENT_LUFS;
}

// `isWhole` asks for the peaks and the loudest moment too.
Loudness Measure(const std::vector<SoundFrame>& frames, bool isLoop, bool isWhole)
{
    const std::span<const SoundFrame> all(frames);
    // The integrated loudness needs no hops, so the loop goes in at once. The loudest moment, peak
    // and length keep their defaults of 0 here.
    if (isLoop && !isWhole) {
        Meter meter(EBUR128_MODE_I);
        meter.Add(all);
        return {.integrated = meter.Integrated(), .isLoop = true};
    }
    Meter meter(EBUR128_MODE_I | EBUR128_MODE_M | (isWhole ? EBUR128_MODE_TRUE_PEAK : 0));
    double truePeak = 0;
    double loudest = SILENT_LUFS;
    const auto hop = static_cast<size_t>((isLoop ? LOOP_HOP_SECONDS : HOP_SECONDS) * SAMPLE_RATE);
    // A sound shorter than the window is heard whole, followed by silence, as when it is played once.
    std::vector<SoundFrame> padded;
    std::span<const SoundFrame> measured = all;
    if (!isLoop) {
        padded.assign(frames.begin(), frames.end());
        // With 0.4 s of silence added, a sound of 0.1 s is measured over 0.5 s, enough to fill the
        // window while the sound is still inside it.
        padded.resize(frames.size() + static_cast<size_t>(WINDOW_SECONDS * SAMPLE_RATE), SoundFrame(0));
        measured = padded;
    }
    for (size_t start = 0; start < measured.size(); start += hop) {
        meter.Add(measured.subspan(start, std::min(hop, measured.size() - start)));
        if (isWhole)
            truePeak = std::max(truePeak, meter.TruePeak());
        // The momentary loudness looks back over 400 ms, so it is read only once the hops have
        // covered that much: about sixteen of them at 25 ms, or four at 100 ms.
        if (start + hop >= static_cast<size_t>(WINDOW_SECONDS * SAMPLE_RATE))
            loudest = std::max(loudest, meter.Momentary());
    }
    if (isLoop && isWhole && !frames.empty()) {
        // A peak between the last sample and the first shows only when they are played in a row.
        // So up to 50 ms of the end is joined to as much of the start and measured by a meter of
        // its own, which leaves the loudness readings untouched.
        const size_t seam = std::min(frames.size(), static_cast<size_t>(SEAM_SECONDS * SAMPLE_RATE));
        std::vector<SoundFrame> join(frames.end() - static_cast<ptrdiff_t>(seam), frames.end());
        join.insert(join.end(), frames.begin(), frames.begin() + static_cast<ptrdiff_t>(seam));
        Meter seamMeter(EBUR128_MODE_TRUE_PEAK);
        seamMeter.Add(join);
        truePeak = std::max(truePeak, seamMeter.TruePeak());
    }
    const double integrated = meter.Integrated();
    return {.integrated = integrated,
            .loudest = loudest,
            .truePeak = Decibels(truePeak),
            .seconds = static_cast<double>(frames.size()) / SAMPLE_RATE,
            .isLoop = isLoop};
}

} // namespace

Loudness MeasureLoudness(const std::vector<SoundFrame>& frames, bool isLoop)
{
    return Measure(frames, isLoop, true);
}

double MeasureLevel(const std::vector<SoundFrame>& frames, bool isLoop)
{
    const Loudness loudness = Measure(frames, isLoop, false);
    return isLoop ? loudness.integrated : loudness.loudest;
}

} // namespace Velmora

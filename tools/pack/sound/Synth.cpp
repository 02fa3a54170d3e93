#include "tools/pack/sound/Synth.h"

#include "engine/audio/SoundBank.h"
#include "tools/pack/Source.h"
#include "tools/pack/Workbench.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <limits>
#include <numbers>
#include <random>

namespace Velmora {

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double QUARTER_TURN = TURN / 4;
constexpr float MAX_SECONDS = 120;
constexpr double HIGHEST_FREQUENCY = 18000;
constexpr double FORMANT_BOOST = 4;
// Of a throat: the folds take this share of their open time to open, and the rest to close.
constexpr double OPENING_SHARE = 2.0 / 3;
constexpr float MIN_OPEN = 0.3f;
constexpr float MAX_OPEN = 0.95f;
// Breath rushes loudest while the folds are open, and a little while they are shut.
constexpr double BREATH_FLOOR = 0.3;
// The largest share by which a period's length or loudness strays from the next.
constexpr float MAX_IRREGULARITY = 0.2f;

// Refuses a throat that the synthesiser cannot make, naming the field, and what only a throat reads set on another
// wave.
void CheckLayer(const SynthLayer& layer, size_t index)
{
    struct Bound {
        std::string_view field;
        float value, least, most;
        std::string_view meaning;
    };
    const float unbounded = std::numeric_limits<float>::max();
    const std::array bounds = {
        Bound{"open", layer.open, MIN_OPEN, MAX_OPEN, "the share of each period that the folds stay open"},
        Bound{"closing", layer.closing, 0, unbounded, "the share of a period over which the folds close"},
        Bound{"breath", layer.breath, 0, 1, "how much of the sound is breath"},
        Bound{"jitter", layer.jitter, 0, MAX_IRREGULARITY,
              "the share by which each period's length strays (about 0.01 for a steady voice)"},
        Bound{"shimmer", layer.shimmer, 0, MAX_IRREGULARITY,
              "the share by which each period's loudness strays (about 0.05 for a steady voice)"},
    };
    for (const Bound& bound : bounds) {
        if (bound.value >= bound.least && bound.value <= bound.most)
            continue;
        const std::string range = bound.most == unbounded ? fmt::format("is {} or more", bound.least)
                                                          : fmt::format("goes from {} to {}", bound.least, bound.most);
        throw PackError(
            fmt::format("layers[{}].{} is {}, but it {}: {}", index, bound.field, bound.value, range, bound.meaning));
    }
    const SynthLayer plain;
    if (layer.wave != SynthWave::Tone && layer.partials != plain.partials)
        throw PackError(fmt::format("layers[{}] sets partials, which only a Tone wave has, but its wave is {}", index,
                                    ToString(layer.wave)));
    if (layer.wave != SynthWave::Glottal
        && (layer.open != plain.open || layer.closing != plain.closing || layer.breath != plain.breath))
        throw PackError(fmt::format("layers[{}] sets open, closing or breath, which shape only the folds of a Glottal "
                                    "wave, but its wave is {}",
                                    index, ToString(layer.wave)));
}

double ValueAt(const SynthCurve& curve, double progress)
{
    if (curve.empty())
        throw PackError("a curve needs at least one value");
    const double position = progress * static_cast<double>(curve.size() - 1);
    const auto index = static_cast<size_t>(position);
    const double blend = position - static_cast<double>(index);
    return std::lerp(curve[index], curve[std::min(index + 1, curve.size() - 1)], blend * blend * (3 - 2 * blend));
}

// A quarter of a sine, so that noise which fades out keeps its loudness under noise that fades in.
double Ramp(double elapsed, double duration)
{
    return elapsed < duration ? std::sin(QUARTER_TURN * elapsed / duration) : 1;
}

double Envelope(const SynthLayer& layer, double time)
{
    const double decay = layer.decay > 0 ? std::exp(-time / layer.decay) : 1;
    const double tremolo = 1 - layer.tremolo.y * (1 - std::cos(TURN * layer.tremolo.x * time)) / 2;
    return ValueAt(layer.volume, time / layer.length) * Ramp(time, layer.attack)
           * Ramp(layer.length - time, layer.release) * decay * tremolo;
}

// A state-variable filter, which stays stable while its frequency moves.
class Filter {
public:
    double Next(const SynthFilter& settings, double frequency, double input)
    {
        const double warp = std::tan(std::numbers::pi * std::min(frequency, HIGHEST_FREQUENCY) / SAMPLE_RATE);
        const double damping = 1.0 / settings.q;
        const double high = (input - (damping + warp) * m_Band - m_Low) / (1 + warp * (damping + warp));
        const double band = warp * high + m_Band;
        const double low = warp * band + m_Low;
        m_Band = band + warp * high;
        m_Low = low + warp * band;
        switch (settings.type) {
        case SynthFilterType::LowPass: return low;
        case SynthFilterType::HighPass: return high;
        case SynthFilterType::BandPass: return band * damping;
        case SynthFilterType::Formant: return input + FORMANT_BOOST * band * damping;
        }
        return input;
    }

private:
    double m_Band = 0;
    double m_Low = 0;
};

// The same figures wherever the packer runs: a distribution's own algorithm belongs to the standard library.
class Chance {
public:
    explicit Chance(unsigned seed) : m_Numbers(seed) {}

    double Between(double low, double high)
    {
        const double unit = static_cast<double>(m_Numbers() - std::minstd_rand::min())
                            / static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
        return std::lerp(low, high, unit);
    }

private:
    std::minstd_rand m_Numbers;
};

class Synthesizer {
public:
    explicit Synthesizer(const SynthTimbre& timbre) : m_Timbre(timbre) {}

    // `chance` draws the irregularities of the layer's cycles.
    void AddNote(Signal& signal, const SynthLayer& layer, Vec3 note, Chance& chance)
    {
        const auto [start, pitchFactor, gain] = std::array{note.x, note.y, note.z};
        if (start + layer.length > MAX_SECONDS)
            throw PackError("a note ends later than two minutes in");
        std::vector<Filter> filters(layer.filters.size());
        double phase = 0;
        Folds folds;
        const size_t first = Signal::FramesIn(start);
        const size_t count = Signal::FramesIn(layer.length);
        for (size_t frame = 0; frame < count; ++frame) {
            const double time = static_cast<double>(frame) / SAMPLE_RATE;
            const double progress = time / layer.length;
            const double vibrato = 1 + layer.vibrato.y * std::sin(TURN * layer.vibrato.x * time);
            const double pitch = ValueAt(layer.pitch, progress) * pitchFactor * m_Timbre.pitch * vibrato;
            const double step = pitch * folds.rate / SAMPLE_RATE;
            phase += step;
            if (phase >= folds.end) {
                folds.end = std::floor(phase) + 1;
                folds.rate = 1 + chance.Between(-layer.jitter, layer.jitter);
                folds.gain = 1 + chance.Between(-layer.shimmer, layer.shimmer);
            }

            double sample = folds.gain
                            * (layer.wave == SynthWave::Glottal ? Throat(layer, folds, phase, step, pitch)
                                                                : Wave(layer, phase, step));
            for (size_t index = 0; index < filters.size(); ++index) {
                const SynthFilter& settings = layer.filters[index];
                sample =
                    filters[index].Next(settings, ValueAt(settings.frequency, progress) * m_Timbre.formant, sample);
            }
            sample *= gain * Envelope(layer, time);
            const double angle = QUARTER_TURN * (ValueAt(layer.pan, progress) + 1) / 2;
            signal.Add(first + frame, {sample * std::cos(angle), sample * std::sin(angle)});
        }
    }

private:
    // What a note's folds are doing: the period now sounding, as jitter and shimmer have made it, and the pulse as
    // their closing has smoothed it so far.
    struct Folds {
        double end = 1;  // the phase at which the next period begins
        double rate = 1; // a factor on the pitch
        double gain = 1;
        double closed = 0;
    };

    // How fast the air flows through folds that open smoothly over the first two thirds of their open time and fall
    // shut over the rest, then rest closed: its sharp step at the closing is what excites a voice, and is rounded over
    // two samples so as not to alias. A closing that takes longer smooths it further. Breath is noise that rushes with
    // the air.
    double Throat(const SynthLayer& layer, Folds& folds, double phase, double step, double pitch)
    {
        const double position = phase - std::floor(phase);
        const double open = layer.open;
        const double peak = OPENING_SHARE * open;
        const double fall = open - peak;
        double pulse = 0;
        double flow = 0;
        if (position < peak) {
            // Scaled so that the steepest fall reaches -1, whatever the open share.
            pulse = fall / peak * std::sin(std::numbers::pi * position / peak);
            flow = (1 - std::cos(std::numbers::pi * position / peak)) / 2;
        } else if (position < open) {
            pulse = -std::sin(QUARTER_TURN * (position - peak) / fall);
            flow = std::cos(QUARTER_TURN * (position - peak) / fall);
        }
        const double sinceClosing = (position - open) / step;
        if (sinceClosing >= 0 && sinceClosing < 1)
            pulse -= (1 - sinceClosing) * (1 - sinceClosing) / 2;
        else if (sinceClosing > -1 && sinceClosing < 0)
            pulse += (1 + sinceClosing) * (1 + sinceClosing) / 2;

        if (layer.closing > 0) {
            const double corner = pitch / (TURN * layer.closing);
            folds.closed += (pulse - folds.closed) * (1 - std::exp(-TURN * corner / SAMPLE_RATE));
            pulse = folds.closed;
        }
        if (layer.breath == 0)
            return pulse;
        const double breath = Noise() * (BREATH_FLOOR + (1 - BREATH_FLOOR) * flow);
        return std::lerp(pulse, breath, layer.breath);
    }

    double Noise() { return 2.0 * static_cast<double>(m_Noise()) / std::minstd_rand::max() - 1; }

    double Wave(const SynthLayer& layer, double phase, double step)
    {
        if (layer.wave == SynthWave::Noise)
            return Noise();
        if (layer.wave == SynthWave::Buzz)
            return Sawtooth(phase - std::floor(phase), step);
        double sum = 0;
        for (const Vec2 partial : layer.partials)
            sum += partial.y * std::sin(TURN * phase * partial.x);
        return sum;
    }

    // Its edge is rounded over two samples; a sharp one would alias.
    static double Sawtooth(double position, double step)
    {
        const double afterEdge = std::max(1 - position / step, 0.0);
        const double beforeEdge = std::max(1 - (1 - position) / step, 0.0);
        return 2 * position - 1 + afterEdge * afterEdge - beforeEdge * beforeEdge;
    }

    SynthTimbre m_Timbre;
    std::minstd_rand m_Noise; // the default seed: the same recipe must give the same bytes
};

// The times, pitches and gains of the notes of a layer whose figure comes back through the loop.
std::vector<Vec3> ScatteredNotes(const SynthLayer& layer, float loop, unsigned seed)
{
    if (loop <= 0)
        throw PackError("a figure can come back only in a loop");
    if (layer.every.x <= 0 || layer.every.y < layer.every.x)
        throw PackError("a figure comes back after a gap of more than 0 s, the shorter one first");
    Chance chance(seed);
    std::vector<Vec3> notes;
    for (double time = chance.Between(0, layer.every.y); time < loop;
         time += chance.Between(layer.every.x, layer.every.y)) {
        const double pitch = 1 + chance.Between(-layer.vary.x, layer.vary.x);
        const double gain = 1 + chance.Between(-layer.vary.y, layer.vary.y);
        for (const Vec3 note : layer.notes) {
            notes.emplace_back(time + note.x, note.y * pitch, note.z * gain);
            if (notes.back().x >= loop)
                notes.back().x -= loop; // it is heard as the loop starts again
        }
    }
    return notes;
}

// The speech synthesiser's pitch goes from 0 to 99, and its voices are made around the middle of that.
constexpr float SPEAKER_PITCH = 50;
constexpr int HIGHEST_SPEAKER_PITCH = 99;

Signal Speak(const SynthSpeech& speech, const SynthTimbre& timbre)
{
    if (speech.say.empty() || speech.say.front() == '-')
        throw PackError("speech says something, and not with a \"-\" first");
    const Workbench bench;
    const int pitch = std::clamp(static_cast<int>(std::lround(SPEAKER_PITCH * timbre.pitch * speech.pitch)), 0,
                                 HIGHEST_SPEAKER_PITCH);
    bench.Run({"espeak-ng", "-z", "-v", timbre.speaker, "-p", std::to_string(pitch), "-s", std::to_string(speech.speed),
               "-w", "said.wav", speech.say});
    // Its level is lowered first: sox clips what goes past full scale between its effects.
    const std::string rate = std::to_string(SAMPLE_RATE);
    std::vector<std::string> shape{"sox", "-R", "said.wav", "-r", rate, "-c", "2", "said.f32", "gain", "-6"};
    if (speech.shift != 0)
        shape.insert(shape.end(), {"pitch", std::to_string(speech.shift)});
    if (!speech.bend.empty()) {
        shape.emplace_back("bend");
        for (const Vec3 bend : speech.bend)
            shape.push_back(fmt::format("{},{},{}", bend.x, bend.y, bend.z));
    }
    shape.insert(shape.end(), {"highpass", "70"});
    bench.Run(shape);
    return Signal::FromRaw(bench.Take("said.f32"));
}

} // namespace

Signal Synthesize(const SynthRecipe& recipe, const SynthTimbre& timbre)
{
    if (recipe.loop > MAX_SECONDS)
        throw PackError("a loop lasts two minutes at most");
    Signal signal;
    Synthesizer synthesizer(timbre);
    unsigned seed = 0;
    for (const SynthLayer& layer : recipe.layers) {
        CheckLayer(layer, seed);
        ++seed;
        const bool isScattered = layer.every != Vec2(0, 0);
        Chance chance(seed);
        for (const Vec3 note : isScattered ? ScatteredNotes(layer, recipe.loop, seed) : layer.notes)
            synthesizer.AddNote(signal, layer, note, chance);
    }
    for (const SynthSpeech& speech : recipe.speech) {
        if (speech.start < 0 || speech.start > MAX_SECONDS)
            throw PackError("speech starts within the first two minutes");
        signal.Mix(Signal::FramesIn(speech.start), Speak(speech, timbre), speech.gain);
    }
    if (recipe.reverb > 0)
        signal.Reverberate(recipe.reverb);
    if (recipe.loop > 0)
        signal.MasterAsLoop(recipe.loop, recipe.level);
    else
        signal.MasterAsOneShot(recipe.level);
    return signal;
}

} // namespace Velmora

#include "engine/audio/SoundBank.h"
#include "tests/support/EngineTest.h"
#include "tools/pack/Source.h"
#include "tools/pack/sound/Synth.h"
#include "tools/pack/sound/VoiceSource.h"

#include <fmt/core.h>
#include <numbers>

namespace Velmora {
namespace {

constexpr double HOP_SECONDS = 0.005;

std::vector<double> Mono(const std::vector<SoundFrame>& frames)
{
    std::vector<double> mono;
    mono.reserve(frames.size());
    for (const SoundFrame frame : frames)
        mono.push_back((frame.x + frame.y) / 2);
    return mono;
}

// A second-order low pass.
std::vector<double> LowPassed(const std::vector<double>& samples, double frequency, double rate)
{
    const double omega = 2 * std::numbers::pi * frequency / rate;
    const double alpha = std::sin(omega) / std::numbers::sqrt2;
    const double a0 = 1 + alpha;
    const double side = (1 - std::cos(omega)) / 2 / a0;
    const double a1 = -2 * std::cos(omega) / a0;
    const double a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::vector<double> out;
    out.reserve(samples.size());
    for (const double x : samples) {
        const double y = side * (x + 2 * x1 + x2) - a1 * y1 - a2 * y2;
        x2 = std::exchange(x1, x);
        y2 = std::exchange(y1, y);
        out.push_back(y);
    }
    return out;
}

// The level in decibels of each 10 ms, every HOP_SECONDS.
std::vector<double> Envelope(const std::vector<double>& samples)
{
    const size_t hop = Signal::FramesIn(HOP_SECONDS);
    const size_t window = 2 * hop;
    std::vector<double> levels;
    for (size_t start = 0; start + window <= samples.size(); start += hop) {
        double power = 0;
        for (size_t index = start; index < start + window; ++index)
            power += samples[index] * samples[index];
        levels.push_back(10 * std::log10(power / static_cast<double>(window) + 1e-12));
    }
    return levels;
}

// How a reaction is spoken, measured as a listener would hear it.
struct Delivery {
    std::vector<double> onsets; // seconds: where the level jumps, as each burst or breath begins
    double sounding = 0;        // seconds from the first to the last moment within 30 dB of the loudest
    std::vector<double> pitch;  // hertz every PITCH_HOPS, 0 where nothing is voiced
};

constexpr double ONSET_RISE_DECIBELS = 6;
constexpr size_t ONSET_RISE_HOPS = 6;  // the rise happens within 30 ms
constexpr size_t ONSET_GAP_HOPS = 16;  // and 80 ms after the last one
constexpr double HEARD_DECIBELS = -30; // under the loudest moment
constexpr size_t PITCH_HOPS = 2;

std::vector<double> Onsets(const std::vector<double>& levels, double loudest)
{
    std::vector<double> onsets;
    size_t last = 0;
    for (size_t index = 0; index < levels.size(); ++index) {
        const size_t from = index >= ONSET_RISE_HOPS ? index - ONSET_RISE_HOPS : 0;
        const double quietest = index == 0 ? -120 : *std::min_element(levels.begin() + from, levels.begin() + index);
        const bool isRise = levels[index] - quietest >= ONSET_RISE_DECIBELS && levels[index] > loudest - 25;
        if (isRise && (onsets.empty() || index - last >= ONSET_GAP_HOPS)) {
            onsets.push_back(static_cast<double>(index) * HOP_SECONDS);
            last = index;
        }
    }
    return onsets;
}

// The pitch of each window of 40 ms, every PITCH_HOPS, from the first dip of its normalised difference function, as
// a singer's tuner finds it; 0 where nothing is heard or no period repeats well enough.
std::vector<double> PitchTrack(const std::vector<double>& samples, const std::vector<double>& levels, double loudest)
{
    constexpr size_t DECIMATION = 4;
    constexpr double RATE = static_cast<double>(SAMPLE_RATE) / DECIMATION;
    constexpr double HIGHEST = 1000;
    constexpr double LOWEST = 70;
    constexpr double THRESHOLD = 0.2;
    const std::vector<double> low =
        LowPassed(LowPassed(samples, HIGHEST * 1.5, SAMPLE_RATE), HIGHEST * 1.5, SAMPLE_RATE);
    std::vector<double> reduced;
    for (size_t index = 0; index < low.size(); index += DECIMATION)
        reduced.push_back(low[index]);

    const auto shortest = static_cast<size_t>(RATE / HIGHEST);
    const auto longest = static_cast<size_t>(RATE / LOWEST);
    const auto window = static_cast<size_t>(RATE * 0.04);
    std::vector<double> pitch;
    std::vector<double> difference(longest + 2);
    for (size_t hop = 0; hop < levels.size(); hop += PITCH_HOPS) {
        pitch.push_back(0);
        const auto start = static_cast<size_t>(static_cast<double>(hop) * HOP_SECONDS * RATE);
        if (levels[hop] < loudest + HEARD_DECIBELS || start + window + longest + 1 >= reduced.size())
            continue;
        double sum = 0;
        for (size_t lag = 1; lag <= longest + 1; ++lag) {
            double d = 0;
            for (size_t index = start; index < start + window; ++index) {
                const double step = reduced[index] - reduced[index + lag];
                d += step * step;
            }
            sum += d;
            difference[lag] = sum > 0 ? d * static_cast<double>(lag) / sum : 1;
        }
        for (size_t lag = shortest; lag <= longest; ++lag) {
            if (difference[lag] >= THRESHOLD)
                continue;
            while (lag < longest && difference[lag + 1] < difference[lag])
                ++lag;
            const double before = difference[lag - 1], at = difference[lag], after = difference[lag + 1];
            const double bend = before - 2 * at + after;
            const double offset = bend > 0 ? (before - after) / (2 * bend) : 0;
            pitch.back() = RATE / (static_cast<double>(lag) + offset);
            break;
        }
    }
    return pitch;
}

Delivery Measure(const std::vector<SoundFrame>& frames)
{
    const std::vector<double> samples = Mono(frames);
    const std::vector<double> levels = Envelope(samples);
    const double loudest = *std::ranges::max_element(levels);
    Delivery delivery{.onsets = Onsets(levels, loudest), .pitch = PitchTrack(samples, levels, loudest)};
    const auto heard = [&](double level) { return level >= loudest + HEARD_DECIBELS; };
    const auto first = std::ranges::find_if(levels, heard);
    const auto last = std::find_if(levels.rbegin(), levels.rend(), heard);
    delivery.sounding = static_cast<double>(std::distance(first, last.base())) * HOP_SECONDS;
    return delivery;
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<double> Voiced(const std::vector<double>& pitch)
{
    std::vector<double> voiced;
    std::ranges::copy_if(pitch, std::back_inserter(voiced), [](double hertz) { return hertz > 0; });
    return voiced;
}

// How far apart two contours run, in cents, each taken around its own middle so that a voice that is higher
// throughout does not differ by that alone: the median gap, which a window tracked an octave off does not move.
// Where less than half of what either voices is voiced by both, they are told apart by that.
double ContourDistance(const std::vector<double>& one, const std::vector<double>& other)
{
    constexpr double UNSHARED_CENTS = 1200;
    const double middleOne = Median(Voiced(one));
    const double middleOther = Median(Voiced(other));
    std::vector<double> gaps;
    for (size_t index = 0; index < std::min(one.size(), other.size()); ++index) {
        if (one[index] > 0 && other[index] > 0)
            gaps.push_back(
                std::abs(1200 * std::log2(one[index] / middleOne) - 1200 * std::log2(other[index] / middleOther)));
    }
    if (2 * gaps.size() < std::max(Voiced(one).size(), Voiced(other).size()))
        return UNSHARED_CENTS;
    return Median(gaps);
}

// Seconds by which the bursts of two deliveries fall apart: how far the furthest matched onset moved, or how much
// longer one sounds, and a whole second if one has more bursts than the other.
double TimingDistance(const Delivery& one, const Delivery& other)
{
    if (one.onsets.size() != other.onsets.size())
        return 1;
    double distance = std::abs(one.sounding - other.sounding);
    for (size_t index = 0; index < one.onsets.size(); ++index)
        distance = std::max(distance, std::abs(one.onsets[index] - other.onsets[index]));
    return distance;
}

struct GameVoices {
    std::vector<VoiceSource> voices;

    RECORD(voices)
};

std::string Describe(const std::string& name, const Delivery& delivery)
{
    std::string onsets;
    for (const double onset : delivery.onsets)
        onsets += fmt::format(" {:.3f}", onset);
    // The range that most of it keeps to, past a window tracked an octave off.
    std::vector<double> voiced = Voiced(delivery.pitch);
    std::ranges::sort(voiced);
    const auto at = [&](double share) {
        return voiced.empty() ? 0 : voiced[static_cast<size_t>(share * static_cast<double>(voiced.size() - 1))];
    };
    return fmt::format("{}: onsets{} s, {:.2f} s long, pitch {:.0f} to {:.0f} Hz", name, onsets, delivery.sounding,
                       at(0.1), at(0.9));
}

// Each person laughs, sighs and hums in their own way: no two share the timing of a reaction, or the rise and fall
// of its pitch once the difference of their heights is taken away.
TEST(VoiceContentTest, NoTwoCharactersShareTheTimingOrTheContourOfAReaction)
{
    constexpr double TIMING_SECONDS = 0.04;
    constexpr double CONTOUR_CENTS = 40;
    const Path sound = Path(VELMORA_ASSETS) / "sound";
    const auto bank = FromJson<GameVoices>(*Files::Read(sound / "banks/SB_Common.json"), JsonRules::Lenient);
    ASSERT_TRUE(bank);
    ASSERT_GE(bank->voices.size(), 3U);
    std::map<std::string, std::map<std::string, Delivery>> byReaction; // then by voice
    for (const VoiceSource& voice : bank->voices) {
        for (const auto& entry : std::filesystem::directory_iterator(sound / "voices" / voice.hums)) {
            const Signal signal = Synthesize(ParseSource<SynthRecipe>(*Files::Read(entry.path())), voice);
            byReaction[entry.path().stem().string()][voice.name] = Measure(signal.frames());
        }
    }
    ASSERT_GE(byReaction.size(), 6U);
    for (const auto& [reaction, deliveries] : byReaction) {
        ASSERT_EQ(deliveries.size(), bank->voices.size()) << reaction << " is missing for someone";
        for (auto one = deliveries.begin(); one != deliveries.end(); ++one) {
            EXPECT_GT(Voiced(one->second.pitch).size(), 5U) << one->first << " " << reaction << " is hardly voiced";
            for (auto other = std::next(one); other != deliveries.end(); ++other) {
                const std::string both = fmt::format("{}\n{}\n{}", reaction, Describe(one->first, one->second),
                                                     Describe(other->first, other->second));
                EXPECT_GE(TimingDistance(one->second, other->second), TIMING_SECONDS) << both;
                EXPECT_GE(ContourDistance(one->second.pitch, other->second.pitch), CONTOUR_CENTS) << both;
            }
        }
    }
}

} // namespace
} // namespace Velmora

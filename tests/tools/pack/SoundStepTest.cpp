/*
 * Measures packed and synthesised sounds by loudness, brightness, pitch and how they end, instead
 * of comparing stored samples. The helpers build on one another: Decode turns Ogg data into
 * frames, Left keeps one channel, Filtered and Power give the share of it in a band, and Pitch
 * looks for its period. The fixture's tests write sources, pack them and then read the bank, in
 * that order, since the bank is what Pack leaves in the output folder. The others call Synthesize
 * directly or read the game's own assets, so an edit to an asset can fail them without a change of
 * code.
 */
#include "engine/audio/SoundBank.h"
#include "tests/support/PackTest.h"
#include "tools/pack/sound/Loudness.h"
#include "tools/pack/sound/Score.h"
#include "tools/pack/sound/Synth.h"
#include "tools/pack/sound/VoiceSource.h"

#include <fmt/core.h>
#include <numbers>
#include <numeric>

namespace Velmora {
namespace {

using testing::HasSubstr;

std::vector<SoundFrame> Decode(const std::string& ogg)
{
    ClipReader reader(std::make_shared<const std::string>(ogg));
    // One read into a buffer of ten seconds, so a longer clip is measured by its first ten
    // seconds. The buffer is cut to the count that Read returns, as leftover zero frames would
    // lower the loudness and hide a rough end.
    std::vector<SoundFrame> frames(static_cast<size_t>(SAMPLE_RATE) * 10);
    frames.resize(reader.Read(frames));
    return frames;
}

// The left channel through a second-order filter: a high pass, or a low pass.
std::vector<double> Filtered(const std::vector<double>& samples, double frequency, bool isHighPass)
{
    const double omega = 2 * std::numbers::pi * frequency / SAMPLE_RATE;
    // Dividing by the square root of 2 sets a quality of 0.707, the flattest response without a
    // bump at the corner.
    const double alpha = std::sin(omega) / std::numbers::sqrt2;
    const double a0 = 1 + alpha;
    const double side = (isHighPass ? 1 + std::cos(omega) : 1 - std::cos(omega)) / 2 / a0;
    // The outer weights are equal and the middle one is twice as large, negative for a high pass.
    // A constant input then gives side - 2 * side + side = 0 there, while the low pass lets it
    // through at full strength.
    const double middle = (isHighPass ? -2 : 2) * side;
    const double a1 = -2 * std::cos(omega) / a0;
    const double a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::vector<double> out;
    for (const double x : samples) {
        const double y = side * x + middle * x1 + side * x2 - a1 * y1 - a2 * y2;
        x2 = std::exchange(x1, x);
        y2 = std::exchange(y1, y);
        out.push_back(y);
    }
    return out;
}

std::vector<double> Left(const std::vector<SoundFrame>& frames)
{
    std::vector<double> left;
    for (const SoundFrame frame : frames)
        left.push_back(frame.x);
    return left;
}

double Power(const std::vector<double>& samples)
{
    double power = 0;
    for (const double sample : samples)
        power += sample * sample;
    return power;
}

double ShareAbove(const std::vector<SoundFrame>& frames, double frequency)
{
    // A ratio of powers, so clips of different levels can be compared. Silence gives 0 / 0, a NaN
    // that fails whichever bound it is held to.
    return Power(Filtered(Left(frames), frequency, true)) / Power(Left(frames));
}

// The pitch of the voice: the shortest period at which what is left of it under 300 Hz nearly repeats.
double Pitch(const std::vector<SoundFrame>& frames)
{
    std::vector<double> low = Left(frames);
    for (int stage = 0; stage < 4; ++stage)
        low = Filtered(low, 300, false);
    const size_t shortest = SAMPLE_RATE / 600;
    const size_t longest = SAMPLE_RATE / 60;
    std::vector<double> match(longest + 1, 0);
    for (size_t lag = shortest; lag <= longest; ++lag) {
        // Written as a sum because low.size() - lag would wrap around for a clip shorter than the
        // lag.
        for (size_t index = 0; index + lag < low.size(); ++index)
            match[lag] += low[index] * low[index + lag];
    }
    const double best = *std::ranges::max_element(match);
    // At 48000 samples a second, a sound of 200 Hz repeats at 240 samples and nearly as well at
    // 480 and 720, so the strongest match may lie an octave or more too low. The first peak that
    // reaches 85% of the best is taken instead. The ends of the range are left out, since a peak
    // needs both neighbours.
    for (size_t lag = shortest + 1; lag < longest; ++lag) {
        if (match[lag] >= 0.85 * best && match[lag] >= match[lag - 1] && match[lag] >= match[lag + 1])
            return static_cast<double>(SAMPLE_RATE) / static_cast<double>(lag);
    }
    return 0;
}

class SoundStepTest : public PackTest {
protected:
    SoundBank Bank(const std::string& name) const
    {
        // Pack must have succeeded before this. A failed read is recorded and an empty bank
        // returned, as ASSERT cannot be used in a function that returns a value.
        auto bank = SoundBank::Read(m_Out / "shipped" / SoundBank::RelativeFolder() / (name + SoundBank::EXTENSION));
        EXPECT_TRUE(bank) << name;
        return bank ? *bank : SoundBank();
    }
};

TEST_F(SoundStepTest, EachClipIsMasteredToItsLoudnessWithRoomForItsPeaks)
{
    Author("sound/banks/SB_Mix.json", R"({"music": ["Tune"], "effects": ["Snap", "Drone"]})");
    Author("sound/music/Tune.abc", "X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nV:1\n%%MIDI program 56\nc e g c' |\n"
                                   "V:2\n%%MIDI program 32\nC,2 G,,2 |\n");
    // A crack far above its ringing: only a limiter keeps it under the ceiling at this loudness.
    Author("sound/effects/Snap.json", R"({"level": -12, "layers": [
        {"wave": "Noise", "length": 0.004, "attack": 0, "release": 0},
        {"length": 0.8, "pitch": [440], "volume": [0.02], "decay": 0.4}]})");
    Author("sound/effects/Drone.json", R"({"loop": 2, "level": -30, "layers": [{"length": 2.2, "pitch": [110]}]})");
    ASSERT_TRUE(Pack()) << m_Report;

    const SoundBank bank = Bank("SB_Mix");
    // A loop is judged over its whole length, a one-shot at its loudest moment. The score states
    // no level, so -16 is the packer's own figure for music, and its clip carries the prefix M_.
    const struct {
        std::string clip;
        bool isLoop;
        double loudness;
    } cases[] = {{"M_Tune", true, -16}, {"Snap", false, -12}, {"Drone", true, -30}};
    for (const auto& [clip, isLoop, loudness] : cases) {
        ASSERT_TRUE(bank.clips.contains(clip)) << clip;
        // Measured from the decoded clip, so what the encoding does to level and peaks is
        // included. The figure in the report has to round to the same tenth.
        const Loudness heard = MeasureLoudness(Decode(bank.clips.find(clip)->second), isLoop);
        EXPECT_NEAR(isLoop ? heard.integrated : heard.loudest, loudness, 0.5) << clip;
        EXPECT_LE(heard.truePeak, -1) << clip;
        EXPECT_THAT(m_Report, HasSubstr(fmt::format("sound/banks/SB_Mix.json: {} {:.1f} LUFS {}", clip,
                                                    isLoop ? heard.integrated : heard.loudest,
                                                    isLoop ? "over its loop" : "at its loudest")));
    }

    // Packed again, only the sound that was made anew is reported, so that a warning is not lost among the rest.
    Author("sound/effects/Snap.json", R"({"level": -14, "layers": [{"length": 0.8, "pitch": [440], "decay": 0.4}]})");
    ASSERT_TRUE(Pack()) << m_Report;
    // The text stops at -1 so that a measured -13.9 passes as well as -14.2. The check after it
    // needs m_Report to hold the last pack alone, as the first one named all three clips.
    EXPECT_THAT(m_Report, HasSubstr("SB_Mix.json: Snap -1"));
    EXPECT_THAT(m_Report,
                testing::Not(testing::AnyOf(HasSubstr("SB_Mix.json: M_Tune"), HasSubstr("SB_Mix.json: Drone"))));
}

TEST_F(SoundStepTest, AVoiceSaysItsSoundsInTheVoiceOfItsSpeaker)
{
    Author("sound/banks/SB_Voices.json", R"({"voices": [
        {"name": "Low", "hums": "talk", "pitch": 0.6, "speaker": "en+m3"},
        {"name": "High", "hums": "talk", "pitch": 1.2, "speaker": "en+f3"}]})");
    Author("sound/voices/talk/Surprised.json", R"({"level": -16, "speech": [{"say": "oh?"}]})");
    ASSERT_TRUE(Pack()) << m_Report;

    const SoundBank bank = Bank("SB_Voices");
    const auto low = Decode(bank.clips.at("VO_Low_Surprised"));
    const auto high = Decode(bank.clips.at("VO_High_Surprised"));
    for (const auto& voice : {low, high}) {
        EXPECT_NEAR(MeasureLoudness(voice, false).loudest, -16, 0.5);
        // A voice breathes and hisses: a hum through a filter has nothing up there.
        EXPECT_GT(ShareAbove(voice, 4000), 0.002);
    }
    // The authored pitches are a factor of 2 apart, 1.2 to 0.6; asking for 1.3 leaves room for the
    // speakers' own heights.
    EXPECT_LT(Pitch(low) * 1.3, Pitch(high));
}

TEST(SynthTest, AFigureComesBackThroughALoopAtGapsThatNeverSettle)
{
    const SynthLayer click{.length = 0.02f, .pitch = {2000}, .decay = 0.003f, .every = {1, 3}, .vary = {0.1f, 0.2f}};
    const Signal signal = Synthesize({.loop = 40, .layers = {click}}, {});

    float peak = 0;
    for (const SoundFrame frame : signal.frames())
        peak = std::max(peak, std::abs(frame.x));
    std::vector<double> onsets;
    for (size_t index = 0; index < signal.frames().size(); ++index) {
        const double time = static_cast<double>(index) / SAMPLE_RATE;
        // A click has many samples above a fifth of the peak, so a new onset must come more than
        // 0.5 s after the last. That is long against the click's 0.02 s and short against the
        // least gap of 1 s.
        if (std::abs(signal.frames()[index].x) > peak / 5 && (onsets.empty() || time - onsets.back() > 0.5))
            onsets.push_back(time);
    }
    // A click at the start and then at the widest gap of 3 s falls at 0, 3 and so on to 39, which
    // makes 14 in a loop of 40 s.
    ASSERT_GE(onsets.size(), 14U);
    std::vector<double> gaps;
    for (size_t index = 1; index < onsets.size(); ++index)
        gaps.push_back(onsets[index] - onsets[index - 1]);
    EXPECT_GE(*std::ranges::min_element(gaps), 0.99);
    EXPECT_LE(*std::ranges::max_element(gaps), 3.01);
    EXPECT_GT(*std::ranges::max_element(gaps) - *std::ranges::min_element(gaps), 0.8);

    // Gaps need a loop to fill and their smaller bound first: one recipe has no loop, and the
    // other's gaps run from 3 to 1.
    for (const SynthRecipe& wrong :
         {SynthRecipe{.layers = {click}}, SynthRecipe{.loop = 10, .layers = {SynthLayer{.every = {3, 1}}}}})
        EXPECT_THROW(Synthesize(wrong, {}), PackError);
}

// The folds of a throat shape its sound: pressed ones are brighter than open or slowly closing ones, breath hisses, and
// jitter and shimmer unsettle each period and its strength, the same way on every run.
TEST(SynthTest, AThroatSoundsAsItsFoldsAreSet)
{
    constexpr float PITCH = 100;
    // Sets wave, pitch and length itself, so a caller names just the setting under test. The auto
    // return type copies the frames out of the Signal, which is gone after the statement.
    const auto sing = [](SynthLayer throat) {
        throat.wave = SynthWave::Glottal;
        throat.pitch = {PITCH};
        throat.length = 0.5f;
        return Synthesize({.layers = {throat}}, {}).frames();
    };
    // Where each period's pulse is at its lowest, as the folds shut, away from the note's ends.
    const auto closings = [](const std::vector<SoundFrame>& frames) {
        const size_t margin = Signal::FramesIn(0.05);
        float deepest = 0;
        for (const SoundFrame frame : frames)
            deepest = std::min(deepest, frame.x);
        std::vector<std::pair<size_t, float>> found;
        bool isBelow = false;
        for (size_t index = margin; index + margin < frames.size(); ++index) {
            // A pulse counts once the wave falls below half of the deepest value: below -0.4 if
            // that is -0.8. The crossing adds an entry, and deeper samples replace it until the
            // wave climbs out, so found.back() exists wherever it is read.
            const bool wasBelow = std::exchange(isBelow, frames[index].x < deepest / 2);
            if (isBelow && !wasBelow)
                found.emplace_back(index, frames[index].x);
            if (isBelow && frames[index].x < found.back().second)
                found.back() = {index, frames[index].x};
        }
        return found;
    };
    // The largest share by which the periods, and the pulses' depths, stray from their mean.
    const auto spread = [&](const std::vector<SoundFrame>& frames) {
        const auto found = closings(frames);
        std::vector<double> periods, depths;
        // A period needs two closings, hence the start at 1. The minmax below needs at least one
        // value; at 100 Hz the 0.4 s between the margins hold about 40 closings.
        for (size_t index = 1; index < found.size(); ++index) {
            periods.push_back(static_cast<double>(found[index].first - found[index - 1].first));
            depths.push_back(found[index].second);
        }
        const auto stray = [](const std::vector<double>& values) {
            const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
            const auto [low, high] = std::ranges::minmax(values);
            // The mean is taken without its sign because the depths are negative. Periods of 470,
            // 480 and 490 samples stray by 10 / 480, about 0.021.
            return std::max(high - mean, mean - low) / std::abs(mean);
        };
        return std::pair{stray(periods), stray(depths)};
    };

    const auto plain = sing({});
    const double bright = ShareAbove(plain, 1500);
    EXPECT_LT(ShareAbove(sing({.open = 0.9f}), 1500), bright * 0.7) << "open wider, it is softer";
    EXPECT_LT(ShareAbove(sing({.closing = 0.05f}), 1500), bright * 0.5)
        << "closing slowly, it loses its upper harmonics";
    EXPECT_GT(ShareAbove(sing({.breath = 0.3f}), 5000), ShareAbove(plain, 5000) * 3) << "breath hisses";
    EXPECT_THROW(sing({.open = 1}), PackError);

    const auto [steadyPeriods, steadyDepths] = spread(plain);
    // Closings fall on whole samples, so even a steady note strays a little: at 48000 samples a
    // second a period is 480 of them, and one is 0.2% of that.
    EXPECT_LT(steadyPeriods, 0.005);
    EXPECT_LT(steadyDepths, 0.02);
    const SynthLayer unsteady{.jitter = 0.03f, .shimmer = 0.1f};
    const auto [periods, depths] = spread(sing(unsteady));
    // The largest stray depends on the values drawn, so it is held to a range around the jitter of
    // 3% and not to one figure.
    EXPECT_GT(periods, 0.015);
    EXPECT_LT(periods, 0.04);
    EXPECT_GT(depths, 0.05);
    EXPECT_TRUE(sing(unsteady) == sing(unsteady)) << "the same on every run";
}

// The game's own sounds, as authored.
TEST(SoundContentTest, MusicsLastTwoMinutesAndAmbiencesRepeatNothingSooner)
{
    const Path sound = Path(VELMORA_ASSETS) / "sound";
    // Counted so that empty folders cannot pass with nothing checked.
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sound / "music")) {
        EXPECT_GE(ScoreSeconds(*Files::Read(entry.path())), 120) << entry.path();
        ++count;
    }
    for (const auto& entry : std::filesystem::directory_iterator(sound / "ambiences")) {
        const auto recipe = ParseSource<SynthRecipe>(*Files::Read(entry.path()));
        EXPECT_GE(recipe.loop, 60) << entry.path();
        // A short sound heard at fixed times would mark the loop's length.
        for (const SynthLayer& layer : recipe.layers)
            EXPECT_TRUE(layer.length >= recipe.loop || layer.every != Vec2(0, 0)) << entry.path();
        ++count;
    }
    EXPECT_GE(count, 8U);
}

TEST(SoundContentTest, ThePhoneIsPickedUpAsLoudlyAsItRang)
{
    const Path effects = Path(VELMORA_ASSETS) / "sound/effects";
    const auto loudest = [&](const char* name) {
        Signal signal = Synthesize(ParseSource<SynthRecipe>(*Files::Read(effects / name)), {});
        const Loudness loudness = signal.Encode().loudness;
        return loudness.loudest;
    };
    EXPECT_NEAR(loudest("Phone_Pickup.json"), loudest("Phone_Ring.json"), 3);
}

// How far a clip's first and last samples, and the steps between the samples of its last 2 ms, stand from rest.
float RoughestEnd(const std::vector<SoundFrame>& frames)
{
    // Far above the 0.003 allowed, so an empty clip fails.
    if (frames.empty())
        return 1;
    float roughest = std::max(std::abs(frames.front().x), std::abs(frames.back().x));
    // Starts 2 ms before the end but no earlier than index 1, so that frames[index - 1] exists; a
    // clip of one frame skips the loop.
    for (size_t index = frames.size() - std::min(frames.size() - 1, Signal::FramesIn(0.002)); index < frames.size();
         ++index)
        roughest = std::max(roughest, std::abs(frames[index].x - frames[index - 1].x));
    return roughest;
}

struct GameVoices {
    std::vector<VoiceSource> voices;

    RECORD(voices)
};

// A sound cut off while it still rings reaches its end at rest, and so does each of the game's voices, none of which
// stops with a tick. Tomas, a young man, speaks well above the buzz of a low synthesiser.
TEST(SoundContentTest, EverySoundThatEndsComesToRestAndEachVoiceHasItsOwnPitch)
{
    constexpr float AT_REST = 0.003f;
    // With attack and release at 0 the layer asks for no fade of its own, so its end comes to rest
    // only through what Synthesize or Encode does to it.
    const SynthLayer cut{.length = 0.3f, .pitch = {440}, .attack = 0, .release = 0};
    Signal abrupt = Synthesize({.level = -12, .layers = {cut}}, {});
    EXPECT_LT(RoughestEnd(Decode(abrupt.Encode().ogg)), AT_REST) << "a tone cut at its loudest";

    const Path sound = Path(VELMORA_ASSETS) / "sound";
    const auto bank = FromJson<GameVoices>(*Files::Read(sound / "banks/SB_Common.json"), JsonRules::Lenient);
    ASSERT_TRUE(bank);
    std::map<std::string, double> pitches;
    for (const VoiceSource& voice : bank->voices) {
        for (const auto& entry : std::filesystem::directory_iterator(sound / "voices" / voice.hums)) {
            const std::string clip = fmt::format("VO_{}_{}", voice.name, entry.path().stem().string());
            Signal signal = Synthesize(ParseSource<SynthRecipe>(*Files::Read(entry.path())), voice);
            const std::vector<SoundFrame> frames = Decode(signal.Encode().ogg);
            EXPECT_LT(RoughestEnd(frames), AT_REST) << clip;
            if (entry.path().stem() == "Unhappy")
                pitches[voice.name] = Pitch(frames);
        }
    }
    // A voice without a measured pitch reads as 0 here, since operator[] adds it, and fails its
    // lower bound. The bounds build on one another: above 105, then above 126, then above about
    // 139.
    EXPECT_GT(pitches["Tomas"], 105) << "not a low buzz";
    EXPECT_LT(pitches["Tomas"], 160);
    EXPECT_GT(pitches["Maren"], pitches["Tomas"] * 1.2);
    EXPECT_GT(pitches["Ines"], pitches["Maren"] * 1.1);
}

} // namespace
} // namespace Velmora

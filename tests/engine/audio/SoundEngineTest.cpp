/*
 * Checks the sound engine by ear: sounds are started through bank events, sources or the mixer,
 * and Listen measures the level, peak, jumps and brightness of the stretch that follows. Listening
 * moves the mix on, so the lengths in a test form a timeline, and an added or changed call shifts
 * those after it. The engine is static state, which the fixture sets up before each test and takes
 * down afterwards.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundOutput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Listening.h"
#include "tools/pack/sound/Score.h"
#include "tools/pack/sound/Synth.h"

#include <numbers>
#include <thread>

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// With no attack or release the tone keeps its level up to the seam. For a seam without a click,
// pitch times seconds has to be whole, as in 200 * 0.25 = 50 periods.
std::string Tone(float pitch, float seconds)
{
    const SynthLayer layer{.length = seconds, .pitch = {pitch}, .attack = 0, .release = 0};
    return Synthesize({.loop = seconds, .layers = {layer}}, {}).Encode().ogg;
}

class SoundEngineTest : public EngineTest {
protected:
    SoundEngineTest()
    {
        SoundEngine::Initialize();
        // Install writes to the second folder only, so each bank that loads also shows that the
        // search goes on past the first.
        EXPECT_TRUE(SoundEngine::AddBankFolder(m_DataFolder.path() / "first"));
        EXPECT_TRUE(SoundEngine::AddBankFolder(m_DataFolder.path() / "second"));
    }
    ~SoundEngineTest() override { SoundEngine::Terminate(); }

    void Install(std::string_view bytes) { ASSERT_TRUE(Files::Write(m_DataFolder.path() / "second/SB.bnk", bytes)); }

    // The tests wait in step with the last number of the music events: 0.1 seconds after Low or
    // High, and 0.21 after Hush.
    void LoadTones()
    {
        using enum SoundAction;
        Install(SoundBank{.events = {{"Beep", Play, SoundBus::Effects, "high"},
                                     {"Low", Switch, SoundBus::Music, "low", 0.1f},
                                     {"High", Switch, SoundBus::Music, "high", 0.1f},
                                     {"Hush", Stop, SoundBus::Music, "", 0.2f}},
                          .clips = {{"low", Tone(200, 0.25f)}, {"high", Tone(2000, 0.25f)}}}
                    .ToBytes());
        ASSERT_TRUE(SoundEngine::LoadBank("SB"));
    }

    static void Post(const std::string& event)
    {
        SoundEngine::PostEvent(event);
        SoundEngine::RenderAudio();
    }
};

TEST_F(SoundEngineTest, AOneShotEndsAndWaitsOutASuspension)
{
    LoadTones();
    Post("Beep");
    SoundEngine::Suspend();
    // Four times the length of the clip passes in silence, yet the beep is heard after waking, so
    // its position stood still.
    EXPECT_LT(Listen(1).level, Heard::SILENT);
    SoundEngine::WakeUp();
    EXPECT_GT(Listen(0.25f).level, Heard::AUDIBLE);
    EXPECT_LT(Listen(0.1f).level, Heard::SILENT);
}

TEST_F(SoundEngineTest, MusicLoopsWithoutAClickIsNotDoubledAndGivesWayToTheNext)
{
    LoadTones();
    Post("Low");
    Listen(0.1f);
    // The clip lasts 0.25 seconds, so this stretch crosses its seam at least twice, and a click
    // there would show as a large jump.
    const Heard low = Listen(0.6f);
    EXPECT_LT(low.largestJump, low.peak / 10);

    Post("Low");
    // A second copy on top of the first would change the level by far more than this twentieth.
    EXPECT_NEAR(Listen(0.6f).level, low.level, low.level / 20);

    Post("High");
    Listen(0.1f);
    const Heard high = Listen(0.2f);
    // Brightness follows the pitch, and 2000 / 200 is 10. Remains of the low tone would pull the
    // ratio down.
    EXPECT_NEAR(high.brightness / low.brightness, 10, 0.5);

    Post("Hush");
    const float fading = Listen(0.21f).level;
    // The lower bound rules out a sudden cut, the upper one music that plays on at full level.
    EXPECT_TRUE(fading > Heard::AUDIBLE && fading < high.level * 0.7f);
    EXPECT_LT(Listen(0.1f).level, Heard::SILENT);
}

TEST_F(SoundEngineTest, AFloodOfEffectsNeverPushesTheMusicOut)
{
    LoadTones();
    Post("Low");
    for (int count = 0; count < 100; ++count)
        Post("Beep");
    EXPECT_LE(Listen(0.3f).peak, 1);
    // The beeps last 0.25 seconds and are over by now, so what is still heard is the music.
    EXPECT_GT(Listen(0.1f).level, Heard::AUDIBLE);
}

TEST_F(SoundEngineTest, SoundsThatAddUpPastFullScaleAreTurnedDownAndNotClipped)
{
    Signal tone;
    for (size_t frame = 0; frame < Signal::FramesIn(0.5); ++frame)
        tone.Add(frame, SoundFrame(0.85f * std::sin(2 * std::numbers::pi_v<float> * 200 * frame / SAMPLE_RATE)));
    const auto clip = std::make_shared<std::string>(tone.Encode().ogg);
    // Three copies in step add up to 3 * 0.85 = 2.55, far beyond the full scale of 1.
    for (int count = 0; count < 3; ++count)
        SoundEngine::mixer().Play({.clip = clip});
    const Heard heard = Listen(0.4f);
    EXPECT_EQ(heard.clipped, 0U);
    EXPECT_GT(heard.peak, 0.8f);
    EXPECT_LT(heard.peak, 0.85f) << "room is left for the peaks between the samples";
    // A sudden change of gain would show here as a jump.
    EXPECT_LT(heard.largestJump, heard.peak / 10);
}

// Ducking follows whoever speaks, however softly: the music and the ambience ease back and return along a smooth
// curve, without a step, under a voice long enough for that, and stay as they are under a short one.
TEST_F(SoundEngineTest, TheMusicStepsBackSmoothlyUnderAVoiceLongEnoughForIt)
{
    constexpr float STEP_SECONDS = 0.01f; // two periods of the tone
    constexpr size_t STEPS_IN_50_MS = 5;
    const auto tone = std::make_shared<std::string>(Tone(200, 1));
    // So soft, at a thousandth of full scale, that it adds next to nothing to the measured level.
    // A change in that level is then the ducking itself.
    const auto whisper = [](double seconds) {
        Signal signal;
        for (size_t frame = 0; frame < Signal::FramesIn(seconds); ++frame)
            signal.Add(frame,
                       SoundFrame(0.001f * std::sin(2 * std::numbers::pi_v<float> * 3000 * frame / SAMPLE_RATE)));
        return std::make_shared<std::string>(signal.Encode().ogg);
    };
    Mixer& mixer = SoundEngine::mixer();
    mixer.Play({.clip = tone, .bus = SoundBus::Music, .loop = true});
    mixer.Play({.clip = tone, .bus = SoundBus::Ambience, .loop = true});
    // The level without a voice is the reference, so undisturbed music reads as 0 decibels.
    const float alone = Listen(0.5f).level;
    // The music's gain in decibels, every 10 ms for that long.
    const auto gains = [&](float seconds) {
        std::vector<double> decibels;
        for (float time = 0; time < seconds; time += STEP_SECONDS)
            decibels.push_back(20 * std::log10(Listen(STEP_SECONDS).level / alone));
        return decibels;
    };

    // This voice lasts 0.5 seconds and is followed by another second of listening, so a late
    // reaction would be caught too.
    mixer.Play({.clip = whisper(0.5), .bus = SoundBus::Voices});
    const auto [quietest, loudest] = std::ranges::minmax(gains(1.5f));
    EXPECT_GT(quietest, -0.2) << "a short hum is heard over the music as it is";
    EXPECT_LT(loudest, 0.2);

    mixer.Play({.clip = whisper(1.5), .bus = SoundBus::Voices});
    // Index n is read n * 10 ms after the voice starts: 30 is 0.3 seconds in, 140 shortly before
    // the voice ends at 1.5 seconds, and 160 and 215 lie after it.
    const std::vector<double> curve = gains(2.5f);
    // Compares readings 50 ms apart. The whole drop of about 9 decibels in one go would exceed the
    // limit of 4.
    for (size_t index = STEPS_IN_50_MS; index < curve.size(); ++index)
        ASSERT_LT(std::abs(curve[index] - curve[index - STEPS_IN_50_MS]), 4) << "a step at " << index * STEP_SECONDS;
    EXPECT_GT(curve[5], -4) << "it eases down";
    // About 0.35 of the level without a voice.
    EXPECT_NEAR(curve[30], -9.1, 0.3);
    EXPECT_NEAR(curve[140], -9.1, 0.3) << "it stays down while the voice lasts";
    EXPECT_LT(curve[160], -4) << "and eases back";
    EXPECT_GT(curve[215], -0.2);
}

TEST_F(SoundEngineTest, ABankStaysUntilItsLastUnloadAndItsMusicPlaysOn)
{
    LoadTones();
    // The name with its extension means the same bank, so this counts as a second load and takes a
    // second unload to undo.
    ASSERT_TRUE(SoundEngine::LoadBank("SB.bnk"));
    Post("Low");
    for (const bool stays : {true, false}) {
        SoundEngine::UnloadBank("SB");
        SoundEngine::UnloadQueuedBanks();
        EXPECT_EQ(SoundEngine::IsBankLoaded("SB"), stays);
    }
    // The clip lasts 0.25 seconds, so music heard over half a second is still looping with its
    // bank gone. A new event of that bank only logs a warning.
    EXPECT_GT(Listen(0.5f).level, Heard::AUDIBLE);
    Post("Beep");
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre(HasSubstr("Beep")));
}

TEST_F(SoundEngineTest, DamagedBanksAreRefusedAndDamagedClipsAreSilent)
{
    SoundBank bank{.events = {{"Loop", SoundAction::Loop, SoundBus::Music, "clip"}}};
    // The second bank is well formed, but its event names a clip that it does not contain.
    for (const std::string& bytes : {std::string("junk"), bank.ToBytes()}) {
        Install(bytes);
        EXPECT_FALSE(SoundEngine::LoadBank("SB"));
    }
    bank.clips["clip"] = "junk";
    Install(bank.ToBytes());
    // The path leads to the very file just installed, so it is the name that is refused, not a
    // missing file.
    EXPECT_FALSE(SoundEngine::LoadBank("../second/SB"));
    ASSERT_TRUE(SoundEngine::LoadBank("SB"));
    Post("Loop");
    EXPECT_LT(Listen(0.1f).level, Heard::SILENT);
}

TEST_F(SoundEngineTest, AnAudioSourcePausesResumesAndEndsWithItsObject)
{
    auto& source = Spawn<AudioSource>();
    source.clip = std::make_shared<std::string>(Tone(440, 0.25f));
    source.Play();
    // Plays 0.2 of 0.25 seconds. The remaining 0.05 fit into the 0.06 after the pause; a restart
    // would sound for another 0.19 and be heard in the last check.
    Listen(0.2f);
    source.Pause();
    EXPECT_LT(Listen(0.2f).level, Heard::SILENT);
    source.Play();
    EXPECT_GT(Listen(0.06f).level, Heard::AUDIBLE);
    EXPECT_LT(Listen(0.1f).level, Heard::SILENT) << "it began again instead of going on";

    source.loop = true;
    source.Play();
    Listen(0.3f);
    source.object().Destroy();
    // Not measured, to leave the sound a moment to end after its object is destroyed.
    Listen(0.02f);
    EXPECT_LT(Listen(0.1f).level, Heard::SILENT);
}

TEST_F(SoundEngineTest, TheDeviceKeepsPullingTheMixWithNoFrameRunning)
{
    // The 0 keeps a driver that is already set in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0); // a device that plays in real time, to nobody
    LoadTones();
    const auto output = SoundOutput::OpenDevice(SoundEngine::mixer());
    ASSERT_TRUE(output);
    Post("Beep");
    ASSERT_TRUE(SoundEngine::mixer().IsPlaying("high"));
    // Waits at most 1000 * 10 ms for a clip of 0.25 seconds. Listen is not called here, so the
    // clip can end only because the device pulls the mix.
    for (int wait = 0; wait < 1000 && SoundEngine::mixer().IsPlaying("high"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(SoundEngine::mixer().IsPlaying("high"));
}

TEST_F(SoundEngineTest, AScoreLastsItsBarsAndItsTailRingsIntoItsStart)
{
    // Half a second of rest, then a note up to the bar line.
    Signal loop = PerformScore("X:1\nM:2/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 49\nz C |\n");
    SoundEngine::mixer().Play({.clip = std::make_shared<std::string>(loop.Encode().ogg)});
    // The score opens with a rest, so what sounds here is the end of the note, carried over the
    // bar line to the start.
    EXPECT_GT(Listen(0.1f).level, Heard::AUDIBLE);
    Listen(0.89f);
    // Two beats at 120 a minute last 1 second, and 0.1 + 0.89 leaves its final hundredth. The clip
    // is not looped, so silence follows.
    EXPECT_GT(Listen(0.01f).level, Heard::AUDIBLE);
    EXPECT_LT(Listen(0.01f).level, Heard::SILENT);
}

} // namespace
} // namespace Velmora

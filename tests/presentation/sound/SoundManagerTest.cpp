/*
 * Plays the game's sounds through SoundManager and judges them in two ways: by the events posted
 * to the sound engine, and by measuring the mix that comes out. The fixture records event names in
 * m_Posted, and TakePosted empties that list between checks. Listening goes through After, which
 * runs the frames that start the events first, while the ducking test renders the mixer buffer by
 * buffer to compare runs sample by sample. The sound manager and the mixer are shared, so tests
 * stop or reset what is playing before they measure something new.
 */
#include "presentation/sound/SoundManager.h"
#include "content/LoadManager.h"
#include "engine/Engine.h"
#include "engine/device/Preferences.h"
#include "presentation/sound/SoundEngineInitializer.h"
#include "presentation/stage/CharacterData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Listening.h"
#include "tools/pack/sound/Loudness.h"
#include "tools/pack/sound/Signal.h"

#include <fmt/core.h>

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// With the game's own banks.
class SoundManagerTest : public EngineTest {
protected:
    SoundManagerTest()
    {
        Spawn<SoundEngineInitializer>();
        SoundEngine::onEventPosted() += [this](const std::string& event) { m_Posted.push_back(event); };
        RunFrames();
    }
    // The handler captures this fixture, so it must be gone before the fixture is, or a later
    // event would call into a destroyed object.
    ~SoundManagerTest() override { SoundEngine::onEventPosted().Clear(); }

    // The exchange leaves an empty list behind, so the next check sees only the events posted
    // after this one.
    std::vector<std::string> TakePosted() { return std::exchange(m_Posted, {}); }

    // The mix once this frame's events have begun and that many seconds have passed.
    Heard After(float seconds)
    {
        RunFrames();
        // This stretch is thrown away; only the second that follows is measured.
        Listen(seconds);
        return Listen(1);
    }

    // Registers a character under its asset name, which may differ from the name that its voice
    // events use.
    static void LoadCharacter(const std::string& name, const std::string& voiceName)
    {
        const auto character = std::make_shared<CharacterData>();
        character->voiceName = voiceName;
        LoadManager::Instance().SetAsset(name, character);
    }

    SoundManager& m_Sound = SoundManager::Instance();
    std::vector<std::string> m_Posted;
};

TEST_F(SoundManagerTest, EveryNamedSoundIsHeardAndNoneClips)
{
    ASSERT_TRUE(m_Sound.initialized());
    const auto expectHeard = [&] {
        RunFrames();
        const Heard heard = Listen(1);
        // Every clip peaks under -1 dBFS, the ceiling that the packer holds it to.
        EXPECT_TRUE(heard.level > Heard::AUDIBLE && heard.peak < 0.891f && heard.clipped == 0) << m_Posted.back();
        // Silences what is left of this sound, so that the next one is measured alone.
        SoundEngine::mixer().Reset();
    };
    using S = SoundManager;
    for (const auto play : {&S::PlayChoiceValidation, &S::PlayAffinityChoiceValidation, &S::PlayAffinityCheckValidation,
                            &S::PlayUiValidation, &S::PlayUiBack, &S::PlayPhoneRing, &S::PlayPhonePickup,
                            &S::PlayHeartBeat, &S::PlayMainTheme, &S::PlayMusicChill, &S::PlayMusicMystery}) {
        (m_Sound.*play)();
        expectHeard();
    }
    // The harbour music and the voices are played only once these banks are loaded.
    m_Sound.LoadFirstSessionSoundbanks();
    m_Sound.PlayMusic("Play_M_Harbour");
    expectHeard();

    using enum ReactionType;
    LoadCharacter("Hero", "Ines");
    LoadCharacter("Pet", "Cat");
    for (const ReactionType reaction : {Happy, Unhappy, Surprised, Laugh, Sad, Exasperated}) {
        for (const char* name : {"Hero", "Pet"}) {
            m_Sound.PlayVoice(name, reaction);
            expectHeard();
        }
    }
    EXPECT_THAT(TakeLog(Log::Level::Warning), IsEmpty());
}

// The mix as the sound device pulls it, a buffer at a time, with no device.
std::vector<SoundFrame> Render(float seconds)
{
    constexpr size_t DEVICE_BUFFER = 512;
    std::vector<SoundFrame> frames(static_cast<size_t>(seconds * SAMPLE_RATE));
    // The last buffer is cut to what is left: 1200 frames are pulled as 512, 512 and 176.
    for (size_t start = 0; start < frames.size(); start += DEVICE_BUFFER)
        SoundEngine::mixer().Mix(std::span(frames).subspan(start, std::min(DEVICE_BUFFER, frames.size() - start)));
    return frames;
}

// The mean of the squared samples, both channels added together. The frames must not be empty,
// because the sum is divided by their number.
double Power(std::span<const SoundFrame> frames)
{
    double power = 0;
    for (const SoundFrame frame : frames)
        power += frame.x * frame.x + frame.y * frame.y;
    return power / static_cast<double>(frames.size());
}

// Every voice over the music, as the sound device pulls the mix: a short one leaves the music as it is, a long one
// makes it step back and return smoothly, and the sum keeps its true peak under -1 dBTP.
TEST_F(SoundManagerTest, TheMusicDucksUnderAVoiceAndTheMixKeepsItsPeaks)
{
    constexpr float LEAD_SECONDS = 2; // the music has faded in
    constexpr float HEARD_SECONDS = 3;
    constexpr double WINDOW_SECONDS = 0.01;
    using enum ReactionType;
    for (const std::string& voice : {"Ines", "Tomas", "Maren", "Cat"})
        LoadCharacter(voice, voice);
    m_Sound.LoadFirstSessionSoundbanks();
    // The music's gain in decibels, every 10 ms from the voice's start: the mix with the voice, less the voice
    // alone, against the music alone.
    const auto musicGain = [&](const std::string& voice, ReactionType reaction) {
        // Each run starts from a reset mixer and goes through the same frames and render lengths,
        // with or without the voice. That keeps the three recordings aligned, so that one can be
        // subtracted from another sample by sample.
        const auto play = [&](bool withMusic, bool withVoice) {
            SoundEngine::mixer().Reset();
            if (withMusic)
                m_Sound.PlayMusic("Play_M_Harbour");
            RunFrames();
            Render(LEAD_SECONDS);
            if (withVoice)
                m_Sound.PlayVoice(voice, reaction);
            RunFrames();
            return Render(HEARD_SECONDS);
        };
        const std::vector<SoundFrame> music = play(true, false);
        const std::vector<SoundFrame> voiceAlone = play(false, true);
        std::vector<SoundFrame> both = play(true, true);
        // Taking the voice away leaves the music as it sounded under the voice.
        for (size_t index = 0; index < both.size(); ++index)
            both[index] -= voiceAlone[index];
        std::vector<double> gains;
        const size_t window = Signal::FramesIn(WINDOW_SECONDS);
        // Only whole windows are compared; a shorter rest at the end is dropped.
        for (size_t start = 0; start + window <= music.size(); start += window) {
            const double alone = Power(std::span(music).subspan(start, window));
            // Power ratios take a factor of 10: 0 dB means that the music is unchanged, and a
            // tenth of its power is -10 dB.
            gains.push_back(10 * std::log10(Power(std::span(both).subspan(start, window)) / alone));
        }
        return gains;
    };
    // For a range, minmax returns copies of the values, so it can take the temporary vector
    // directly.
    const auto [quietest, loudest] = std::ranges::minmax(musicGain("Tomas", Happy));
    EXPECT_GT(quietest, -0.5) << "a short hum is heard over the music as it is";
    EXPECT_LT(loudest, 0.5);
    // A long sigh: the music eases down and back without a step larger than 4 dB in 50 ms.
    constexpr size_t STEPS_IN_50_MS = 5;
    // The gains are kept in a variable because min_element returns iterators into them.
    const std::vector<double> sigh = musicGain("Maren", Sad);
    // At -8.5 dB the music has about a seventh of its power left.
    EXPECT_LT(*std::ranges::min_element(sigh), -8.5);
    // Starts at 5 so that there is a window 50 ms earlier to compare with.
    for (size_t index = STEPS_IN_50_MS; index < sigh.size(); ++index)
        EXPECT_LT(std::abs(sigh[index] - sigh[index - STEPS_IN_50_MS]), 4) << index * WINDOW_SECONDS << " s in";
    // The last 50 windows are the last half second of the three.
    EXPECT_GT(*std::min_element(sigh.end() - 50, sigh.end()), -0.5) << "it has come back";

    SoundEngine::mixer().Reset();
    m_Sound.PlayMusic("Play_M_Harbour");
    RunFrames();
    Render(LEAD_SECONDS);
    std::vector<SoundFrame> mix;
    // The mixer is not reset between voices, so anything still sounding after 0.7 seconds runs on
    // under the next reaction, and the peak is measured over the whole joined recording of 24
    // pieces.
    for (const std::string& voice : {"Ines", "Tomas", "Maren", "Cat"}) {
        for (const ReactionType reaction : {Happy, Unhappy, Surprised, Laugh, Sad, Exasperated}) {
            m_Sound.PlayVoice(voice, reaction);
            RunFrames();
            const std::vector<SoundFrame> heard = Render(0.7f);
            mix.insert(mix.end(), heard.begin(), heard.end());
        }
    }
    EXPECT_LE(MeasureLoudness(mix, false).truePeak, -1);
}

TEST_F(SoundManagerTest, TheMenuMufflesTheMusic)
{
    const auto play = [&](bool muffled) {
        // Cuts the music at once, so that each measurement hears the theme from its beginning with
        // the muffling already set.
        SoundEngine::mixer().StopBus(SoundBus::Music, 0);
        m_Sound.SetMusicSourdine(muffled);
        m_Sound.PlayMainTheme();
        return After(1);
    };
    const Heard clear = play(false);
    const Heard muffled = play(true);
    EXPECT_GT(muffled.level, Heard::AUDIBLE);
    EXPECT_LT(muffled.level, clear.level * 0.6f);
    // Less brightness as well as less level shows that the high frequencies are cut and not just
    // the volume.
    EXPECT_LT(muffled.brightness, clear.brightness * 0.8f);
    // Switching the muffling off has to bring the level back to within one percent.
    EXPECT_NEAR(play(false).level, clear.level, clear.level / 100);
}

TEST_F(SoundManagerTest, MusicAndAmbienceAreRememberedWhileOffButEffectsAreNot)
{
    m_Sound.PlayMusicChill();
    m_Sound.PlayAmbient("Play_Amb_Harbour");
    EXPECT_GT(After(1).level, Heard::AUDIBLE);
    m_Sound.setMusicEnabled(false);
    m_Sound.setFxEnabled(false);
    // The longer wait leaves time for the sounds to fade out.
    EXPECT_LT(After(1.1f).level, Heard::SILENT);

    TakePosted();
    // Nothing is posted while the switches are off, but this request is remembered. It is split at
    // the semicolon into two events when music comes back on.
    m_Sound.PlayMusic("Stop_M_Chill;Play_M_Mystery");
    m_Sound.PlayAmbient("Play_Amb_Shop");
    m_Sound.PlayUiBack();
    EXPECT_THAT(TakePosted(), IsEmpty());
    m_Sound.setMusicEnabled(true);
    m_Sound.setFxEnabled(true);
    EXPECT_THAT(TakePosted(), ElementsAre("Stop_M_Chill", "Play_M_Mystery", "Play_Amb_Shop"));

    m_Sound.StopAllMusics();
    m_Sound.StopAllAmbients();
    // A stop also clears what is remembered, so switching on again posts nothing beyond the two
    // stop events.
    m_Sound.setMusicEnabled(true);
    m_Sound.setFxEnabled(true);
    EXPECT_THAT(TakePosted(), ElementsAre("Stop_M_All", "Stop_Amb_All"));
}

TEST_F(SoundManagerTest, SwitchesAreStoredAndAnUnreadableOneIsOn)
{
    m_Sound.setMusicEnabled(false);
    // The value is read after Unload, so it must have outlived the loaded preferences.
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetString("Sound.MusicEnabled"), "False");
    // Case does not matter, and text that is neither true nor false leaves the effects on.
    for (const auto& [stored, isOn] : {std::pair{"fALSE", false}, {"maybe", true}, {"True", true}}) {
        Preferences::SetString("Sound.FxEnabled", stored);
        m_Sound.Initialize();
        EXPECT_EQ(m_Sound.FxEnabled(), isOn) << stored;
    }
}

TEST_F(SoundManagerTest, RingAndHeartbeatStopWithEffectsOff)
{
    m_Sound.PlayPhoneRing();
    m_Sound.PlayHeartBeat();
    m_Sound.setFxEnabled(false);
    // Stopping must take effect even though the effects are already switched off.
    m_Sound.StopPhoneRing();
    m_Sound.StopHeartBeat();
    EXPECT_LT(After(0.3f).level, Heard::SILENT);
}

TEST_F(SoundManagerTest, RingAndHeartbeatEndWithTheirScene)
{
    SceneManager::Register("Home", [](SceneObject&) {});
    m_Sound.PlayPhoneRing();
    m_Sound.PlayHeartBeat();
    // Both are still heard after three seconds, so the silence that follows is due to the change
    // of scene and not to the sounds running out.
    EXPECT_GT(After(3).level, Heard::AUDIBLE);
    SceneManager::Load("Home");
    EXPECT_LT(After(0.3f).level, Heard::SILENT);
}

TEST_F(SoundManagerTest, OnlyALoadedCharacterHasAVoiceAndOnlyForSomeReactions)
{
    LoadCharacter("TomasInHisCoat", "Tomas");
    m_Sound.PlayVoice("Stranger", ReactionType::Laugh);
    m_Sound.PlayVoice("TomasInHisCoat", ReactionType::Shy);
    m_Sound.PlayVoice("TomasInHisCoat", ReactionType::Laugh);
    // The unknown character and the Shy reaction post nothing. The event is built from the voice
    // name Tomas and not from the asset name.
    EXPECT_THAT(TakePosted(), ElementsAre("Play_VO_Tomas_Laugh"));
}

TEST_F(SoundManagerTest, ASecondInitializerRemovesItselfAndTheFirstStillSuspendsInTheBackground)
{
    const Ref<SoundEngineInitializer> second = Spawn<SoundEngineInitializer>();
    // The reference turns false because the second initializer has already removed itself.
    EXPECT_FALSE(second);
    m_Sound.PlayMainTheme();
    Engine::SetPaused(true);
    EXPECT_LT(After(0).level, Heard::SILENT);
    Engine::SetPaused(false);
    EXPECT_GT(After(0).level, Heard::AUDIBLE);
}

} // namespace
} // namespace Velmora

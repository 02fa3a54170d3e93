#include "engine/audio/SoundBank.h"
#include "tests/support/PackTest.h"
#include "tools/pack/sound/Loudness.h"

#include <fmt/core.h>

namespace Velmora {
namespace {

using testing::HasSubstr;

std::vector<SoundFrame> Decode(const std::string& ogg)
{
    ClipReader reader(std::make_shared<const std::string>(ogg));
    std::vector<SoundFrame> frames(static_cast<size_t>(SAMPLE_RATE) * 10);
    frames.resize(reader.Read(frames));
    return frames;
}

class SoundStepTest : public PackTest {
protected:
    SoundBank Bank(const std::string& name) const
    {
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
    const struct {
        std::string clip;
        bool isLoop;
        double loudness;
    } cases[] = {{"M_Tune", true, -16}, {"Snap", false, -12}, {"Drone", true, -30}};
    for (const auto& [clip, isLoop, loudness] : cases) {
        ASSERT_TRUE(bank.clips.contains(clip)) << clip;
        const Loudness heard = MeasureLoudness(Decode(bank.clips.find(clip)->second), isLoop);
        EXPECT_NEAR(isLoop ? heard.integrated : heard.loudest, loudness, 0.5) << clip;
        EXPECT_LE(heard.truePeak, -1) << clip;
        EXPECT_THAT(m_Report, HasSubstr(fmt::format("sound/banks/SB_Mix.json: {} {:.1f} LUFS {}", clip,
                                                    isLoop ? heard.integrated : heard.loudest,
                                                    isLoop ? "over its loop" : "at its loudest")));
    }
}

} // namespace
} // namespace Velmora

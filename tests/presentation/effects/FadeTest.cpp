/*
 * Checks a full-screen fade by the colour of corner pixels and by the flags it reports while it
 * runs. A blue layer stands in for the interface below: FadeOut must cover it, and FadeIn must
 * uncover it and leave the fade disabled.
 */
#include "presentation/effects/Fade.h"

#include "tests/support/DrawingTest.h"
#include "tests/support/PaintedLayer.h"
#include "tests/support/TestWorld.h"

namespace Velmora {
namespace {

using namespace TestWorld;

class FadeTest : public DrawingTest {
protected:
    FadeTest()
    {
        // The high sorting order makes sure that the fade covers even a layer drawn late.
        Spawn<PaintedLayer>([](Painter& painter) { painter.Fill(painter.area(), BLUE); }).sortingOrder = 1000;
    }

    Fade& m_Fade = Spawn<Fade>();
};

Routine OutThenIn(Ref<Fade> fade, float duration)
{
    fade->FadeOut(duration, RED);
    co_await Seconds(duration);
    fade->FadeIn(duration, RED);
}

TEST_F(FadeTest, CoversTheInterfaceAndUncoversIt)
{
    EXPECT_FALSE(m_Fade.enabled());
    m_Fade.FadeOut(1, RED.WithAlpha(0.5f));
    // The screen counts as opaque from the start of the fade, before any colour has built up.
    EXPECT_TRUE(m_Fade.isFading() && m_Fade.isScreenOpaque());
    RunSeconds(0.5f);
    EXPECT_THAT(ColorAt(0, 0), IsColor({128, 0, 128}));
    RunSeconds(1);
    EXPECT_THAT(ColorAt(539, 959), IsColor(RED));
    EXPECT_FALSE(m_Fade.isFading());

    m_Fade.FadeIn(1, Color::WHITE, Texture::Create(Pixels(2, 2, GREEN)));
    EXPECT_THAT(ColorAt(0, 0), IsColor(GREEN));
    RunSeconds(1.1f);
    EXPECT_THAT(ColorAt(0, 0), IsColor(BLUE));
    EXPECT_FALSE(m_Fade.isFading() || m_Fade.isScreenOpaque() || m_Fade.enabled());
}

TEST_F(FadeTest, StandsStillInAPauseAndRefusesASecondFade)
{
    Time::setTimeScale(0);
    m_Fade.FadeOut(1, RED);
    // The fade runs on scaled time, so two seconds of pause leave its alpha at 0.
    RunSeconds(2);
    EXPECT_EQ(m_Fade.alpha(), 0);

    m_Fade.FadeIn(1, GREEN);
    EXPECT_THAT(TakeLog(Log::Level::Error), testing::ElementsAre(testing::StartsWith("A fading is already occuring.")));
    Time::setTimeScale(1);
    RunSeconds(1.1f);
    EXPECT_THAT(ColorAt(0, 0), IsColor(RED));
}

TEST_F(FadeTest, AHiddenFadeDoesNotComeBackToSpoilTheNext)
{
    m_Fade.FadeIn(1, GREEN);
    m_Fade.Hide();
    EXPECT_FALSE(m_Fade.isFading() || m_Fade.isScreenOpaque());
    m_Fade.FadeOut(0.5f, RED);
    // Two seconds outlast both fades, so a leftover of the hidden one would show.
    RunSeconds(2);
    EXPECT_THAT(ColorAt(0, 0), IsColor(RED));
}

TEST_F(FadeTest, IsOverWhenAWaitOfTheSameLengthIs)
{
    // If FadeOut were still running when the wait ends, FadeIn would be refused and the screen
    // would stay covered. A duration of zero must work too.
    for (const float duration : {0.0f, 0.5f, 1.0f, 2.4f}) {
        m_Fade.StartRoutine(OutThenIn(m_Fade, duration));
        RunSeconds(2 * duration + 0.1f);
        EXPECT_FALSE(m_Fade.isScreenOpaque()) << duration;
    }
}

} // namespace
} // namespace Velmora

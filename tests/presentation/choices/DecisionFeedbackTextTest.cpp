/*
 * Times the feedback box by the engine clock. Each Show call is given m_Note, which records when
 * it is called back, and ExpectTimes runs until the box goes inactive and compares both moments
 * with the start.
 */
#include "presentation/choices/DecisionFeedbackText.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

class DecisionFeedbackTextTest : public EngineTest {
protected:
    void ExpectTimes(double callback, double end)
    {
        const double start = Time::time();
        ASSERT_TRUE(RunUntil([&] { return !m_Box.object().activeSelf(); }));
        // The exchange empties the record for the next text, and the single matcher fails on a
        // missing or a second call.
        EXPECT_THAT(std::exchange(m_Calls, {}), testing::ElementsAre(testing::DoubleNear(start + callback, 0.1)));
        EXPECT_NEAR(Time::time() - start, end, 0.1);
    }

    DecisionFeedbackText& m_Box = DecisionFeedbackText::Build(Spawn<Canvas>().object());
    std::vector<double> m_Calls;
    Action m_Note = [this] { m_Calls.push_back(Time::time()); };
};

TEST_F(DecisionFeedbackTextTest, EachKindCallsBackOnceAsItGoes)
{
    m_Box.ShowPositive("Liked", false, m_Note);
    ExpectTimes(2.2, 4.4);
    m_Box.ShowPositive("Trusted", true, m_Note);
    ExpectTimes(3.05, 4.65);
    m_Box.ShowNegative("Disliked", m_Note);
    ExpectTimes(2.2, 2.6);
}

TEST_F(DecisionFeedbackTextTest, ANewTextReleasesTheLineThatTheOldOneHeld)
{
    m_Box.ShowPositive("Trusted", true, m_Note);
    // Still short of the 3.05 seconds at which this kind calls back by itself.
    RunSeconds(2.8f); // half shrunk
    m_Box.ShowNegative("Disliked", m_Note);
    // The old callback has run inside ShowNegative, before any further frame.
    EXPECT_EQ(std::exchange(m_Calls, {}).size(), 1u);
    EXPECT_EQ(m_Box.transform().localScale, Vec3(1));
    ExpectTimes(2.2, 2.6);
}

} // namespace
} // namespace Velmora

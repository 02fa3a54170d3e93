/*
 * Checks that a window stops drawing when its picture stands still. A story with a moving
 * background is played, then paused and resumed, while frames are run and those that were really
 * shown are counted.
 */
#include "engine/gfx/FrameRecorder.h"
#include "engine/gfx/Graphics.h"
#include "flow/screens/pause/PauseView.h"
#include "tests/support/ShownCalls.h"
#include "tests/support/StoryTest.h"

namespace Velmora {
namespace {

constexpr const char* EPISODE = R"(
    {"name": "Quay", "commands": [
        {"itemId": 1, "type": "Location", "backgroundName": "quay"},
        {"itemId": 2, "type": "Dialogue", "characterName": "Player", "storyText": "The water never keeps still."}]})";

// A window that shows a frame only when it differs from the last one.
class StillFrames : public StoryTest {
protected:
    int FramesShown(float seconds)
    {
        int shown = 0;
        // Rounding keeps a float error in the division from losing a frame.
        for (auto frames = std::lround(seconds / VirtualClock::FRAME); frames > 0; --frames) {
            RunFrames();
            shown += Graphics::DrawFrameIfChanged() ? 1 : 0;
        }
        return shown;
    }

    RecordedScreen m_Screen;
    // Points into m_Screen, so it must be declared after it.
    ShownCalls* m_Shown = m_Screen.shown;
};

TEST_F(StillFrames, UnderThePauseMenuNothingNewIsDrawnOnceTheMenuHasCome)
{
    PlayNew(Load(EPISODE));
    ASSERT_TRUE(RunTo(2));
    EXPECT_GT(FramesShown(1), 50) << "the harbour sparkles";

    PauseView::GetView()->Pause();
    // The menu's own entrance still draws; these two seconds let it finish before the count
    // starts.
    FramesShown(2);
    const int draws = m_Shown->draws;
    EXPECT_EQ(FramesShown(3), 0);
    EXPECT_EQ(m_Shown->draws, draws);

    PauseView::GetView()->Resume();
    EXPECT_GT(FramesShown(1), 0);
}

} // namespace
} // namespace Velmora

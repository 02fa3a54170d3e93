/*
 * Moves characters around a stage and checks the places they are given, where they appear on the
 * screen, and the completions and errors that are reported. Positions are read through the stage
 * camera as fractions of the screen, so 0 and 1 are its edges and values beyond them are out of
 * sight. A place is assigned as soon as a move is requested, while the walk takes time; tests
 * therefore check position() at once and call FinishMoves before measuring where someone stands.
 */
#include "engine/animation/Animator.h"
#include "engine/device/Screen.h"
#include "engine/puppet/PuppetRenderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestStage.h"

namespace Velmora {
namespace {

using enum CharacterPosition;
using testing::ElementsAre;
using testing::HasSubstr;

class CharacterManagerTest : public EngineTest {
protected:
    float ScreenX(Ref<Character> character) const
    {
        return m_Stage.stageCamera()->WorldToViewportPoint(character->transform().position()).x;
    }

    float ScreenY(Ref<Character> character) const
    {
        return m_Stage.stageCamera()->WorldToViewportPoint(character->transform().position()).y;
    }

    // A walk takes half a second, so this is enough for it to end.
    void FinishMoves() { RunSeconds(0.6f); }

    CharacterManager& m_Stage = MakeStage();
    // Ann, Bob and later arrivals share the same data, so they have the same body and differ only
    // by name.
    CharacterData m_Data = *LoadShippedCharacter("Ines");
    Ref<Character> m_Ann = Cast("Ann", m_Data);
    Ref<Character> m_Bob = Cast("Bob", m_Data);
    int m_Completions = 0;
    Action m_Count = [this] { ++m_Completions; };
};

TEST_F(CharacterManagerTest, TwoShareTheCentreAThirdStaysOutAndTheOneLeftTakesTheMiddle)
{
    m_Stage.Show("Ann", false, m_Count);
    EXPECT_EQ(m_Ann->position(), Middle);
    RunSeconds(0.25f);
    // Halfway from a start at -1 to the middle at 0.5 is -0.25.
    EXPECT_NEAR(ScreenX(m_Ann), -0.25f, 0.06f);
    EXPECT_EQ(m_Completions, 0);
    FinishMoves();

    m_Stage.Show("Bob", false, m_Count);
    FinishMoves();
    EXPECT_NEAR(ScreenX(m_Ann), 0.25f, 0.001f);
    EXPECT_NEAR(ScreenX(m_Bob), 0.75f, 0.001f);
    // Whoever comes on later is drawn in front until someone is moved to the foreground.
    EXPECT_GT(m_Bob->meshModelRenderer()->sortingOrder, m_Ann->meshModelRenderer()->sortingOrder);
    m_Ann->MoveToForeground();
    FinishMoves();
    EXPECT_GT(m_Ann->meshModelRenderer()->sortingOrder, m_Bob->meshModelRenderer()->sortingOrder);

    const Ref<Character> third = Cast("Cy", m_Data);
    m_Stage.Show(third, false, m_Count);
    // With both central places taken the third gets none, yet the request still completes.
    EXPECT_EQ(third->position(), None);

    m_Stage.Hide("Ann", OffscreenRight, m_Count);
    FinishMoves();
    // The right was asked for, but Bob stands on that side, so Ann leaves by the left.
    EXPECT_EQ(m_Ann->position(), OffscreenLeft);
    EXPECT_FALSE(m_Ann->object().activeSelf());
    EXPECT_EQ(m_Ann->animator()->GetFloat("NeutralHead"), 0);
    EXPECT_NEAR(ScreenX(m_Bob), 0.5f, 0.001f);
    EXPECT_THAT(m_Stage.charactersOnScreen(), ElementsAre(m_Bob));
    EXPECT_FALSE(m_Stage.CheckPositions(SidePositions));
    // One completion each for Ann, Bob, the refused third and the exit.
    EXPECT_EQ(m_Completions, 4);
}

// Two side by side stand a quarter of the width out. On a screen taller than 9:16 the whole cast is drawn smaller and
// still stands on the bottom of the screen, so that two bodies stay whole and clear of each other; whoever stands there
// moves and resizes with the window, and whoever comes on later has the same size.
TEST_F(CharacterManagerTest, TwoSideBySideStayWholeAndApartOnAnyScreen)
{
    m_Stage.Show(m_Ann, true, {});
    m_Stage.Show(m_Bob, true, {});
    constexpr float REACH = 0.14f; // of the height at full size, from the place to the far side of a body
    // The first size is wider than 9:16. The last repeats 540 by 960 after the tall ones, to show
    // that the cast grows back to full size.
    for (const auto& [width, height] : {std::pair{720, 960}, {540, 960}, {540, 1170}, {540, 1260}, {540, 960}}) {
        Screen::SetWindowSize(width, height);
        RunFrames();
        const float scale = m_Ann->transform().localScale.x;
        // Turns a part of the height into a part of the width. At 540 by 960 and full size it is
        // 0.14 * 960 / 540, about 0.249, which just fits the quarter between a place and the edge.
        const float reach = REACH * scale * static_cast<float>(height) / static_cast<float>(width);
        // Compares the shape in whole numbers: 540 by 960 gives 8640 on both sides and is not
        // tall, while 540 by 1170 gives 10530 against 8640.
        const bool isTall = height * 9 > width * 16;
        const std::string size = fmt::format("{}x{}", width, height);
        EXPECT_NEAR(ScreenX(m_Ann) + ScreenX(m_Bob), 1, 0.001f) << size;
        EXPECT_GE(ScreenX(m_Ann) - reach, 0) << size;
        EXPECT_LE(ScreenX(m_Ann) + reach, ScreenX(m_Bob) - reach) << size;
        EXPECT_LE(ScreenX(m_Bob) + reach, 1) << size;
        EXPECT_EQ(m_Bob->transform().localScale.x, scale) << size;
        // The origin is half a body above the feet. At a scale of 0.8 it must sink from 0.5 to 0.4
        // for the feet to stay on the bottom edge.
        EXPECT_NEAR(ScreenY(m_Ann), scale / 2, 0.001f) << size;
        if (isTall)
            EXPECT_LT(scale, 1) << size;
        else
            EXPECT_NEAR(ScreenX(m_Ann), 0.25f, 0.001f) << size;
    }
    Screen::SetWindowSize(540, 1260);
    RunFrames();
    EXPECT_EQ(Cast("Cy", m_Data)->transform().localScale, m_Ann->transform().localScale);
}

TEST_F(CharacterManagerTest, NobodyWalksThroughACroppedCharacter)
{
    m_Stage.ShowCropped("Ann", false, nullptr);
    m_Stage.Show("Bob", false, nullptr);
    // Ann is cropped at the left edge, so Bob has to start off the right side. This is read before
    // any time passes.
    EXPECT_NEAR(ScreenX(m_Bob), 2, 0.001f);
    FinishMoves();
    EXPECT_NEAR(ScreenX(m_Ann), 0, 0.001f);
    m_Stage.Hide("Bob", None, nullptr);
    // With no side given, the exit also avoids the edge where Ann stands.
    EXPECT_EQ(m_Bob->position(), OffscreenRight);
}

TEST_F(CharacterManagerTest, ACharacterWhoWalksOffAnEdgeFreesIt)
{
    m_Stage.ShowCropped("Ann", false, nullptr);
    m_Stage.Show("Ann", true, nullptr);
    EXPECT_FALSE(m_Stage.CheckPositions(CroppedPositions));
    m_Stage.Hide("Ann", None, nullptr);
    // Ann can leave by the left only if her old place on that edge has been freed.
    EXPECT_EQ(m_Ann->position(), OffscreenLeft);

    m_Stage.ShowCropped("Bob", true, nullptr);
    // Bob crosses from the right edge to the left, which must free the right one for Ann.
    m_Stage.ShowCropped("Bob", false, nullptr);
    m_Stage.ShowCropped("Ann", true, nullptr);
    EXPECT_EQ(m_Ann->position(), CroppedRight);
    EXPECT_TRUE(TakeLog(Log::Level::Error).empty());
}

TEST_F(CharacterManagerTest, ACentreCharacterSentToAnEdgeFreesItsPlace)
{
    m_Stage.PlaceCharacterToOffscreenPosition("Bob", false);
    m_Stage.Show("Ann", true, nullptr);
    m_Stage.Show("Bob", true, nullptr);
    // Bob waits off the left side, so he takes the left place although Ann was there first.
    EXPECT_EQ(m_Bob->position(), Left);

    m_Stage.ShowCropped("Ann", true, nullptr);
    EXPECT_EQ(m_Bob->position(), Middle);
    m_Stage.ShowCropped("Bob", false, nullptr);
    // Characters cropped at an edge are not counted as on screen.
    EXPECT_EQ(m_Stage.GetCharacterOnScreenNumber(), 0);
    EXPECT_FALSE(m_Stage.CheckPositions(CenterPositions));
}

TEST_F(CharacterManagerTest, ARefusedMoveIsLoggedAndStillCompletes)
{
    EXPECT_FALSE(Cast("Player", *LoadShippedCharacter("Player")));
    m_Stage.CreateCharacter("Nobody");
    m_Stage.Show("Nobody", false, m_Count);
    m_Stage.Hide("Ann", None, m_Count);
    m_Stage.Show("Ann", true, nullptr);
    m_Stage.Show("Ann", false, m_Count);
    m_Stage.ShowCropped("Bob", true, nullptr);
    m_Stage.ShowCropped("Ann", true, m_Count);

    // The four calls that pass m_Count are refused, and each must still complete, or a caller
    // waiting for it would hang.
    EXPECT_EQ(m_Completions, 4);
    EXPECT_THAT(TakeLog(Log::Level::Error),
                ElementsAre(HasSubstr("not loaded"), HasSubstr("no character named \"Nobody\""),
                            HasSubstr("Ann cannot leave"), "Character is already on screen.",
                            "Cannot move \"Ann\" to CroppedRight position (a character is already there)"));
}

TEST_F(CharacterManagerTest, TheZoomTurnsToTheCharacterAndComesBack)
{
    m_Stage.Show("Ann", true, nullptr);
    m_Stage.Show("Bob", true, nullptr);
    m_Stage.ZoomOnCharacter("Bob", 0.5f);
    FinishMoves();
    EXPECT_FLOAT_EQ(m_Stage.stageCamera()->fieldOfView, 55.5f);
    // The camera turns towards Bob without centring him: he moves from 0.75 to about 0.64, and the
    // reset puts him back.
    EXPECT_NEAR(ScreenX(m_Bob), 0.64f, 0.01f);

    m_Stage.ResetCameraZoom(0.5f);
    FinishMoves();
    EXPECT_NEAR(ScreenX(m_Bob), 0.75f, 0.001f);
}

} // namespace
} // namespace Velmora

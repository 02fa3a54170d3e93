/*
 * Drives the choice menu by touch and by direct calls, beside a spoken line. Add fills an answer's
 * place, and the tests cover holding and releasing an answer, replacing the texts, the limit on
 * places and the layout on a taller screen.
 */
#include "engine/ui/Slider.h"
#include "tests/support/DialogueTest.h"

namespace Velmora {
namespace {

class MenuDialogTest : public DialogueTest {
protected:
    MenuDialogTest() { m_Menu->object().SetActive(true); }

    Ref<MenuDialogEntry> Add(std::string_view text, int16_t index)
    {
        return m_Menu->AddOption(text, nullptr, index, nullptr, 1);
    }
    static float FillOf(Ref<MenuDialogEntry> entry)
    {
        return entry->object().GetComponentInChildren<Slider>()->value();
    }

    Ref<MenuDialog> m_Menu = MenuDialog::GetMenuDialog();
};

TEST_F(MenuDialogTest, AnAnswerFillsWhileItIsHeldAndDrainsAfterwards)
{
    m_Stage.Show("Ines", true, nullptr);
    Say("So, are you staying this time?", m_Ines, "Ines");
    const Ref<MenuDialogEntry> held = Add("I never really left.", 0);
    const Ref<MenuDialogEntry> other = Add("Not for long.", 1);
    // Selecting an answer that is still appearing has no effect.
    held->Select();
    EXPECT_FALSE(m_Menu->isSelecting) << "it is still appearing";
    AwaitTyping();

    const Vec2 point = held->rectTransform().screenRect().center();
    Touch(TouchPhase::Began, point);
    // While one answer is held the other cannot be selected, which its empty fill shows below.
    other->Select();
    RunSeconds(0.48f);
    EXPECT_NEAR(FillOf(held), 0.75f, 0.03f);
    EXPECT_EQ(FillOf(other), 0);
    Shot("held");

    // Let go at about three quarters, before the fill is complete, so nothing is chosen. The fill
    // then sinks by about a half in 0.47 seconds, slower than it rose.
    Touch(TouchPhase::Ended, point);
    RunSeconds(0.47f);
    EXPECT_NEAR(FillOf(held), 0.25f, 0.05f);
    EXPECT_TRUE(other->isReady());
    EXPECT_EQ(m_LinesDone, 0) << "a touch on the menu is no tap on the line";
}

TEST_F(MenuDialogTest, NewTextsGoOnlyToTheAnswersOnShow)
{
    const Ref<MenuDialogEntry> first = Add("Yes", 0);
    // Index 1 is left out on purpose of the check below: texts go by index and not by order of
    // adding, so this second entry takes the third text and "Non" is not used.
    const Ref<MenuDialogEntry> third = Add("Maybe", 2);
    m_Menu->SetOverrideText("Oui;Non;Peut-être;Quatre;Cinq");
    EXPECT_EQ(first->label().text(), "Oui");
    EXPECT_EQ(third->label().text(), "Peut-être");
    // An answer added after the override keeps its own text.
    EXPECT_EQ(Add("Later", 3)->label().text(), "Later");

    // Index 4 is the fifth and last place. Beyond it AddOption returns an empty reference.
    EXPECT_TRUE(Add("The last place", 4));
    EXPECT_FALSE(Add("One too many", 5));
}

TEST_F(MenuDialogTest, OnATallerScreenTheLineAndTheAnswersStayDownByTheThumbs)
{
    m_Stage.Show("Ines", true, nullptr);
    Say("So, are you staying this time?", m_Ines, "Ines");
    // Added before index 0 and yet expected at the bottom, below the bubble.
    const Ref<MenuDialogEntry> last = Add("Not for long.", 1);
    Add("I never really left.", 0);
    AwaitTyping();
    // Heights are taken from the lower edge of the menu in canvas units, so results from windows
    // of different heights can be compared. The two frames let the layout follow the new size.
    const auto heightsAboveTheBottom = [&](int screenHeight) {
        Screen::SetWindowSize(540, screenHeight);
        RunFrames(2);
        const float bottom = RectTransform::Of(m_Menu->object()).canvasRect().min.y;
        return std::pair(bubble().rectTransform().canvasRect().min.y - bottom,
                         last->rectTransform().canvasRect().min.y - bottom);
    };
    const auto [bubbleAt16By9, answerAt16By9] = heightsAboveTheBottom(960);
    const auto [bubbleAt9By21, answerAt9By21] = heightsAboveTheBottom(1260);
    EXPECT_NEAR(bubbleAt9By21, bubbleAt16By9, 1);
    EXPECT_NEAR(answerAt9By21, answerAt16By9, 1);
    EXPECT_LT(answerAt9By21, bubbleAt9By21);
}

} // namespace
} // namespace Velmora

/*
 * Drives the widgets as a player does, with touches, keys, wheel and typed text, on the canvas of
 * the TouchTest fixture. Input is queued by Push calls and takes effect when frames run, so a
 * check comes after RunFrames. The first two tests look at sizes: how the canvas follows the
 * window and how groups share their room.
 */
#include "engine/device/Screen.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/TouchTest.h"

namespace Velmora {
namespace {

using Widgets = TouchTest;

TEST_F(Widgets, CanvasIsNeverSmallerThanItsReference)
{
    // The scale is the smaller of width / 1080 and height / 1920, so the canvas grows along the
    // other side: 540 by 1260 gives 0.5 and 1080 by 2520. In the last case 0.5 would give a width
    // of 3840, but it stops at 1440, three quarters of the height.
    const std::pair<glm::ivec2, Vec2> cases[] = {{{540, 960}, {1080, 1920}},
                                                 {{540, 1260}, {1080, 2520}},
                                                 {{720, 960}, {1440, 1920}},
                                                 {{1920, 960}, {1440, 1920}}};
    for (const auto& [window, canvas] : cases) {
        Screen::SetWindowSize(window.x, window.y);
        EXPECT_EQ(m_Canvas->size(), canvas);
    }
}

TEST_F(Widgets, ColumnGrowsWithWrappedTextAndRowSharesItsRoom)
{
    const auto column = theme::Group(m_Canvas, "Column").Width(400).Column(10, 20).FitHeight();
    const auto text = theme::Label(column, "Text", theme::BODY);
    const auto row = theme::Group(column, "Row").Height(50).Row(10);
    theme::Group(row, "Fixed").Width(50);
    const auto third = theme::Group(row, "Third").Grow();
    theme::Group(row, "Hidden").Width(999).Inactive();
    theme::Group(row, "TwoThirds").Grow(2);
    text->setText("The tide comes in twice a day, and so does the cat.");
    RunFrames();

    EXPECT_GT(text->layout().lineCount(), 2);
    EXPECT_FALSE(text->layout().isClipped());
    // The 100 are two paddings of 20, the gap of 10 and the row of 50.
    EXPECT_EQ(column->size().y, text.rect().size().y + 100);
    // The row is 400 - 2 * 20 = 360 wide; less the fixed 50 and two gaps of 10 that leaves 290 for
    // three shares. The inactive child takes neither room nor a gap.
    EXPECT_NEAR(third->size().x, 290.0f / 3, 0.01);
}

TEST_F(Widgets, DragScrollsInsteadOfClickingAndTheMaskKeepsTouchesOut)
{
    int clicks = 0;
    const auto list = theme::ScrollList(m_Canvas, "List", 0).Size(600);
    for (int i = 0; i < 10; ++i)
        theme::ListRow(list->content->object(), "Row").Height(200).Add<Button>().onClick += [&] { ++clicks; };
    RunFrames();
    // Three rows of 200 fill the list, so the fourth lies outside the mask and the tap must not
    // reach it.
    Tap(list->content->object().GetChild(3));
    EXPECT_EQ(clicks, 0);
    Tap(list->content->object().GetChild(0));
    EXPECT_EQ(clicks, 1);

    // The finger goes down on a row's button, but moving 75 units turns the press into a drag,
    // which must not click.
    Vec2 point = list.rect().screenRect().center();
    Finger(TouchPhase::Began, point);
    for (int step = 0; step < 5; ++step)
        Finger(TouchPhase::Moved, point += Vec2(0, 15));
    Finger(TouchPhase::Ended, point);
    const float released = list->verticalNormalizedPosition();
    RunSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(released, 1);
    // The position is 1 at the top and falls as the list scrolls; it goes on falling after the
    // finger has left.
    EXPECT_LT(list->verticalNormalizedPosition(), released);

    Input::PushWheel({0, 100}, point);
    RunFrames();
    EXPECT_EQ(list->verticalNormalizedPosition(), 1);
}

TEST_F(Widgets, SwitchingInputOffLetsGoOfWhatIsHeld)
{
    std::string trace;
    auto& trigger = theme::Scrim(m_Canvas).Add<EventTrigger>();
    trigger.onPointerDown += [&] { trace += "down "; };
    trigger.onPointerUp += [&] { trace += "up "; };

    Finger(TouchPhase::Began, {100, 100});
    // Switching off sends the "up" at once, so the trigger is not left pressed; the finger's real
    // end and the tap add nothing.
    EventSystem::current()->setInputEnabled(false);
    Finger(TouchPhase::Ended, {100, 100});
    Tap(trigger.object());
    EXPECT_EQ(trace, "down up ");
}

TEST_F(Widgets, FieldEditsByCodePointAndShowsWhatIsComposed)
{
    const auto first = theme::TextField(m_Canvas, "First", {}).Width(600);
    const auto second = theme::TextField(m_Canvas, "Second", {}).Width(600).At(theme::TOP);
    first->next = second;
    Tap(first);
    Input::PushText("<b>É猫");
    Input::PushKey(Key::Left);
    // Left puts the caret before 猫, so Backspace takes É as one character, though it is two bytes.
    Input::PushKey(Key::Backspace);
    Input::PushComposition("mao");
    RunFrames();
    EXPECT_EQ(first->text(), "<b>猫");
    // The composition stands at the caret in what is shown but not in text(), and the typed "<b>"
    // is shown as text.
    EXPECT_EQ(RichText::Strip(first->textComponent->text()), "<b>mao猫");

    Input::PushKey(Key::Tab);
    // The letter is queued right behind the Tab and must already land in the second field.
    Input::PushText("x");
    RunFrames(2);
    EXPECT_EQ(second->text(), "x");
    EXPECT_TRUE(Input::textInputArea());
    second.object().SetActive(false);
    EXPECT_FALSE(Input::textInputArea());
}

// A full field still takes the accent of its last letter, typed after it, and nothing more.
TEST_F(Widgets, AFieldIsLimitedInCharactersAsAReaderCountsThem)
{
    const auto field = theme::TextField(m_Canvas, "Name", {}).Width(600);
    field->characterLimit = 3;
    Tap(field);
    // Five code points, but three characters to a reader, so the field is full. The accent that
    // follows joins the last "e", and the "x" would be a fourth.
    Input::PushText("e\u0301e\u0301e");
    Input::PushText("\u0301x");
    RunFrames();
    EXPECT_EQ(field->text(), "e\u0301e\u0301e\u0301");
}

} // namespace
} // namespace Velmora

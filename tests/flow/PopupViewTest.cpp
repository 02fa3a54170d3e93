/*
 * Drives the popup as a player would, with taps and the Back key, and checks which callbacks run
 * and in what order. Callbacks made by Note append to one trace, which is compared after each
 * step. A shown popup stops the game's time, so the time scale tells whether it still holds the
 * game.
 */
#include "flow/PopupView.h"
#include "engine/core/Resources.h"
#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "framework/animation/CustomButton.h"
#include "framework/animation/InputManager.h"
#include "framework/theme/Theme.h"
#include "tests/support/TouchTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

class Popups : public TouchTest {
protected:
    Popups()
    {
        // The template must be registered under its name before it can be instantiated, and
        // GetView needs the instance.
        Resources::Register(PopupView::TEMPLATE, &PopupView::Build);
        Resources::Instantiate(PopupView::TEMPLATE);
        m_Popup = PopupView::GetView();
    }

    Action Note(std::string what)
    {
        return [this, what] { m_Trace.push_back(what); };
    }

    void Press(std::string_view name)
    {
        // The first wait lets a popup that was just created come in. The second is short enough
        // that a closing popup is still on its way out when Press returns.
        RunSeconds(0.5f);
        Tap(*m_Popup->object().FindChild(name));
        RunSeconds(0.2f);
    }

    void Back()
    {
        Input::PushKey(Key::Back);
        RunSeconds(0.5f);
    }

    Ref<PopupView> m_Popup;
    std::vector<std::string> m_Trace;
};

TEST_F(Popups, AnswersEvenIfInputWasOffAndRunsTheLateCallbackOnceClosed)
{
    InputManager::DisableInput();
    RunFrames();
    m_Popup->onPopupHide += Note("hidden");
    m_Popup->CreatePopup("Title", "Text", PopupIcons::Gift, {{"Go", Note("clicked"), false, Note("late")}});
    EXPECT_EQ(Time::timeScale(), 0);

    Press("PopupButton0");
    // The click callback runs and time resumes while the card is still closing; the late callback
    // and onPopupHide wait until it has gone, in that order.
    EXPECT_THAT(m_Trace, ElementsAre("clicked"));
    EXPECT_EQ(Time::timeScale(), 1);
    Back(); // while it closes: the question whether to quit must not take its place
    EXPECT_THAT(m_Trace, ElementsAre("clicked", "late", "hidden"));
    EXPECT_FALSE(m_Popup->isShowingPopup());
}

TEST_F(Popups, AQuestionInAConversationHangsUnderTheFacesAndLeavesNoTraceOnTheNext)
{
    const SceneObject& popup = *m_Popup->object().FindChild("Popup");
    const RectTransform& card = *popup.FindChild("Card")->GetComponent<RectTransform>();
    const Image& scrim = *popup.FindChild("Scrim")->GetComponent<Image>();
    const auto height = static_cast<float>(Screen::height());

    m_Popup->CreatePopup("Name", "Is it you?", PopupIcons::Support, {}, PopupStyle{.underFaces = true}, {{"Yes", {}}});
    RunSeconds(0.5f);
    EXPECT_NEAR(card.screenRect().max.y, theme::UNDER_FACES * height, 1);
    EXPECT_EQ(scrim.color, theme::LIGHT_SCRIM);

    // This one replaces the question without a HidePopup in between, so position and scrim must be
    // set anew for each popup, not only when a style asks for it.
    m_Popup->CreatePopup("Offline", "Try again.", PopupIcons::Support, {{"Retry", {}}});
    RunSeconds(0.5f);
    EXPECT_NEAR(card.screenRect().center().y, height / 2, 1);
    EXPECT_EQ(scrim.color, theme::SCRIM);
}

TEST_F(Popups, TheMainButtonIsTheMarkedOneElseTheLast)
{
    // Only the colour tells the main button apart. The popup is hidden and given a second to leave
    // before the next set of buttons is tried.
    const auto mainOf = [this](const PopupView::Buttons& buttons) {
        m_Popup->CreatePopup("Title", "Text", PopupIcons::Settings, buttons);
        std::vector<bool> isMain;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const SceneObject* button = m_Popup->object().FindChild("PopupButton" + std::to_string(i));
            isMain.push_back(button->GetComponent<CustomButton>()->enabledColor == theme::MAIN_BUTTON.background);
        }
        m_Popup->HidePopup();
        RunSeconds(1);
        return isMain;
    };
    EXPECT_THAT(mainOf({{"No"}, {"Yes"}}), ElementsAre(false, true));
    EXPECT_THAT(mainOf({{.text = "Back", .isMain = true}, {.text = "Erase"}}), ElementsAre(true, false));
}

TEST_F(Popups, CallbackMayOpenTheNextOne)
{
    // The next popup is created inside the click of the first, while that one is about to close.
    // The end of the first must neither hide the second nor set time going again.
    const Action openNext = [this] {
        m_Popup->CreatePopup("Next", "", PopupIcons::Gift, {{"A", Note("a")}, {"B", Note("b"), false, {}, true}});
    };
    m_Popup->CreatePopup("First", "", PopupIcons::Gift, {{"Go", openNext}});
    Press("PopupButton0");
    RunSeconds(1);
    EXPECT_TRUE(m_Popup->isShowingPopup());
    EXPECT_EQ(Time::timeScale(), 0);

    // A popup without buttons is refused with a warning and the one on screen stays, so Back still
    // reaches "B", the button whose last value is true.
    m_Popup->CreatePopup("Nothing to press", "", PopupIcons::Gift, {});
    EXPECT_THAT(TakeLog(Log::Level::Warning),
                ElementsAre("The amount of button for the popup Nothing to press is incorrect."));
    Back();
    EXPECT_THAT(m_Trace, ElementsAre("b"));
}

TEST_F(Popups, WaitingButtonLocksEverythingUntilRefreshed)
{
    // The third value makes "Claim" a waiting button: once pressed, it blocks the other button and
    // Back alike, and the trace stays at one entry.
    m_Popup->CreatePopup("Title", "", PopupIcons::Gift, {{"No", Note("no")}, {"Claim", Note("claim"), true}});
    Press("PopupButton1");
    Press("PopupButton0");
    Back();
    EXPECT_THAT(m_Trace, ElementsAre("claim"));

    // New labels unlock the buttons. With neither of them marked, Back answers with the first,
    // "No".
    m_Popup->RefreshButtons({"No", "Again"});
    Back();
    EXPECT_THAT(m_Trace, ElementsAre("claim", "no"));
}

TEST_F(Popups, LinkOpensOnlyWebAddresses)
{
    // Both links are pressed, but only the web address reaches the device; the file address is
    // dropped.
    for (const char* url : {"file:///etc/passwd", "https://velmora.example/news"}) {
        m_Popup->CreatePopup("Title", "", PopupIcons::Inbox, {}, PopupLink{url, "Read on"}, {{"Close"}});
        Press("Link");
    }
    EXPECT_THAT(m_Device->opened, ElementsAre("https://velmora.example/news"));
}

} // namespace
} // namespace Velmora

#include "tools/playtest/Reader.h"

#include "engine/core/SceneManager.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocaleCommons.h"
#include "presentation/choices/MenuDialogEntry.h"
#include "tools/playtest/Sight.h"

#include <span>

namespace Velmora::Playtest {
namespace {

constexpr double PATIENCE = 120;
constexpr double PAUSE = 0.25; // between two glances
constexpr double LONGEST_HOLD = 10;
constexpr Vec2 OPEN_PICTURE{0.5f, 0.62f}; // of the screen: where no button lies during a story

// Buttons by name, the most wanted first.
constexpr std::string_view WAYS_TO_ENERGY[] = {"ConfirmPurchase", "TakeOffer", "Buy"};
constexpr std::string_view WAYS_ON[] = {"CancelPurchase", "DeclineOffer", "NameOK", "CallButton",  "Continue",
                                        "Close",          "Back",         "Resume", "NextEpisode", "Play"};

bool CanPress(const ButtonLook& button)
{
    return button.enabled && button.reachable;
}

const ButtonLook* FirstOf(const Look& look, std::span<const std::string_view> names)
{
    for (const std::string_view name : names) {
        for (const ButtonLook& button : look.buttons) {
            if (button.name == name && CanPress(button))
                return &button;
        }
    }
    return nullptr;
}

// The last episode of the season ends on its announcement of what comes next instead.
constexpr const char* END_SCREENS[] = {"@EpisodeComplete", "@ToBeContinued"};

// Every answer that the menu has put up, though it may not be legible yet: the later ones fade in after the first
// can be held. A placeholder that is never shown is left out.
size_t AnswersPutUp()
{
    return static_cast<size_t>(std::ranges::count_if(SceneManager::FindAll<MenuDialogEntry>(), [](const auto* entry) {
        return entry->object().activeInHierarchy() && entry->label().enabled();
    }));
}

// All of them, since the seed picks among them.
bool CanHoldAnswers(const Look& look)
{
    return !look.choices.empty() && look.choices.size() == AnswersPutUp()
           && std::ranges::all_of(look.choices, &ChoiceLook::ready);
}

bool IsReached(const std::string& goal, const Look& look)
{
    if (goal == "choice")
        return CanHoldAnswers(look);
    const Sight sight;
    if (goal == "end")
        return std::ranges::any_of(END_SCREENS, [&](const char* screen) { return sight.Locate(screen).has_value(); });
    return sight.Locate(goal).has_value();
}

// What tells that the game has moved on. Texts are left out, since a countdown ticks in a dead end too.
std::string Situation(const Look& look)
{
    return look.scene + ToJson(look.story) + ToJson(look.player);
}

} // namespace

void RequireFit(const Look& look)
{
    for (const TextLook& text : look.texts) {
        if (text.clipped)
            throw CommandError(fmt::format("\"{}\" is clipped in @{}", text.text, text.name));
    }
}

void Reader::PlayUntil(const std::string& goal, double seconds)
{
    const double start = m_Session.time();
    m_Goal = goal == "choice" || goal == "end" ? "" : goal; // those two are not texts to look for
    double lastChange = start;
    std::string situation;
    for (Look look = TakeLook(start); !IsReached(goal, look); look = TakeLook(m_Session.time())) {
        if (std::string now = Situation(look); now != situation) {
            situation = std::move(now);
            lastChange = look.time;
        }
        if (look.time - lastChange > PATIENCE)
            throw CommandError(fmt::format("Nothing has changed for {} s", PATIENCE));
        if (look.time - start > seconds)
            throw CommandError(fmt::format("\"{}\" was not reached in {} s", goal, seconds));
        if (m_Proofreads)
            RequireFit(look);
        Act(look);
        m_Session.RunFor(PAUSE);
    }
}

void Reader::ReadFor(double seconds)
{
    for (const double end = m_Session.time() + seconds; end - m_Session.time() >= VirtualClock::FRAME;) {
        Act(TakeLook(m_Session.time()));
        m_Session.RunFor(std::min(PAUSE, end - m_Session.time()));
    }
}

void Reader::Poke()
{
    std::vector<ButtonLook> buttons = TakeLook(m_Session.time()).buttons;
    std::erase_if(buttons, std::not_fn(CanPress));
    if (!buttons.empty())
        Press(buttons[m_Dice() % buttons.size()].rect);
}

void Reader::Act(const Look& look)
{
    if (!look.inputEnabled)
        return;
    if (look.popup && !PressOn(look)) // an offer's buttons, and those of the sheet over it, go by their names
        AnswerPopup(look);
    if (look.popup || FillField(look) || PressOn(look) || HoldAnswer(look))
        return;
    if (look.story && look.choices.empty() && look.timeScale > 0)
        TapLineOn();
    else if (look.buttons.size() == 1 && look.buttons.front().name == "Scrim") // a picture that a tap puts away
        Press(look.buttons.front().rect);
}

// A line may be finished while the finger is down. If it is the goal, the tap must not take it away unseen.
void Reader::TapLineOn()
{
    const Vec2 point = Screen::size() * OPEN_PICTURE;
    Input::PushTouch(0, TouchPhase::Began, point);
    m_Session.RunFrame();
    const bool isGoal = !m_Goal.empty() && Sight().Locate(m_Goal);
    Input::PushTouch(0, isGoal ? TouchPhase::Canceled : TouchPhase::Ended, point);
}

// The last button is the main one, but a reader who is asked whether to leave the game stays.
void Reader::AnswerPopup(const Look& look)
{
    const std::string& title = look.popup->title;
    const bool leadsAway = title == Localize("Popup.Exit.Title") || title == Localize("Popup.Update.Title")
                           || title == Localize("POPUP.RatingA.Title");

    const ButtonLook* chosen = nullptr;
    for (const ButtonLook& button : look.buttons) {
        if (!button.name.starts_with("PopupButton") || !CanPress(button))
            continue;
        if (!chosen || (!leadsAway && chosen->text != LocaleCommons::RETRY.localized()))
            chosen = &button;
    }
    if (chosen)
        Press(chosen->rect);
}

bool Reader::FillField(const Look& look)
{
    constexpr const char* NAMES[] = {"Ann", "Marlow", "Pip"};
    const auto empty = std::ranges::find(look.fields, "", &FieldLook::text);
    if (empty == look.fields.end())
        return false;

    const size_t index = look.fields.size() == 1 ? 2 : static_cast<size_t>(empty - look.fields.begin());
    Press(empty->rect);
    Input::PushText(NAMES[index % std::size(NAMES)]);
    return true;
}

bool Reader::PressOn(const Look& look)
{
    const bool needsEnergy = look.player && look.player->dailyEnergy + look.player->bonusEnergy == 0;
    const ButtonLook* button = needsEnergy ? FirstOf(look, WAYS_TO_ENERGY) : nullptr;
    if (!button)
        button = FirstOf(look, WAYS_ON);
    if (button)
        Press(button->rect);
    return button != nullptr;
}

bool Reader::HoldAnswer(const Look& look)
{
    if (!CanHoldAnswers(look))
        return false;

    const size_t index = m_Dice() % look.choices.size();
    const Vec2 point = ScreenCenterOf(look.choices[index].rect);
    Input::PushTouch(0, TouchPhase::Began, point);
    for (const double end = look.time + LONGEST_HOLD; m_Session.time() < end;) {
        m_Session.RunFor(PAUSE);
        const Look now = TakeLook(m_Session.time());
        if (!now.inputEnabled || now.timeScale == 0 || now.choices.empty())
            break;
    }
    Input::PushTouch(0, TouchPhase::Ended, point);
    return true;
}

void Reader::Press(const WindowRect& rect)
{
    m_Session.Tap(ScreenCenterOf(rect));
}

} // namespace Velmora::Playtest

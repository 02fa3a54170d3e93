/*
 * Shows one pop-up at a time on a card that is used again and again. The CreatePopup overloads end
 * in the one that takes a PopupStyle, which fills the card, stops game time and starts the opening
 * animation. A press normally goes through HidePopup, which lets time run again and starts the
 * closing animation; when that ends, OnClosed resets the card and runs the late callback.
 * m_CurrentPopup is thus cleared when closing begins, while the object of m_Popup stays active
 * until it ends. New content may replace an open pop-up at any point.
 */
#include "flow/PopupView.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Input.h"
#include "engine/ui/Button.h"
#include "flow/screens/calendar/DailyRewardView.h"
#include "flow/screens/pause/PauseView.h"
#include "flow/screens/side_episodes/SideEpisodeView.h"
#include "framework/View.h"
#include "framework/animation/InputManager.h"
#include "framework/theme/Theme.h"
#include "player/Player.h"
#include "presentation/effects/Fade.h"

#include <utility>

namespace Velmora {
namespace {

// The pause view can be missing from a scene. The daily reward counts as a pause, so closing a
// pop-up above it leaves time stopped.
bool IsGamePaused()
{
    const Ref<PauseView> pause = PauseView::GetView();
    return (pause && pause->isPaused()) || DailyRewardView::isShown();
}

} // namespace

Ref<PopupView> PopupView::GetView()
{
    return FindOrInstantiate(s_ActivePopUpView, TEMPLATE);
}

void PopupView::OnCreate()
{
    // May find none, which mayAskToQuit allows for.
    m_Fade = SceneManager::Find<Fade>();
    // Whoever had switched input off, a pop-up that cannot be answered would be a dead end.
    m_Popup->onShow += &InputManager::EnableInput;
    m_Popup->onHide += Bind(this, &PopupView::OnClosed);
}

void PopupView::OnDestroy()
{
    // When the scene goes while a pop-up is open, HidePopup does not run, and the next scene would
    // start with time stopped.
    if (isShowingPopup())
        Time::setTimeScale(1);
}

void PopupView::CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                            const Buttons& buttons)
{
    CreatePopup(title, description, icon, PopupOptions(), buttons);
}

void PopupView::CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                            const PopupOptions& options, const Buttons& buttons)
{
    CreatePopup(title, description, icon, options, PopupStyle(), buttons);
}

// A pop-up that replaces an open one takes nothing of its style.
void PopupView::CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                            const PopupOptions& options, PopupStyle style, const Buttons& buttons)
{
    // Checked before anything is touched, so a refused call leaves an open pop-up as it was.
    // SetButtons relies on it, as it computes buttons.size() - 1 and indexes the slots.
    if (buttons.empty() || buttons.size() > m_Buttons.size()) {
        Log::Warning("The amount of button for the popup {} is incorrect.", title);
        return;
    }
    m_CurrentPopup = m_Popup->object();
    // Drops what a pop-up that is still closing was about to run.
    m_LateCallbackToCall = nullptr;
    HideEmbedded();
    SetStyle(style);

    // A pop-up with the energy icon and a reward in gems gets the gem icon instead.
    const bool givesGems = options.rewardAmount != 0 && options.isHardCurrencyReward;
    theme::SetIcon(*m_IconImage, icon == PopupIcons::Energy && givesGems ? PopupIcons::HardCurrency : icon,
                   theme::ACCENT);
    SetTitle(title);
    m_DescriptionText->object().SetActive(!description.empty());
    m_DescriptionText->setText(description);
    m_ContentImage->object().SetActive(options.image != nullptr);
    m_ContentImage->sprite = options.image;
    // Removes the link of an earlier picture. The overload with a PopupLink calls this method
    // first and adds its own link afterwards.
    m_HyperLinkImage->onClick.Clear();
    m_HyperLinkImageBadge->SetActive(false);
    SetReward(options);
    SetButtons(buttons, options.autoClose);

    // The game stands still behind the pop-up until HidePopup.
    Time::setTimeScale(0);
    m_Popup->ResetShow();
    m_Popup->Show();
}

// The address can hang on the picture or on a line of text. With PopupLink::IMAGE the picture
// opens it; otherwise the line shows the description, or the address itself when the description
// is empty. An empty address leaves both without a link.
void PopupView::CreatePopup(const std::string& title, const std::string& description, PopupIcons icon,
                            const PopupOptions& options, const PopupLink& link, const Buttons& buttons)
{
    const std::string& url = link.hyperLinkUrl;
    const bool isImage = link.hyperLinkDescription == PopupLink::IMAGE;
    m_HyperLink->object().SetActive(!url.empty() && !isImage);
    m_HyperLink->GetComponent<Text>()->setText(link.hyperLinkDescription.empty() ? url : link.hyperLinkDescription);
    CreatePopup(title, description, icon, options, buttons);

    if (url.empty())
        return;
    Event<>& onClick = (isImage ? m_HyperLinkImage : m_HyperLink)->onClick;
    onClick.Clear();
    // Copies the address, since the PopupLink may be gone by the time of the press.
    onClick += [url] { Device::OpenURL(url); };
    // Asks whether the picture is really shown: a pop-up without an image gets no badge.
    m_HyperLinkImageBadge->SetActive(isImage && m_ContentImage->object().activeSelf());
}

void PopupView::CreatePopup(const Popup& popup, const Buttons& buttons)
{
    // The outline of the reward is part of neither the options nor the style, so it is set here;
    // OnClosed takes it away again.
    m_RewardOutline->SetActive(popup.outlinedReward);
    CreatePopup(popup.title, popup.description, popup.icon,
                {popup.autoClose, popup.image, popup.rewardAmount, popup.isHardCurrencyReward},
                PopupStyle{popup.centered, popup.outlined}, buttons);
}

// The header is as wide as its title, up to a limit at which the title shrinks instead.
void PopupView::SetTitle(const std::string& title)
{
    m_TitleText->setText(title);
    // Measured with the new text in place. A header exactly as wide as the limit already counts as
    // long.
    const bool isLong = Layout::Measure(m_HeaderGroup->rectTransform(), AXIS_X).preferred >= m_HeaderMaxWidth;
    m_TitleText->style.bestFit = isLong;
    // Switched off for a long title, as the fitter would otherwise override the width set below.
    m_HeaderGroup->GetComponent<ContentSizeFitter>()->setEnabled(!isLong);
    if (isLong)
        m_HeaderGroup->rectTransform().SetSize(AXIS_X, m_HeaderMaxWidth);
}

void PopupView::SetButtons(const Buttons& buttons, bool autoClose)
{
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        m_Buttons[i].button->object().SetActive(i < buttons.size());

    const auto marked = std::ranges::find_if(buttons, &PopupButtonInfo::isMain);
    // The first button marked isMain wins, else the last one: of two unmarked buttons, the one at
    // index 1.
    const size_t main = marked != buttons.end() ? static_cast<size_t>(marked - buttons.begin()) : buttons.size() - 1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const PopupButtonInfo& info = buttons[i];
        CustomButton& button = *m_Buttons[i].button;
        button.Abort(); // a press that was meant for the previous pop-up must not answer this one
        theme::SetLook(button, i == main ? theme::MAIN_BUTTON : theme::QUIET_BUTTON);
        button.object().setName(info.name.empty() ? "PopupButton" + std::to_string(i) : info.name);
        m_Buttons[i].text->setText(info.text);
        // Makes the button usable again if DisableButton or WaitForResponse had blocked it for the
        // previous pop-up.
        SetWaiting(i, false);

        button.onClick.Clear();
        // Waiting takes the place of closing: the pop-up stays open with its dots until
        // RefreshButtons or a new pop-up ends the wait.
        if (info.waitForResponse)
            button.onClick += Bind(this, &PopupView::WaitForResponse, i);
        else if (autoClose)
            button.onClick += Bind(this, &PopupView::HidePopup);
        // Added after HidePopup, so that a pop-up opened by the callback is not closed by the same
        // press.
        button.onClick += info.callback;
        // The press merely stores the action; OnClosed runs it.
        if (info.lateCallback)
            button.onClick += Bind(this, [this, late = info.lateCallback] { m_LateCallbackToCall = late; });

        // The first button is the default and a later bound one replaces it. If several are bound,
        // the last of them wins.
        if (i == 0 || info.bindToBackButton)
            m_ButtonBoundToBack = button;
    }
}

void PopupView::SetReward(const PopupOptions& options)
{
    const uint32_t amount = options.rewardAmount;
    const bool givesGems = amount != 0 && options.isHardCurrencyReward;

    m_RewardLine->SetActive(amount != 0);
    m_EnergyReward.Show(amount != 0 && !givesGems, amount);
    m_HardCurrencyReward.Show(givesGems, amount);
    // Shows the balance with the reward included: 20 gems and an uncredited reward of 5 give 25,
    // while a credited reward is already in currentGems. Without gems the player is not asked at
    // all.
    m_CurrentHardAmount.Show(
        givesGems, givesGems ? Player::Instance().currentGems() + (options.isRewardCredited ? 0 : amount) : 0);
}

void PopupView::AmountBox::Show(bool shown, uint32_t amount) const
{
    box->SetActive(shown);
    text->setText("x" + std::to_string(amount));
}

// Sets each property for both cases, so that SetStyle({}) undoes whatever the last pop-up chose.
void PopupView::SetStyle(PopupStyle style)
{
    m_DescriptionText->style.alignment = style.centered ? TextAnchor::MiddleCenter : TextAnchor::MiddleLeft;
    m_Outline->SetActive(style.outlined);
    m_AnimOutline->SetActive(style.outlined);
    m_Scrim->color = style.underFaces ? theme::LIGHT_SCRIM : theme::SCRIM;
    if (style.underFaces)
        theme::Arranging::HangFrom(*m_Card, theme::UNDER_FACES);
    else
        theme::Arranging::Anchor(*m_Card, theme::CENTER, theme::CENTER, {0, 0});
}

void PopupView::SetWaiting(size_t index, bool waiting)
{
    const ButtonSlot& slot = m_Buttons.at(index);
    slot.button->setInteractable(!waiting);
    slot.text->object().SetActive(!waiting);
    slot.spinner->SetActive(waiting);
    // One flag for the whole pop-up, not one per button; while it is set, the back key is ignored.
    m_IsWaitingForResponse = waiting;
}

void PopupView::WaitForResponse(size_t index)
{
    // Blocks all the slots, so that no second answer can be given while the first is pending.
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        DisableButton(i);
    SetWaiting(index, true);
}

void PopupView::RefreshButtons(const std::vector<std::string>& texts)
{
    // Slots beyond the given texts keep their state, so a button that gets no text here stays
    // blocked after a wait.
    for (size_t i = 0; i < std::min(texts.size(), m_Buttons.size()); ++i) {
        m_Buttons[i].text->setText(texts[i]);
        SetWaiting(i, false);
    }
}

void PopupView::DisableButton(size_t index)
{
    m_Buttons.at(index).button->setInteractable(false);
}

void PopupView::HidePopup()
{
    // Set even when no pop-up is open. Under a pause the time scale stays 0.
    Time::setTimeScale(IsGamePaused() ? 0 : 1);
    for (const ButtonSlot& slot : m_Buttons)
        slot.button->locked = true;
    // A second call during the closing ends here and does not start the animation again.
    if (!std::exchange(m_CurrentPopup, nullptr))
        return;
    m_Popup->ResetHide();
    m_Popup->Hide();
}

// Call it after CreatePopup, which hides the parts embedded before. The parts frame the reward
// line: with the line at index 6, upper takes 6, the line moves to 7 and lower goes to 8.
void PopupView::Embed(SceneObject& upper, SceneObject& lower)
{
    m_Embedded = {upper, lower};
    SceneObject& card = *m_RewardLine->parent();
    for (SceneObject* part : {&upper, &lower}) {
        part->SetParent(card);
        // Put at the end first, so that both stand behind the reward line and moving them does not
        // shift the index read below.
        part->SetSiblingIndex(card.childCount());
    }
    upper.SetSiblingIndex(m_RewardLine->siblingIndex());
    lower.SetSiblingIndex(m_RewardLine->siblingIndex() + 1);
}

void PopupView::HideEmbedded()
{
    // The parts are switched off but stay children of the card; the emptied list makes a second
    // call harmless.
    for (const Ref<SceneObject>& part : std::exchange(m_Embedded, {}))
        part->SetActive(false);
}

void PopupView::OnClosed()
{
    HideEmbedded();
    SetStyle({});
    m_HyperLink->object().SetActive(false);
    m_RewardOutline->SetActive(false);
    m_Popup->object().SetActive(false);

    // Cleared before the late callback, which may open a new pop-up and bind its own button.
    m_ButtonBoundToBack = nullptr;
    // Taken out of the member first, so that a new pop-up opened by the callback starts with a
    // clean one.
    std::exchange(m_LateCallbackToCall, nullptr)();
    onPopupHide();
}

void PopupView::ShowLanguagePopup()
{
    m_LanguagePopup->ResetShow();
    m_LanguagePopup->Show();
}

void PopupView::OnAfterUpdate()
{
    if (!Input::backPressed() || GetView() != this) // two scenes overlap while an episode loads
        return;
    // Without any pop-up, back asks whether to quit; with one, it presses the bound button. The
    // binding is removed before the click, since the click may lead to a pop-up that binds
    // another.
    if (mayAskToQuit())
        ShowExitPopup();
    else if (isShowingPopup() && m_ButtonBoundToBack && InputManager::IsInputEnabled() && !m_IsWaitingForResponse)
        std::exchange(m_ButtonBoundToBack, nullptr)->SimulateClick();
}

// Not while a pop-up is still closing either: replacing that one would drop its late callback, a Retry perhaps.
bool PopupView::mayAskToQuit() const
{
    const bool isFaded = m_Fade && (m_Fade->isFading() || m_Fade->isScreenOpaque());
    // Looks at the active object and not at m_CurrentPopup, which is already null while the
    // closing animation runs.
    return !m_Popup->object().activeSelf() && !IsGamePaused() && !isFaded && !SideEpisodeView::isAnyShown();
}

} // namespace Velmora

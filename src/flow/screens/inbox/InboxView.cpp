/*
 * Lists the messages held by OnlineManager and takes one at a time from tap to pop-up. A tap
 * stores the message's id and row, locks the page and shows a spinner; the message is then
 * displayed at once if it is available, or fetched first, followed by its picture if it has one.
 * The server's answers come back through callbacks that rely on the stored selection, and the lock
 * keeps another row from being tapped meanwhile. A reward is claimed from the pop-up, and a
 * successful claim removes the row.
 */
#include "flow/screens/inbox/InboxView.h"

#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "flow/PopupView.h"
#include "flow/records/SceneNames.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/home/GameOpeningView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/theme/Theme.h"
#include "online/OnlineManager.h"
#include "online/records/Message.h"
#include "player/Player.h"
#include "presentation/sound/SoundManager.h"

#include <utility>

namespace Velmora {
namespace {

constexpr size_t CLAIM_BUTTON = 1;

bool IsAtHome()
{
    return SceneManager::activeSceneName() == SceneNames::HOME;
}

// It may replace a message, whose link must not stay.
void ShowError(const std::string& title, const std::string& text)
{
    PopupView::GetView()->CreatePopup(title, text, PopupIcons::Back, {}, PopupLink(), {{LocaleCommons::BACK}});
}

} // namespace

void InboxView::OnEnable()
{
    // The rows are rebuilt on each opening, so messages that came or expired since the last one
    // are taken into account.
    contentPanel->DestroyChildren();
    if (const OnlineManager::Messages* messages = OnlineManager::Instance().GetMessages()) {
        for (const std::shared_ptr<Message>& message : *messages) {
            if (!message->expired)
                AddRow(*message);
        }
    }
    RefreshEmptyText();
}

void InboxView::OnUpdate()
{
    if (TakeBackKey())
        m_BackButton->SimulateClick();
}

void InboxView::AddRow(Message& message)
{
    SceneObject& row = CreateRow();
    row.setName("Message_" + message.id);
    // The id is bound and not the message, since the list may be fetched anew while the page is
    // open.
    row.GetComponent<Button>()->onClick += Bind(this, &InboxView::OnMessageClicked, message.id, Ref(row));
    row.FindChild("Title")->GetComponent<Text>()->setText(message.title);
    Image& icon = *row.FindChild("Icon")->GetComponent<Image>();
    icon.sprite = IconOf(message);
    icon.color = Color::WHITE;
    Mark(row, message, message.unread);
}

std::shared_ptr<Sprite> InboxView::IconOf(const Message& message) const
{
    // m_Icons must follow the order of the categories. The cast turns a negative value into a huge
    // one, so the single test catches values off either end, and they get the first icon.
    if (const auto index = static_cast<size_t>(message.category); index < m_Icons.size())
        return m_Icons[index];
    Log::Warning("No icon available for {} message category.", ToString(message.category));
    return m_Icons.front();
}

// Changes the message as well as the row, so the mark is still right when the list is rebuilt from
// the same messages.
void InboxView::Mark(SceneObject& row, Message& message, bool unread) const
{
    row.FindChild("Notif")->SetActive(unread);
    row.GetComponent<Image>()->color = unread ? m_UnreadMessageColor : m_ReadMessageColor;
    message.unread = unread;
}

void InboxView::SetSpinnerOnSelectedMessage(bool on)
{
    m_SelectedMessageEntry->FindChild("Spinner")->SetActive(on);
    m_SelectedMessageEntry->FindChild("Title")->SetActive(!on);
}

void InboxView::SetInteractable(bool interactable)
{
    for (Button* row : contentPanel->GetComponentsInChildren<Button>())
        row->setInteractable(interactable);
    // OnBackButtonClicked tests this, so it doesn't close the page while a message is being
    // fetched.
    m_BackButton->setInteractable(interactable);
}

void InboxView::RefreshEmptyText()
{
    m_InboxEmptyText->SetActive(contentPanel->childCount() == 0);
}

void InboxView::OnMessageClicked(const std::string& id, Ref<SceneObject> row)
{
    SoundManager::Instance().PlayUiValidation();
    m_SelectedMessageId = id;
    m_SelectedMessageEntry = row;
    SetSpinnerOnSelectedMessage(true);
    // Each way on from here has to unlock the page again: DisplayMessage, a failure, or the
    // removal of a message that is gone.
    LockInbox();

    OnlineManager& online = OnlineManager::Instance();
    if (const std::shared_ptr<Message> message = online.GetMessage(id); message->isAvailable)
        return DisplayMessage(*message);
    online.GetMessageFromServer(id, Bind(this, &InboxView::OnGetInboxMessageSuccess),
                                Bind(this, &InboxView::OnGetInboxMessageFail));
}

void InboxView::OnGetInboxMessageSuccess()
{
    const std::shared_ptr<Message> message = OnlineManager::Instance().GetMessage(m_SelectedMessageId);
    // The request succeeded but the message is still not available, so its row goes. The spinner
    // goes with it and needs no reset.
    if (!message->isAvailable) {
        DeleteMessage();
        return UnlockInbox();
    }
    if (message->imageUrl.empty() || message->image)
        return DisplayMessage(*message);
    m_AwaitingPicture = message;
    OnlineManager::Instance().DownloadTexture(message->imageUrl, Bind(this, &InboxView::OnGetTextureSuccess),
                                              Bind(this, &InboxView::OnGetTextureError));
}

void InboxView::OnGetInboxMessageFail()
{
    SetSpinnerOnSelectedMessage(false);
    UnlockInbox();
    ShowError(LocaleCommons::ERROR_TITLE, Localize("Popup.Inbox.Error"));
}

void InboxView::OnGetTextureSuccess(std::shared_ptr<Texture> texture)
{
    // Taken from the member and not looked up by id, so the picture goes to the message it was
    // asked for even if the list was replaced. The exchange also lets go of that message.
    const std::shared_ptr<Message> message = std::exchange(m_AwaitingPicture, nullptr);
    message->image = Sprite::Create(std::move(texture));
    DisplayMessage(*message);
}

void InboxView::OnGetTextureError(const std::string& error)
{
    Log::Warning("The picture of the message {} did not come: {}", m_SelectedMessageId, error);
    OnGetInboxMessageFail();
}

void InboxView::DisplayMessage(Message& message)
{
    SetSpinnerOnSelectedMessage(false);
    // Has to come before the pop-up: at home a redirection closes the page through
    // OnBackButtonClicked, which does nothing while the page is locked.
    UnlockInbox();
    ReadMessage(*m_SelectedMessageEntry, message);

    PopupView& popup = *PopupView::GetView();
    PopupOptions options{.image = message.image};
    PopupView::Buttons buttons{{.text = LocaleCommons::CLOSE}};
    if (message.rewarded) {
        // Without autoClose the Close button hides the pop-up itself, after CheckIfClaimed has
        // looked at the gift.
        options.autoClose = false;
        options.isHardCurrencyReward = message.hardCurrencyReward != 0;
        // Hard currency wins when both are set: 20 of it and 5 energy give 20, while 0 and 5 give
        // 5 energy.
        options.rewardAmount = options.isHardCurrencyReward ? message.hardCurrencyReward : message.energyReward;
        buttons.front().callback = Bind(this, [this] {
            CheckIfClaimed();
            PopupView::GetView()->HidePopup();
        });
        // Has to be the second button, as OnClaimSuccess disables it by CLAIM_BUTTON, which is 1.
        buttons.push_back({.text = Localize("Popup.Inbox.ClaimBtn"),
                           .callback = Bind(this, &InboxView::ClaimReward),
                           .waitForResponse = true});
    } else if (message.redirection) {
        const std::string& menu = message.redirectionMenu;
        // Without an action there is no button: BoutiqueHC leads somewhere at home but not in an
        // episode.
        if (const Redirection way = IsAtHome() ? RedirectionAtHome(menu) : RedirectionInEpisode(menu); way.action)
            buttons.push_back({.text = Localize(way.labelId), .lateCallback = way.action});
    }
    const PopupIcons icon = !message.rewarded              ? PopupIcons::Inbox
                            : options.isHardCurrencyReward ? PopupIcons::HardCurrency
                                                           : PopupIcons::Energy;
    popup.CreatePopup(message.title, message.message, icon, options,
                      PopupLink{message.hyperlinkUrl, message.hyperlinkDescription}, buttons);
}

InboxView::Redirection InboxView::RedirectionAtHome(const std::string& menu)
{
    const auto closeThen = [&](Action open) -> Redirection {
        return {"UI.Pause." + menu, Bind(this, [this, open] {
                    OnBackButtonClicked();
                    open();
                })};
    };
    GameOpeningView* home = GameOpeningView::GetView().get();
    if (menu == "Boutique")
        return closeThen(Bind(home, &GameOpeningView::ShowSoftStore));
    if (menu == "BoutiqueHC")
        return closeThen(Bind(home, &GameOpeningView::ShowHardStore));
    return menu == "SideEpisodes" ? closeThen({}) : Redirection();
}

InboxView::Redirection InboxView::RedirectionInEpisode(const std::string& menu)
{
    // A new menu takes an entry here and a label under UI.Pause with the same name.
    static const std::map<std::string, void (PauseView::*)()> HANDLERS{
        {"Boutique", &PauseView::OnBoutiqueButtonClicked},   {"SideEpisodes", &PauseView::OnHomeButtonClicked},
        {"Souvenirs", &PauseView::OnSouvenirsButtonClicked}, {"Adventures", &PauseView::OnReplayButtonClicked},
        {"Settings", &PauseView::OnSettingsButtonClicked},
    };
    const auto handler = HANDLERS.find(menu);
    if (handler == HANDLERS.end())
        return {};
    const Action open = Bind(PauseView::GetView().get(), handler->second);
    return {"UI.Pause." + menu, Bind(this, [this, open] { PauseView::GetView()->SwitchFromSubMenu(object(), open); })};
}

void InboxView::CheckIfClaimed()
{
    const std::shared_ptr<Message> message = OnlineManager::Instance().GetMessage(m_SelectedMessageId);
    // DisplayMessage marked it read on opening; this takes that back in both the row and the
    // message.
    if (!message->claimed && m_SelectedMessageEntry)
        UnreadMessage(*m_SelectedMessageEntry, *message);
}

void InboxView::ClaimReward()
{
    Player::Instance().Claim(ClaimType::Inbox, m_SelectedMessageId, Bind(this, &InboxView::OnClaimSuccess),
                             Bind(this, &InboxView::OnClaimError));
}

void InboxView::OnClaimSuccess()
{
    OnlineManager::Instance().GetMessage(m_SelectedMessageId)->claimed = true;
    // The labels follow the order of the buttons in DisplayMessage, Close first.
    PopupView::GetView()->RefreshButtons({LocaleCommons::CLOSE, Localize("Popup.Inbox.ClaimedBtn")});
    PopupView::GetView()->DisableButton(CLAIM_BUTTON);
    OnlineManager::Instance().DeleteMessage(m_SelectedMessageId);
    // Comes last, as it clears the id that the calls above use.
    DeleteMessage();
}

void InboxView::OnClaimError()
{
    ShowError(Localize("Popup.Inbox.ClaimErrTitle"), Localize("Popup.Inbox.ClaimErrContent"));
}

void InboxView::DeleteMessage()
{
    // Needs a selected row, and empties the member so that nothing here still points at it.
    std::exchange(m_SelectedMessageEntry, nullptr)->Destroy();
    m_SelectedMessageId.clear();
    RefreshEmptyText();
}

void InboxView::OnBackButtonClicked()
{
    // Tested here too, since a redirection calls this without going through the button.
    if (!m_BackButton->interactable())
        return;
    if (IsAtHome()) {
        object().SetActive(false);
        return GameOpeningView::GetView()->RefreshNotifs();
    }
    PauseView::GetView()->RefreshMenuNotif();
    PauseView::GetView()->BackFromSubMenu(object());
}

} // namespace Velmora

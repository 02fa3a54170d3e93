/*
 * Holds the questions and notices that the home screen raises during start-up: an update, a choice
 * between two saves, a story that has moved, and a network error. FlowManager calls most of them
 * through the handlers bound in Open, while SlotThatCanBePlayed is called by OnSaveSlotFound
 * before the menu is filled. The popups give their answers through callbacks, so whatever a
 * callback uses has to outlive the method that made it.
 */
#include "engine/device/Device.h"
#include "flow/FlowManager.h"
#include "flow/OutsidePages.h"
#include "flow/PopupView.h"
#include "flow/screens/home/GameOpeningView.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/utils/DateTimeUtils.h"
#include "player/Player.h"
#include "player/SaveUtils.h"

namespace Velmora {
namespace {

// How far a save has come, for the choice between two of them.
struct SaveProgression {
    uint32_t season = 0;
    uint32_t episode = 0;
    uint32_t progression = 0;
    // Belongs to the save as a whole, not to the furthest slot.
    uint32_t bonusEnergy = 0;
    // The latest time among the slots, which need not be that of the furthest one.
    int64_t timestamp = 0;
};

SaveProgression GetMaximumProgressionInSave(uint32_t bonusEnergy, const std::vector<SaveSlotType>& slots)
{
    SaveProgression furthest{.bonusEnergy = bonusEnergy};
    for (const SaveSlotType& slot : slots) {
        // Taken before the skip below, so that a slot that is less far but newer still counts for
        // the date.
        furthest.timestamp = std::max(furthest.timestamp, slot.timestamp);
        // Pairs compare by season first and then by episode: (2, 1) beats (1, 9). On a tie the
        // earlier slot stays, even if the later one has the higher progression.
        if (std::pair(slot.seasonNumber, slot.episodeNumber) <= std::pair(furthest.season, furthest.episode))
            continue;
        furthest.season = slot.seasonNumber;
        furthest.episode = slot.episodeNumber;
        furthest.progression = slot.progression;
    }
    return furthest;
}

std::string GetFormatedTime(int64_t timestamp)
{
    return Localize("POPUP.CloudSave.FormatedTime",
                    DateTimeUtils::UnixTimeStampToDateTime(static_cast<double>(timestamp)));
}

} // namespace

void GameOpeningView::OnUpdateFound(bool isMandatory, Action ignoreAction)
{
    // The question comes back after the store page, or the player would return to a game that goes nowhere.
    const PopupButtonInfo download{
        .text = isMandatory ? LocaleCommons::OK_STRONG : LocalizableString("Popup.Update.Download"),
        .callback = [] { Device::OpenURL(OutsidePages::storePage()); },
        .lateCallback = Bind(this, &GameOpeningView::OnUpdateFound, isMandatory, ignoreAction),
    };
    const std::string title = Localize("Popup.Update.Title");
    // A mandatory update offers the download alone, so its lateCallback keeps bringing the
    // question back. The optional one adds a close button that runs ignoreAction.
    if (isMandatory)
        PopupView::GetView()->CreatePopup(title, Localize("Popup.Update.Mandatory"), PopupIcons::Settings, {download});
    else
        PopupView::GetView()->CreatePopup(title, Localize("Popup.Update.Advice"), PopupIcons::Settings,
                                          {{LocaleCommons::CLOSE, ignoreAction}, download});
}

void GameOpeningView::PromptCloudSave(const SaveCallResult& save)
{
    std::vector<SaveSlotType> localSlots;
    // An empty slot goes in as a default SaveSlotType, which keeps one entry for each slot.
    for (const std::optional<SaveSlotType>& slot : SaveUtils::LoadAllSaveSlotFiles())
        localSlots.push_back(slot.value_or(SaveSlotType()));
    const SaveProgression local = GetMaximumProgressionInSave(Player::Instance().currentBonusEnergy(), localSlots);
    const SaveProgression server = GetMaximumProgressionInSave(save.save.currentBonusEnergy, save.saveSlots);

    const std::string text =
        Localize("POPUP.CloudSave.SaveDetectedBodyRefacto", server.season, server.episode, server.progression,
                 GetFormatedTime(server.timestamp), server.bonusEnergy, local.season, local.episode, local.progression,
                 GetFormatedTime(local.timestamp), local.bonusEnergy);
    const Ref<PopupView> popup = PopupView::GetView();
    // The retrieve button holds its own copy of the save, because the reference may be gone by the
    // time the player answers.
    popup->CreatePopup(
        Localize("POPUP.CloudSave.SaveDetectedTitle"), text, PopupIcons::NewAdventure,
        {{Localize("POPUP.CloudSave.KeepButton"), [] { Player::Instance().KeepLocalSave(); }},
         {Localize("POPUP.CloudSave.RetrieveButton"), [save] { Player::Instance().GetCloudSave(save); }}});
    // The two saves exclude each other, so the popup must not be dismissed without a choice.
    popup->UnbindBackKey();
}

const SaveSlotType* GameOpeningView::SlotThatCanBePlayed(const SaveSlotType* save)
{
    const FlowManager& flow = FlowManager::Instance();
    // No slot at all is a valid case and passes through as null; the caller then offers the first
    // episode.
    if (!save || flow.IsPlayable(save->seasonNumber, save->episodeNumber))
        return save;
    const std::optional<EpisodeInfo> instead = flow.PlayableInsteadOf(save->seasonNumber, save->episodeNumber);
    // With nothing to move to, the slot is returned unchanged and no popup appears.
    if (!instead)
        return save;

    Player::Instance().MoveSlotTo(*instead);
    PopupView::GetView()->CreatePopup(Localize("Popup.StoryMoved.Title"), Localize("Popup.StoryMoved.Content"),
                                      PopupIcons::NewAdventure,
                                      {{.text = LocaleCommons::OK, .bindToBackButton = true}});
    // Read again after the move, since the pointer passed in may no longer be the current slot.
    return Player::Instance().currentSaveSlot();
}

void GameOpeningView::OnNetworkError(Action retryAction)
{
    PopupView::GetView()->ShowNetworkErrorPopup(std::move(retryAction));
}

} // namespace Velmora

/*
 * Shows the saved games and lets the player inspect, reset, resume or start one. UpdateView fills
 * the rows through ShowSlot, which binds the buttons to their slot. To change slots, SwitchTo
 * notes the episode in m_EpisodeToLoad and asks Player for the switch, and SaveSuccessCallback
 * then loads that episode. A reset loads an episode only if it concerns the slot in play. During a
 * side episode one row remains, under SIDE_EPISODE_SLOT, and its save is found by episode id.
 */
#include "flow/screens/replay/ReplayView.h"

#include "engine/assets/AppResources.h"
#include "engine/core/Time.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "flow/EpisodeTexts.h"
#include "flow/FlowManager.h"
#include "flow/PopupView.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/localization/LocaleCommons.h"
#include "framework/theme/Style.h"
#include "framework/theme/Theme.h"
#include "framework/utils/DateTimeUtils.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/sound/SoundManager.h"

namespace Velmora {
namespace {

constexpr int THUMBNAIL_WIDTH = 512;
constexpr int THUMBNAIL_HEIGHT = 128;

const std::string& SideEpisodeId()
{
    return FlowManager::Instance().currentLevel()->id;
}

const EpisodeInfo& FirstEpisode()
{
    return GameDBUtils::GetGameDB()->episodes.at(0);
}

// In the order that the language reads a name, and never split over two lines.
std::string NamesIn(const SaveSlotType& save)
{
    // The first name alone decides: without it, the placeholder stands for both names.
    if (save.firstName.empty())
        return "???";
    return Localize("Rep.RV.Names", SayDialog::ShownName(save.firstName), SayDialog::ShownName(save.lastName));
}

void Offer(CustomButton& button, const LocalizableString& label, theme::ButtonLook look, Action onClick)
{
    theme::LabelOf(button)->setText(label);
    theme::SetLook(button, look);
    // ShowSlot runs again for the same buttons. Without the clearing, one tap would also run the
    // actions of earlier refreshes, perhaps for a save that is gone.
    button.onClick.Clear();
    button.onClick += std::move(onClick);
}

} // namespace

void ReplayView::OnUpdate()
{
    if (TakeBackKey())
        m_BackButton->SimulateClick();
}

void ReplayView::OnDisable()
{
    for (const Ref<SlotSaveItem>& row : m_Slots) {
        if (row)
            row->bgBackground->sprite.reset();
    }
}

void ReplayView::UpdateView()
{
    const bool isSideEpisode = FlowManager::Instance().isPlayingSideEpisode();
    // A side episode has a single save, so the other rows are destroyed for good. On a later call
    // the size is already 1 and the loop does nothing. In the main story the first condition stops
    // it at once.
    for (; isSideEpisode && m_Slots.size() > 1; m_Slots.pop_back())
        m_Slots.back()->object().Destroy();
    for (uint32_t i = 0; i < m_Slots.size(); ++i)
        ShowSlot(*m_Slots[i], isSideEpisode ? SIDE_EPISODE_SLOT : i + 1);
}

void ReplayView::ShowSlot(const SlotSaveItem& row, uint32_t slotNumber)
{
    const bool isSide = slotNumber == SIDE_EPISODE_SLOT;
    const std::optional<SaveSlotType> save =
        isSide ? SaveUtils::LoadSaveSlotFile(SideEpisodeId()) : SaveUtils::LoadSaveSlotFile(slotNumber);
    row.title->SetActive(save.has_value());
    row.content->object().SetActive(save.has_value());
    // The second button resumes a save of the main story. A side episode is listed only while it
    // is being played, so there is nothing to switch to.
    row.button2->object().SetActive(save && !isSide);
    if (!save) {
        row.bgBackground->sprite = m_EmptySprite;
        return Offer(*row.button1, m_NewStoryBtn, theme::PLAIN_BUTTON,
                     Bind(this, &ReplayView::OnClickNewStoryButton, slotNumber));
    }

    row.titleText->setText(NamesIn(*save));
    row.content->setText(isSide ? EpisodeTexts::Title(save->episodeTitle)
                                : Localize("Rep.RV.Content", save->seasonNumber, save->episodeNumber));
    row.bgBackground->sprite = PictureOf(isSide ? SaveUtils::LoadBackgroundThumbnail(SideEpisodeId())
                                                : SaveUtils::LoadBackgroundThumbnail(slotNumber),
                                         *save);
    // The slot in play gets the main look. Its resume button only leads back, as
    // OnClickResumeButton shows.
    const bool isInPlay = slotNumber == Player::Instance().currentSlotNumber();
    Offer(*row.button1, m_SettingsBtn, theme::QUIET_BUTTON,
          Bind(this, &ReplayView::OnClickSettingsButton, *save, slotNumber));
    Offer(*row.button2, m_ResumeBtn, isInPlay ? theme::MAIN_BUTTON : theme::PLAIN_BUTTON,
          Bind(this, &ReplayView::OnClickResumeButton, *save, slotNumber));
}

// The poster stands in for a missing thumbnail. It is loaded only then: in an episode, it would hold its memory for
// nothing.
std::shared_ptr<Sprite> ReplayView::PictureOf(const BackgroundThumbnail& thumbnail, const SaveSlotType& save) const
{
    // A thumbnail counts only if it was made for the background that the save names. Otherwise the
    // row would show another place.
    if (thumbnail.data.empty() || thumbnail.name != save.backgroundName)
        return AppResources::Sprite(theme::BACKDROP);
    const std::string bytes(thumbnail.data.begin(), thumbnail.data.end());
    Result<Pixels> pixels =
        thumbnail.isRaw ? Pixels::FromRawBytes(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, bytes) : DecodePicture(bytes);
    // Bytes that cannot be turned into pixels end with the poster as well, so a damaged thumbnail
    // does not leave the row without a picture.
    return pixels ? Sprite::Create(Texture::Create(*std::move(pixels))) : AppResources::Sprite(theme::BACKDROP);
}

void ReplayView::OnClickSettingsButton(const SaveSlotType& save, uint32_t slotNumber)
{
    const DateTime saved = DateTimeUtils::UnixTimeStampToDateTime(static_cast<double>(save.timestamp));
    const std::string episode = slotNumber == SIDE_EPISODE_SLOT
                                    ? EpisodeTexts::Title(save.episodeTitle)
                                    : EpisodeTexts::Number(save.seasonNumber, save.episodeNumber);
    const std::string nameAndDate =
        Localize("Popup.Replay.NameDate", NamesIn(save), LocalizationManager::InferCulture().ShortDate(saved),
                 saved.hour(), saved.minute());
    PopupView::GetView()->CreatePopup(Localize("Popup.Replay.Settings"),
                                      episode + "\n" + EpisodeTexts::Progression(save.progression) + nameAndDate,
                                      PopupIcons::Settings,
                                      {{.text = LocaleCommons::BACK, .isMain = true},
                                       {.text = Localize("Popup.Replay.Reset"),
                                        .lateCallback = Bind(this, &ReplayView::OnClickDeleteSave, slotNumber)}});
}

void ReplayView::OnClickDeleteSave(uint32_t slotNumber)
{
    PopupView::GetView()->CreatePopup(
        Localize("Popup.Replay.ConfirmationTitle"), Localize("Popup.Replay.ConfirmationDesc"), PopupIcons::Settings,
        {{LocaleCommons::NO},
         {LocaleCommons::YES, Bind(this, &ReplayView::DeleteSave, slotNumber), slotNumber != SIDE_EPISODE_SLOT}});
}

void ReplayView::DeleteSave(uint32_t slotNumber)
{
    if (slotNumber == SIDE_EPISODE_SLOT)
        return RestartSideEpisode();
    // The success callback gets no slot number, so whether the slot in play is affected has to be
    // noted before the request.
    m_IsDeletingCurrentSlot = slotNumber == Player::Instance().currentSlotNumber();
    Player::Instance().DeleteSaveSlot(slotNumber, Bind(this, &ReplayView::DeleteSaveSuccessCallback),
                                      Bind(this, &ReplayView::SaveErrorCallback), Bind(this, &ReplayView::UpdateView));
}

void ReplayView::RestartSideEpisode()
{
    m_EpisodeToLoad = *FlowManager::Instance().currentLevel();
    // The save is rewound, not deleted: progression, affinities and facts go, while the other
    // fields, such as the names, are left alone. Without a current slot there is nothing to
    // rewind, and the episode is just loaded.
    if (SaveSlotType* slot = Player::Instance().currentSaveSlot()) {
        slot->startNextEpisode = true;
        slot->progression = 0;
        slot->characterAffinities.clear();
        slot->facts.clear();
        SaveUtils::WriteSaveSlot(*slot, m_EpisodeToLoad.id);
    }
    SaveSuccessCallback();
}

void ReplayView::DeleteSaveSuccessCallback()
{
    UpdateView();
    PopupView::GetView()->HidePopup();
    // After another slot is deleted, the refreshed list is enough. If it was the slot in play, the
    // story behind the page has lost its save, so the first episode is loaded.
    if (!m_IsDeletingCurrentSlot)
        return;
    m_EpisodeToLoad = FirstEpisode();
    SaveSuccessCallback();
}

void ReplayView::OnClickResumeButton(const SaveSlotType& save, uint32_t slotNumber)
{
    if (slotNumber == Player::Instance().currentSlotNumber())
        OnBackButtonClicked();
    else
        SwitchTo(slotNumber, EpisodeInfo(save.episodeTitle, save.seasonNumber, save.episodeNumber));
}

void ReplayView::OnClickNewStoryButton(uint32_t slotNumber)
{
    if (slotNumber == SIDE_EPISODE_SLOT)
        RestartSideEpisode();
    else
        SwitchTo(slotNumber, FirstEpisode());
}

void ReplayView::SwitchTo(uint32_t slotNumber, EpisodeInfo episode)
{
    // Has to be set before the request, because SaveSuccessCallback takes no arguments and loads
    // whatever is here.
    m_EpisodeToLoad = std::move(episode);
    SetWaiting(true);
    Player::Instance().SwitchSlot(slotNumber, Bind(this, &ReplayView::SaveSuccessCallback),
                                  Bind(this, &ReplayView::SaveErrorCallback));
}

// Nothing else can be done meanwhile: a second switch, or the story going on, would mix up two slots.
void ReplayView::SetWaiting(bool waiting)
{
    m_Spinner->SetActive(waiting);
    m_BackButton->locked = waiting;
    for (const Ref<SlotSaveItem>& row : m_Slots) {
        row->button1->setInteractable(!waiting);
        row->button2->setInteractable(!waiting);
    }
}

void ReplayView::SaveSuccessCallback()
{
    SoundManager& sound = SoundManager::Instance();
    sound.StopAllMusics();
    sound.StopAllAmbients();
    sound.SetMusicSourdine(false);
    if (!Player::Instance().currentSaveSlot())
        sound.PlayMusicChill();
    // This way out of the pause does not go through Resume, so the time that the pause stopped is
    // set going here, before the episode loads.
    Time::setTimeScale(1);
    SetWaiting(false);
    FlowManager::Instance().LoadEpisode(m_EpisodeToLoad);
}

void ReplayView::SaveErrorCallback()
{
    PopupView::GetView()->CreatePopup(LocaleCommons::ERROR_TITLE, LocaleCommons::ERROR_SERVER, PopupIcons::Settings,
                                      {{LocaleCommons::OK}});
    // Makes the page usable again after a failed switch, so that the player can try once more or
    // go back. No episode is loaded.
    SetWaiting(false);
}

void ReplayView::OnBackButtonClicked()
{
    // While a pop-up is open, going back does nothing. Otherwise the page would close underneath
    // it.
    if (!PopupView::GetView()->GetPopup())
        PauseView::GetView()->BackFromSubMenu(object());
}

} // namespace Velmora

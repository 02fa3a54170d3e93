/*
 * Runs the gallery page: it makes a row per episode each time the page is enabled, fills the rows
 * once the list of unlocked souvenirs is there, and destroys them when the page is disabled. Row i
 * always stands for episode i of the game database, and filling relies on that shared order. A
 * failed list update offers a retry or the way back. The back key is handled by what is on screen:
 * an open picture, one still coming or going, or the bare list.
 */
#include "flow/screens/souvenirs/SouvenirView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/PopupView.h"
#include "flow/screens/BackKey.h"
#include "flow/screens/pause/PauseView.h"
#include "flow/screens/souvenirs/SouvenirItemController.h"
#include "framework/animation/CustomButton.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/Player.h"
#include "player/Souvenir.h"
#include "player/SouvenirsManager.h"

namespace Velmora {
namespace {

// Gives the souvenir of one episode and slot, or null if it is not in the list, which the row then
// shows as locked. Empty entries are skipped, and std::cmp_equal compares the numbers by value
// even where one side is signed and the other is not.
SouvenirView::SouvenirPtr FindIn(const SouvenirsManager::Souvenirs& souvenirs, const EpisodeInfo& episode, uint8_t slot)
{
    const auto found = std::ranges::find_if(souvenirs, [&](const SouvenirView::SouvenirPtr& souvenir) {
        return souvenir && souvenir->slot == slot && std::cmp_equal(souvenir->season, episode.season)
               && std::cmp_equal(souvenir->episode, episode.episode);
    });
    return found == souvenirs.end() ? nullptr : *found;
}

} // namespace

void SouvenirView::OnEnable()
{
    m_ScrollRect->setVerticalNormalizedPosition(1);
    for (const EpisodeInfo& episode : GameDBUtils::GetGameDB()->episodes)
        CreateEpisodeSouvenirController(episode.season, episode.episode);
    // OnDisable hands back only the loaded data. If the page was closed with a picture open, its
    // sprite, its flag and the hidden back button are put right here.
    PutPictureAway();
    m_UnlockCountText->setText("");
    UpdateSouvenirs();
}

// What a picture that was coming or showing had loaded goes with the gallery.
void SouvenirView::OnDisable()
{
    GiveBackBorrowed();
    // The list is emptied before the rows go, and a row that has already been destroyed is passed
    // over.
    for (const Ref<SouvenirItemController>& row : std::exchange(m_Controllers, {})) {
        if (row)
            row->object().Destroy();
    }
}

void SouvenirView::OnUpdate()
{
    if (!TakeBackKey())
        return;
    // PresentPicture sees the lowered flag and fades the picture out; the gallery itself stays
    // open.
    if (m_IsShowingSouvenir)
        return CloseSouvenir();

    // A picture that is still coming or going is not waited for.
    if (m_SouvenirBG->object().activeSelf()) {
        // The stopped routines can no longer tidy up after themselves, so PutPictureAway does it
        // for them. It also shows the back button again, which the click below uses: one key press
        // drops the picture and leaves the gallery.
        StopAllRoutines();
        PutPictureAway();
    }
    m_BackButton->SimulateClick();
}

void SouvenirView::CreateEpisodeSouvenirController(uint32_t season, uint32_t episode)
{
    SceneObject& row = CreateRow();
    // The episode's id goes in front of the name from the template, so "Souvenir1" differs from
    // row to row.
    for (const Button* button : row.GetComponentsInChildren<Button>())
        button->object().setName(EpisodeInfo::FormatId(season, episode) + button->name());
    m_Controllers.emplace_back(row.GetComponent<SouvenirItemController>());
    m_Controllers.back()->episodeTitle->setText(Localize(m_EpisodeNum.stringID, season, episode));
}

void SouvenirView::UpdateSouvenirs()
{
    if (!OnlineManager::Instance().isConnected())
        return OnUpdateSouvenirsError();
    // A retry replaces the earlier wait, so that the rows are not filled twice.
    m_ListWait.Stop();
    m_ListWait = StartRoutine(WaitForSouvenirsUpdate());
}

Routine SouvenirView::WaitForSouvenirsUpdate()
{
    // An error brings up the pop-up but does not end this routine, which goes on waiting until a
    // retry made online replaces it.
    SouvenirsManager::Instance().UpdateSouvenirList({}, Bind(this, &SouvenirView::OnUpdateSouvenirsError));
    co_await Until([] { return SouvenirsManager::Instance().areSouvenirsLoaded(); });
    LoadEpisodeSouvenirs();
}

// The pop-up tells whether it is the network or the server.
void SouvenirView::OnUpdateSouvenirsError()
{
    // The error can arrive after the page has closed, and then no pop-up is shown.
    if (isActiveAndEnabled())
        PopupView::GetView()->ShowNetworkErrorPopup(Bind(this, &SouvenirView::UpdateSouvenirs),
                                                    Bind(this, &SouvenirView::OnBackButtonClicked));
}

void SouvenirView::LoadEpisodeSouvenirs()
{
    const SouvenirsManager::Souvenirs unlocked = SouvenirsManager::Instance().GetUnlockedSouvenirs();
    const std::shared_ptr<GameDB> gameDB = GameDBUtils::GetGameDB();
    // The count is of the tiles that show a souvenir, so that it never counts one that no row holds.
    size_t shown = 0;
    for (size_t i = 0; i < m_Controllers.size(); ++i) {
        // OnEnable made the rows by walking this same list, so one index serves both.
        const EpisodeInfo& episode = gameDB->episodes.at(i);
        const SouvenirPtr first = FindIn(unlocked, episode, 1);
        const SouvenirPtr second = FindIn(unlocked, episode, 2);
        // Each souvenir found adds one: rows with two, one and none give 3.
        shown += static_cast<size_t>(first != nullptr) + static_cast<size_t>(second != nullptr);
        m_Controllers[i]->Fill(first, second, *this);
    }
    m_UnlockCountText->setText(Localize(m_UnlockDisplay.stringID, shown, Souvenir::PER_EPISODE * m_Controllers.size()));
}

void SouvenirView::OnBackButtonClicked()
{
    PauseView::GetView()->BackFromSubMenu(object());
}

} // namespace Velmora

#include "player/Player.h"

#include "flow/FlowManager.h"
#include "flow/PopupView.h"
#include "framework/localization/LocaleCommons.h"
#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/SaveUtils.h"
#include "player/records/EpisodeInfo.h"
#include "presentation/stage/CharacterData.h"

#include <algorithm>
#include <utility>

namespace Velmora {

namespace {

int32_t& ScoreOf(std::vector<CharacterAffinity>& affinities, const std::string& name, int32_t startingScore)
{
    const auto known = std::ranges::find(affinities, name, &CharacterAffinity::name);
    if (known != affinities.end())
        return known->score;
    affinities.push_back({name, startingScore});
    return affinities.back().score;
}

} // namespace

void Player::SetName(std::string firstName, std::string lastName)
{
    m_FirstName = std::move(firstName);
    m_LastName = std::move(lastName);
}

void Player::SetCatName(std::string catName)
{
    m_CatName = std::move(catName);
}

void Player::LoadSaveSlot()
{
    const FlowManager& flow = FlowManager::Instance();
    m_CurrentSaveSlot = flow.isPlayingSideEpisode() ? SaveUtils::LoadSaveSlotFile(flow.currentLevel()->id)
                                                    : SaveUtils::LoadSaveSlotFile(m_SlotNumber);
    m_CharacterAffinities.clear();
    m_Facts.clear();
    if (!m_CurrentSaveSlot)
        return;
    for (const auto& [name, score] : m_CurrentSaveSlot->characterAffinities)
        ScoreOf(m_CharacterAffinities, name, score) = score;
    for (const std::string& fact : m_CurrentSaveSlot->facts)
        SaveFact(fact);
}

void Player::SwitchSlot(uint32_t slotNumber, Action onSwitched, Action onError)
{
    if (!save() || !IsSaveSlotNumber(slotNumber))
        return onError();

    const auto onConfirmed = [=, this] {
        save()->currentSlotSave = m_SlotNumber = slotNumber;
        LoadSaveSlot();
        onSwitched();
    };
    const auto onFailed = [=, this] {
        if (save())
            save()->currentSlotSave = m_SlotNumber;
        onError();
    };
    save()->currentSlotSave = slotNumber;
    PostSave(Bind(this, onConfirmed), Bind(this, onFailed), SaveChange::SWITCH_SLOT);
}

void Player::DeleteSaveSlot(uint32_t slotNumber, Action onDeleted, Action onError, Action onKept,
                            std::function<bool()> isOwed)
{
    const uint64_t change = ++m_LatestSlotChange;
    const Ticket ticket = m_Account.TicketForRequest();
    const auto onAnswer = [=, this](const std::string&, const std::string& answer) {
        const auto result = FromJson<SaveCallResult>(answer);
        if (!result || !result->success || !m_Account.IsCurrent(ticket) || result->saveSlots.size() < slotNumber) {
            EndSlotWrite(slotNumber, change);
            return onError();
        }

        ApplyAnswer(result->save, ticket);
        const SaveSlotType& held = result->saveSlots[slotNumber - 1];
        if (result->stale) {
            // The server holds this device's own change, whose answer was lost: the deletion goes again from there.
            if (!TakeSlotChangedElsewhere(slotNumber, held))
                return SendSlotWrite(slotNumber);
            onKept();
            // The slot in play is told of, and played on from, like any other change of it made elsewhere.
            if (slotNumber != m_SlotNumber)
                ShowStoryWentOn(nullptr);
            return;
        }
        EndSlotWrite(slotNumber, change);
        m_UnansweredPosts.erase(slotNumber);
        if (uint64_t& inFile = m_ChangeInSlotFile[slotNumber]; change > inFile) {
            inFile = change;
            SaveUtils::WriteConfirmedSlot(held, slotNumber);
            OnSlotConfirmed(slotNumber, change, held.revision);
            if (slotNumber == m_SlotNumber && !FlowManager::Instance().isPlayingSideEpisode())
                LoadSaveSlot();
        }
        onDeleted();
    };
    // The server may have deleted it all the same: a later write that is answered with the deletion is no news.
    const auto onFailed = [=, this](const std::string&, const std::string&) {
        m_UnansweredPosts[slotNumber].push_back({});
        EndSlotWrite(slotNumber, change);
        onError();
    };
    const auto send = [=, this](int64_t revision) {
        OnlineManager::Instance().DeleteSaveFromServer(slotNumber, revision, Bind(this, onAnswer),
                                                       Bind(this, onFailed));
    };
    QueueSlotWrite(slotNumber, change, Bind(this, send), std::move(isOwed), onKept);
}

bool Player::TakeSlotChangedElsewhere(uint32_t slotNumber, const SaveSlotType& slot)
{
    std::vector<SaveSlotType> unanswered = std::exchange(m_UnansweredPosts[slotNumber], {});
    // An empty slot sent is a deletion.
    const auto isSlot = [&slot](const SaveSlotType& sent) {
        if (sent.isEmpty())
            return slot.isEmpty();
        return !slot.isEmpty() && sent.startNextEpisode == slot.startNextEpisode && slot.Equals(sent);
    };
    uint64_t& inFile = m_ChangeInSlotFile[slotNumber];
    const std::deque<SlotWrite>& writes = m_SlotWrites[slotNumber];
    if (std::ranges::any_of(unanswered, isSlot)) {
        // The device's own change: the writes still to go, the one sent again first, go on from it, and their answers
        // are written over it.
        if (!writes.empty())
            inFile = std::max(inFile, writes.front().serial - 1);
        SaveUtils::WriteConfirmedSlot(slot, slotNumber);
        return false;
    }

    // What this device still meant to write there went on from what it had, and would undo the other's change; an
    // answer to one of them that is still on its way is not written over the other's.
    inFile = m_LatestSlotChange;
    SaveUtils::WriteConfirmedSlot(slot, slotNumber);
    m_SlotWrites[slotNumber].clear();
    const std::string& account = OnlineManager::Instance().federatedID();
    m_MoveSince.erase(slotNumber);
    SettleOwedOfSlot(account, slotNumber);
    Log::Warning("Slot {} went on on another device: the server holds it at revision {} ({} command {}), which this "
                 "device takes",
                 slotNumber, slot.revision, EpisodeInfo::FormatId(slot.seasonNumber, slot.episodeNumber),
                 slot.commandId);
    if (slotNumber == m_SlotNumber && !FlowManager::Instance().isPlayingSideEpisode()) {
        LoadSaveSlot();
        // During the load, the slot is shown as it now is anyway.
        if (m_IsLoaded)
            ShowStoryWentOn(Bind(this, &Player::PlayOnFromSlot));
    }
    return true;
}

void Player::ShowStoryWentOn(Action onClosed)
{
    if (const Ref<PopupView> popup = PopupView::GetView())
        popup->CreatePopup(Localize("Popup.StoryWentOn.Title"), Localize("Popup.StoryWentOn.Content"),
                           PopupIcons::NewAdventure,
                           {{.text = LocaleCommons::OK, .lateCallback = onClosed, .bindToBackButton = true}});
}

// An episode in play starts again where the slot now is, as a resume does; elsewhere the home screen shows it.
void Player::PlayOnFromSlot()
{
    FlowManager& flow = FlowManager::Instance();
    if (flow.isPlayingSideEpisode())
        return;
    if (!flow.currentLevel() || !m_CurrentSaveSlot)
        return flow.GoHome();
    const SaveSlotType& slot = *m_CurrentSaveSlot;
    flow.LoadEpisode(EpisodeInfo(slot.episodeTitle, slot.seasonNumber, slot.episodeNumber));
}

int32_t Player::GetAffinity(const CharacterData& character)
{
    return ScoreOf(m_CharacterAffinities, character.name, character.relationLevel);
}

void Player::UpdateAffinity(const CharacterData& character, int32_t scoreToAdd)
{
    ScoreOf(m_CharacterAffinities, character.name, character.relationLevel) += scoreToAdd;
}

void Player::SaveFact(const std::string& fact)
{
    if (CheckFacts({fact}) == 0)
        m_Facts.push_back(fact);
}

int32_t Player::CheckFacts(const std::vector<std::string>& facts) const
{
    const auto isRecorded = [this](const std::string& fact) {
        return std::ranges::find(m_Facts, fact) != m_Facts.end();
    };
    return static_cast<int32_t>(std::ranges::count_if(facts, isRecorded));
}

} // namespace Velmora

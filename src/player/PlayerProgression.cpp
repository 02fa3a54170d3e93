#include "player/Player.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "flow/FlowManager.h"
#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/SaveUtils.h"
#include "player/records/EpisodeInfo.h"

namespace Velmora {

SaveSlotType Player::BeginSnapshot() const
{
    SaveSlotType snapshot = m_CurrentSaveSlot.value_or(SaveSlotType());
    snapshot.timestamp = Time::UnixMilliseconds();
    snapshot.startNextEpisode = false;
    snapshot.firstName = m_FirstName;
    snapshot.lastName = m_LastName;
    snapshot.catName = m_CatName;
    snapshot.characterAffinities = m_CharacterAffinities;
    snapshot.facts = m_Facts;
    return snapshot;
}

void Player::PostProgression(const SaveSlotType& snapshot, bool consumeEnergy, const std::string& commandType,
                             Callback<bool> onSuccess, Action onError, TimeoutSetting timeout, Action onRefused)
{
    if (m_AwaitedProgression)
        Log::Warning("A progression post request is already running.");
    const ProgressionPost post{
        ++m_LatestSlotChange, m_SlotNumber, m_Account.TicketForRequest(), onSuccess, onError, onRefused};
    if (onSuccess || onError)
        m_AwaitedProgression = post.serial;
    m_LatestSnapshot = post.serial;
    m_CurrentSaveSlot = snapshot;
    SendProgression(post, snapshot, consumeEnergy, commandType, timeout);
}

void Player::SendProgression(const ProgressionPost& post, const SaveSlotType& snapshot, bool consumeEnergy,
                             const std::string& commandType, TimeoutSetting timeout)
{
    const auto send = [=, this](int64_t revision) {
        const auto onFailed = [this, post, snapshot] {
            EndProgressionPost(post);
            m_UnansweredPosts[post.slotNumber].push_back(snapshot);
            EndSlotWrite(post.slotNumber, post.serial);
            post.onError();
        };
        SaveSlotType sent = snapshot;
        sent.revision = revision;
        OnlineManager::Instance().PostProgressionToServer(post.slotNumber, sent, consumeEnergy, commandType,
                                                          Bind(this, &Player::OnProgressionPosted, post),
                                                          Bind(this, onFailed), timeout);
    };
    QueueSlotWrite(post.slotNumber, post.serial, Bind(this, send), post.isOwed,
                   Bind(this, [post] { post.onSuccess(false); }));
}

void Player::QueueSlotWrite(uint32_t slotNumber, uint64_t serial, Callback<int64_t> send, std::function<bool()> isOwed,
                            Action onSettled)
{
    std::deque<SlotWrite>& writes = m_SlotWrites[slotNumber];
    writes.push_back({serial, std::move(send), std::move(isOwed), std::move(onSettled)});
    if (writes.size() == 1)
        SendSlotWrite(slotNumber);
}

// A copy is called: a write that fails at once ends, and leaves the queue, within the call. What is owed and was
// settled meanwhile, by a later change of the slot confirmed before its turn, would undo that change.
void Player::SendSlotWrite(uint32_t slotNumber)
{
    std::deque<SlotWrite>& writes = m_SlotWrites[slotNumber];
    while (!writes.empty() && writes.front().isOwed && !writes.front().isOwed()) {
        const Action settled = writes.front().onSettled;
        writes.pop_front();
        if (settled)
            settled();
    }
    if (!writes.empty())
        Callback<int64_t>(writes.front().send)(SaveUtils::ConfirmedRevision(slotNumber));
}

void Player::EndSlotWrite(uint32_t slotNumber, uint64_t serial)
{
    std::deque<SlotWrite>& writes = m_SlotWrites[slotNumber];
    if (writes.empty() || writes.front().serial != serial)
        return;
    writes.pop_front();
    SendSlotWrite(slotNumber);
}

void Player::OnProgressionPosted(const ProgressionPost& post, const std::string&, const std::string&,
                                 const std::string& answer)
{
    EndProgressionPost(post);
    const auto result = FromJson<ProgressionCallResult>(answer);
    if (result && result->success && result->stale && m_Account.IsCurrent(post.ticket)) {
        ApplyAnswer(result->save, post.ticket);
        // The server holds this device's own change, whose answer was lost: the post goes again from there.
        if (!TakeSlotChangedElsewhere(post.slotNumber, result->saveSlot))
            SendSlotWrite(post.slotNumber);
        return;
    }
    if (result)
        m_UnansweredPosts.erase(post.slotNumber);
    const bool isAnswered = result && result->success && m_Account.IsCurrent(post.ticket)
                            && (result->outOfEnergy || !result->saveSlot.isEmpty());
    if (isAnswered) {
        ApplyAnswer(result->save, post.ticket);
        if (!result->outOfEnergy)
            StoreAnsweredSlot(post, result->saveSlot);
    }
    // The next write of the slot goes from the revision that this one left in the file.
    EndSlotWrite(post.slotNumber, post.serial);
    if (isAnswered) {
        post.onSuccess(result->outOfEnergy);
        return PostCloudSettings();
    }
    if (result && !result->success && post.onRefused && m_Account.IsCurrent(post.ticket))
        return post.onRefused();
    post.onError();
}

void Player::StoreAnsweredSlot(const ProgressionPost& post, const SaveSlotType& slot)
{
    uint64_t& inFile = m_ChangeInSlotFile[post.slotNumber];
    if (post.serial < inFile)
        return;
    inFile = post.serial;
    // A change posted before the move was made and confirmed after it is this device's own, which the move follows:
    // rebased before the file is written, settled after, so that a kill in between leaves what the next start derives
    // the same way (a move is settled when its slot file holds a revision above the move's).
    const auto since = m_MoveSince.find(post.slotNumber);
    const bool isMoveBefore = since != m_MoveSince.end() && post.serial < since->second;
    if (isMoveBefore)
        OnSlotConfirmed(post.slotNumber, post.serial, slot.revision);
    SaveUtils::WriteSaveSlot(slot, post.slotNumber);
    if (!isMoveBefore)
        OnSlotConfirmed(post.slotNumber, post.serial, slot.revision);

    const bool isInPlay = post.slotNumber == m_SlotNumber && !FlowManager::Instance().isPlayingSideEpisode();
    if (isInPlay && post.serial == m_LatestSnapshot)
        m_CurrentSaveSlot = slot;
}

void Player::EndProgressionPost(const ProgressionPost& post)
{
    if (m_AwaitedProgression == post.serial)
        m_AwaitedProgression.reset();
}

void Player::WriteSideEpisodeProgression(const SaveSlotType& snapshot, const std::string& sideEpisodeId,
                                         Callback<bool> onSuccess, Action onError)
{
    m_CurrentSaveSlot = snapshot;
    if (!SaveUtils::WriteSaveSlot(snapshot, sideEpisodeId))
        return onError();
    onSuccess(false);
    PostCloudSettings();
}

void Player::SaveEndEpisode(uint32_t nextSeason, uint32_t nextEpisode, const std::string& nextTitle,
                            const std::string& sideEpisodeId)
{
    SaveSlotType slot = m_CurrentSaveSlot ? *m_CurrentSaveSlot : BeginSnapshot();
    slot.startNextEpisode = true;
    slot.progression = 0;
    if (!sideEpisodeId.empty()) {
        m_CurrentSaveSlot = slot;
        SaveUtils::WriteSaveSlot({.episodeTitle = slot.episodeTitle, .startNextEpisode = true}, sideEpisodeId);
        return;
    }
    slot.seasonNumber = nextSeason;
    slot.episodeNumber = nextEpisode;
    slot.episodeTitle = nextTitle;
    PostEndOfEpisode(slot);
}

void Player::MoveSlotTo(const EpisodeInfo& episode)
{
    const SaveSlotType held = m_CurrentSaveSlot.value_or(SaveSlotType());
    const SaveSlotType moved{.episodeTitle = episode.title,
                             .seasonNumber = episode.season,
                             .episodeNumber = episode.episode,
                             .firstName = held.firstName,
                             .lastName = held.lastName,
                             .catName = held.catName,
                             .startNextEpisode = true,
                             .characterAffinities = held.characterAffinities,
                             .timestamp = Time::UnixMilliseconds(),
                             .facts = held.facts,
                             .revision = held.revision};
    Log::Warning("The slot in {} moves to the start of {}",
                 EpisodeInfo::FormatId(held.seasonNumber, held.episodeNumber), episode.ToString());
    PostEndOfEpisode(moved);
}

void Player::OnSlotConfirmed(uint32_t slotNumber, uint64_t serial, int64_t revision)
{
    const std::string& account = OnlineManager::Instance().federatedID();
    OwedRecord& record = OwedRecord::Get();
    const auto since = m_MoveSince.find(slotNumber);
    // A change posted before the move and confirmed after it was made is this device's own, which the move follows.
    if (since != m_MoveSince.end() && serial < since->second)
        return record.RebaseMove(account, slotNumber, revision);
    if (since != m_MoveSince.end()) {
        m_MoveSince.erase(since);
        record.SettleMove(account, slotNumber);
    }
    // A slot on its way back is overtaken too: the server holds a later one.
    for (const ReturnedSlot& slot : record.ReturnsOf(account)) {
        if (slot.slotNumber == slotNumber && slot.slot.revision < revision)
            record.SettleReturn(account, slotNumber);
    }
}

// The move is a promise: until the server has it, or a later change of the slot, the slot would bring the player
// back to the end of the episode at the next start. So it is kept until then, and sent again whatever later posts do.
void Player::PostEndOfEpisode(const SaveSlotType& slot)
{
    const PromisedMove move{OnlineManager::Instance().federatedID(), m_SlotNumber, slot};
    OwedRecord::Get().KeepMove(move);
    m_MoveSince[m_SlotNumber] = m_LatestSlotChange + 1;
    m_CurrentSaveSlot = slot;
    SendMove(move);
    SendOwed();
}

} // namespace Velmora

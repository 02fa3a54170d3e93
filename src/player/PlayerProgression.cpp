#include "player/Player.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "flow/FlowManager.h"
#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/SaveUtils.h"
#include "player/records/EpisodeInfo.h"

namespace Velmora {
namespace {

constexpr float FIRST_RESEND_DELAY = 2; // seconds of real time, doubled at each failure
constexpr float LONGEST_RESEND_DELAY = 60;

} // namespace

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
    const auto onFailed = [this, post] {
        EndProgressionPost(post);
        post.onError();
    };
    OnlineManager::Instance().PostProgressionToServer(post.slotNumber, snapshot, consumeEnergy, commandType,
                                                      Bind(this, &Player::OnProgressionPosted, post),
                                                      Bind(this, onFailed), timeout);
}

void Player::OnProgressionPosted(const ProgressionPost& post, const std::string&, const std::string&,
                                 const std::string& answer)
{
    EndProgressionPost(post);
    const auto result = FromJson<ProgressionCallResult>(answer);
    if (result && !result->success && post.onRefused && m_Account.IsCurrent(post.ticket))
        return post.onRefused();
    if (!result || !result->success || !m_Account.IsCurrent(post.ticket))
        return post.onError();
    if (!result->outOfEnergy && result->saveSlot.isEmpty())
        return post.onError();

    ApplyAnswer(result->save, post.ticket);
    if (!result->outOfEnergy)
        StoreAnsweredSlot(post, result->saveSlot);
    post.onSuccess(result->outOfEnergy);
    PostCloudSettings();
}

void Player::StoreAnsweredSlot(const ProgressionPost& post, const SaveSlotType& slot)
{
    uint64_t& inFile = m_ChangeInSlotFile[post.slotNumber];
    if (post.serial < inFile)
        return;
    inFile = post.serial;
    SaveUtils::WriteSaveSlot(slot, post.slotNumber);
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

// The move is a promise: until the server has it, or a later change of the slot, the slot would bring the player
// back to the end of the episode at the next start. So it is kept until then, and sent again whatever later posts do.
void Player::PostEndOfEpisode(const SaveSlotType& slot)
{
    OwedRecord::Get().KeepMove({OnlineManager::Instance().federatedID(), m_SlotNumber, slot});
    const uint64_t since = m_MoveSince[m_SlotNumber] = m_LatestSlotChange + 1;
    PostProgression(slot, false, "", nullptr, ResendMoveOnFailure(m_SlotNumber, since, FIRST_RESEND_DELAY),
                    TimeoutSetting::DEFAULT, SettleMoveOnRefusal(m_SlotNumber, since));
}

// The server heard the move and will not take it (its catalogue no longer holds that episode): sending it again cannot
// change that, and the slot stays where the server has it, which the start-up check of the catalogue then mends.
Action Player::SettleMoveOnRefusal(uint32_t slotNumber, uint64_t since)
{
    return Bind(this, [this, slotNumber, since] {
        const auto latest = m_MoveSince.find(slotNumber);
        if (latest == m_MoveSince.end() || latest->second != since)
            return;
        Log::Warning("The server will not take the move of slot {}, which is not sent again", slotNumber);
        m_MoveSince.erase(latest);
        OwedRecord::Get().SettleMove(OnlineManager::Instance().federatedID(), slotNumber);
    });
}

Action Player::ResendMoveOnFailure(uint32_t slotNumber, uint64_t since, float delay)
{
    return Bind(this, [this, slotNumber, since, delay] {
        const auto move = OwedRecord::Get().MoveOf(OnlineManager::Instance().federatedID(), slotNumber);
        if (!move)
            return;
        Log::Warning("The move to {} did not reach the server, and is sent again in {} s",
                     EpisodeInfo::FormatId(move->slot.seasonNumber, move->slot.episodeNumber), delay);
        StartRoutine(ResendMove(slotNumber, since, delay));
    });
}

Routine Player::ResendMove(uint32_t slotNumber, uint64_t since, float delay)
{
    co_await RealSeconds(delay);
    // A newer move of the slot has a chain of its own; a move that was settled, or one of another player, is not sent.
    const auto move = OwedRecord::Get().MoveOf(OnlineManager::Instance().federatedID(), slotNumber);
    const auto latest = m_MoveSince.find(slotNumber);
    if (!move || !save() || latest == m_MoveSince.end() || latest->second != since)
        co_return;
    SendMove(*move, since, std::min(delay * 2, LONGEST_RESEND_DELAY));
}

// Not a snapshot: the slot in play may have gone on since.
void Player::SendMove(const PromisedMove& move, uint64_t since, float resendDelay)
{
    const ProgressionPost post{++m_LatestSlotChange,
                               move.slotNumber,
                               m_Account.TicketForRequest(),
                               nullptr,
                               ResendMoveOnFailure(move.slotNumber, since, resendDelay),
                               SettleMoveOnRefusal(move.slotNumber, since)};
    SendProgression(post, move.slot, false, "", TimeoutSetting::DEFAULT);
}

void Player::OnSlotConfirmed(uint32_t slotNumber, uint64_t serial, int64_t revision)
{
    const auto since = m_MoveSince.find(slotNumber);
    if (since == m_MoveSince.end())
        return;
    const std::string& account = OnlineManager::Instance().federatedID();
    // A change posted before the move and confirmed after it was made is this device's own, which the move follows.
    if (serial < since->second)
        return OwedRecord::Get().RebaseMove(account, slotNumber, revision);
    m_MoveSince.erase(since);
    OwedRecord::Get().SettleMove(account, slotNumber);
}

// At the start, a move that the server has not heard of is where the slot is, and is sent again. A slot that the
// server changed since the move was made (another device played on, or deleted it) settles it: that change is newer.
void Player::ApplyPromisedMoves(const std::vector<SaveSlotType>& serverSlots)
{
    const std::string account = OnlineManager::Instance().federatedID();
    for (uint32_t number = 1; number <= std::min<size_t>(serverSlots.size(), SAVE_SLOT_COUNT); ++number) {
        const auto move = OwedRecord::Get().MoveOf(account, number);
        if (!move)
            continue;
        if (serverSlots[number - 1].revision > move->slot.revision) {
            OwedRecord::Get().SettleMove(account, number);
            continue;
        }
        Log::Warning("The move of slot {} to {} is sent again", number,
                     EpisodeInfo::FormatId(move->slot.seasonNumber, move->slot.episodeNumber));
        SaveUtils::WriteSaveSlot(move->slot, number);
        SendMove(*move, m_MoveSince[number] = m_LatestSlotChange + 1, FIRST_RESEND_DELAY);
    }
}

} // namespace Velmora

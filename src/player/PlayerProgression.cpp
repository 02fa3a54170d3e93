#include "player/Player.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "flow/FlowManager.h"
#include "online/OnlineManager.h"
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
                             Callback<bool> onSuccess, Action onError, TimeoutSetting timeout)
{
    if (m_AwaitedProgression)
        Log::Warning("A progression post request is already running.");
    const ProgressionPost post{++m_LatestSlotChange, m_SlotNumber, m_Account.TicketForRequest(), onSuccess, onError};
    if (onSuccess || onError)
        m_AwaitedProgression = post.serial;
    m_LatestSnapshot = post.serial;
    m_CurrentSaveSlot = snapshot;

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
    PostEndOfEpisode(slot, FIRST_RESEND_DELAY);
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
    PostEndOfEpisode(moved, FIRST_RESEND_DELAY);
}

// Until the move reaches the server, its slot would bring the player back to the end of the episode at the next start.
void Player::PostEndOfEpisode(const SaveSlotType& slot, float resendDelay)
{
    const auto serial = std::make_shared<uint64_t>(0);
    const auto onFailed = [this, slot, slotNumber = m_SlotNumber, serial, resendDelay] {
        Log::Warning("The move to {} did not reach the server, and is sent again in {} s",
                     EpisodeInfo::FormatId(slot.seasonNumber, slot.episodeNumber), resendDelay);
        StartRoutine(ResendEndOfEpisode(slot, slotNumber, *serial, resendDelay));
    };
    PostProgression(slot, false, "", nullptr, Bind(this, onFailed));
    *serial = m_LatestSnapshot;
}

Routine Player::ResendEndOfEpisode(SaveSlotType slot, uint32_t slotNumber, uint64_t serial, float delay)
{
    co_await RealSeconds(delay);
    // A later snapshot, another slot or another player makes it out of date.
    if (m_LatestSnapshot != serial || m_SlotNumber != slotNumber || !save())
        co_return;
    PostEndOfEpisode(slot, std::min(delay * 2, LONGEST_RESEND_DELAY));
}

} // namespace Velmora

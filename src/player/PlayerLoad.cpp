#include "player/Player.h"

#include "engine/device/Preferences.h"
#include "flow/FlowManager.h"
#include "online/OnlineManager.h"
#include "player/GameDBUtils.h"
#include "player/OwedRecord.h"
#include "player/SaveUtils.h"
#include "player/SlotRescue.h"
#include "player/Stats.h"
#include "player/records/EpisodeInfo.h"

#include <algorithm>
#include <ranges>
#include <tuple>

namespace Velmora {

namespace {

constexpr const char* FIRST_SAVE_INSTALL_KEY = "FirstSaveInstall";

void ShowStep(LoadingState state)
{
    FlowManager::Instance().SetState(state);
}

// A deleted slot counts: the server knows that it is gone.
bool IsKnown(const SaveSlotType& serverSlot)
{
    return !serverSlot.isEmpty() || serverSlot.revision > 0;
}

bool HasAnySlot(const std::vector<SaveSlotType>& serverSlots)
{
    return serverSlots.size() >= SAVE_SLOT_COUNT && std::ranges::any_of(serverSlots, IsKnown);
}

void WriteSlotFiles(const std::vector<SaveSlotType>& serverSlots)
{
    for (uint32_t number = 1; number <= std::min<size_t>(serverSlots.size(), SAVE_SLOT_COUNT); ++number)
        SaveUtils::WriteConfirmedSlot(serverSlots[number - 1], number);
}

// Whether the server's version of a slot is at least as new as the device's file. A file written before slots had
// revisions is the device's until the server has the slot; a deletion counts as having it.
bool IsServerAsNew(const SaveSlotType& serverSlot, const std::optional<SaveUtils::SlotFile>& file)
{
    if (!file)
        return true;
    if (!file->hasRevision)
        return IsKnown(serverSlot);
    return serverSlot.revision >= file->slot.revision;
}

bool HasSlotFiles()
{
    return std::ranges::any_of(SaveUtils::LoadAllSaveSlotFiles(), [](const auto& file) { return file.has_value(); });
}

// Whether the device holds slots, or deletions of slots, that were played under another account than this one.
bool HasSlotFilesOfAnotherAccount()
{
    const auto isWritten = [](uint32_t number) { return SaveUtils::LoadSlotFile(number).has_value(); };
    return std::ranges::any_of(std::views::iota(1u, SAVE_SLOT_COUNT + 1), isWritten)
           && OnlineManager::Instance().federatedID() != SaveUtils::locallySavedID();
}

bool MatchSlotFiles(const std::vector<SaveSlotType>& serverSlots)
{
    const auto files = SaveUtils::LoadAllSaveSlotFiles();
    return std::equal(files.begin(), files.end(), serverSlots.begin(),
                      [](const auto& file, const SaveSlotType& slot) { return slot.Equals(file); });
}

uint32_t MostAdvancedSlotNumber()
{
    const auto position = [](const std::optional<SaveSlotType>& file) {
        return file ? std::tuple(true, file->seasonNumber, file->episodeNumber, file->commandId)
                    : std::tuple(false, 0u, 0u, 0);
    };
    const auto files = SaveUtils::LoadAllSaveSlotFiles();
    return static_cast<uint32_t>(std::ranges::max_element(files, {}, position) - files.begin()) + 1;
}

SaveGameDataType NewSave()
{
    SaveGameDataType save;
    if (const auto gameDB = GameDBUtils::GetGameDB()) {
        save.currentBonusEnergy = gameDB->startEnergy;
        save.currentDailyEnergy = gameDB->maxDailyEnergy;
    }
    save.currentSlotSave = 1;
    const DateTime now = DateTime::UtcNow();
    save.timeZone = static_cast<int32_t>((now - now.ToLocalTime()) / DateTime::HOUR);
    save.statistics.emplace();
    return save;
}

} // namespace

// The slot files of this account hold the revision that the server confirmed with them, and the revisions alone tell
// which is newer. A higher or equal one of the server's is taken, and an empty one there is a deletion. A lower one
// comes from a server that lost the slot or never had it (an older copy of its database): the device keeps its own,
// a deletion too, and owes it back to the server, which the sender of what is owed sends.
void Player::TakeServerSlotsInOrder(const std::vector<SaveSlotType>& serverSlots)
{
    for (uint32_t number = 1; number <= std::min<size_t>(serverSlots.size(), SAVE_SLOT_COUNT); ++number) {
        const SaveSlotType& slot = serverSlots[number - 1];
        const auto file = SaveUtils::LoadSlotFile(number);
        if (IsServerAsNew(slot, file)) {
            SaveUtils::WriteConfirmedSlot(slot, number);
            continue;
        }
        const SaveSlotType& own = file->slot;
        Log::Warning("The server holds slot {} at revision {} ({} command {}), this device at revision {} ({}), which "
                     "sends its own back",
                     number, slot.revision, EpisodeInfo::FormatId(slot.seasonNumber, slot.episodeNumber),
                     slot.commandId, own.revision,
                     own.isEmpty()
                         ? "deleted"
                         : fmt::format("{} command {}", EpisodeInfo::FormatId(own.seasonNumber, own.episodeNumber),
                                       own.commandId));
        OwedRecord::Get().KeepReturn({OnlineManager::Instance().federatedID(), number, own});
    }
}

bool Player::firstSaveInstall() const
{
    return Preferences::GetInt(FIRST_SAVE_INSTALL_KEY) == 1;
}

void Player::setFirstSaveInstall(bool value)
{
    Preferences::SetInt(FIRST_SAVE_INSTALL_KEY, value);
    Preferences::Save();
}

void Player::Load(Callback<const SaveSlotType*> onLoaded, Callback<Action> onError,
                  Callback<const SaveCallResult&> onCloudSaveDetected)
{
    m_IsLoaded = false;
    m_Account.Forget();
    m_CurrentSaveSlot.reset();
    // What is still to be written was played from the slots of before, which the load replaces.
    m_SlotWrites.clear();
    m_UnansweredPosts.clear();
    m_OwedOnTheirWay.clear();
    m_OnPlayerLoaded = std::move(onLoaded);
    m_OnPlayerLoadError = std::move(onError);
    m_OnCloudSaveDetected = std::move(onCloudSaveDetected);
    StartRoutine(LoadRoutine());
}

Routine Player::LoadRoutine()
{
    ShowStep(LoadingState::Social);
    if (!m_HasDisconnectedFromSocial && !m_IsConnectedToGameCenter && !hasDisconnectedFromGameAccount())
        co_await SignInAtStart();
    CheckDeviceId();
}

Action Player::FailureOf(void (Player::*step)())
{
    return Bind(this, [this, step] { m_OnPlayerLoadError(Bind(this, step)); });
}

void Player::CheckDeviceId()
{
    ShowStep(LoadingState::CheckUDID);
    if (!Stats::udid().empty() || SaveUtils::locallySavedID().empty())
        return RequestToken();

    const auto onFound = [this](const std::string& deviceId) {
        Stats::setUdid(deviceId);
        RequestToken();
    };
    OnlineManager::Instance().GetUDIDFromServer(SaveUtils::locallySavedID(), Bind(this, onFound),
                                                FailureOf(&Player::CheckDeviceId));
}

void Player::RequestToken()
{
    ShowStep(LoadingState::Token);
    OnlineManager::Instance().GetTokenFromServer(GetDeviceUDID(), m_PlayerGameAccountID,
                                                 Bind(this, &Player::RequestSave), FailureOf(&Player::RequestToken));
}

void Player::RequestSave()
{
    ShowStep(LoadingState::GetSave);
    OnlineManager::Instance().GetSaveFromServer(Bind(this, &Player::GetSaveAction), FailureOf(&Player::RequestSave),
                                                false);
}

void Player::GetSaveAction(const std::string&, const std::string& answer)
{
    const auto result = FromJson<SaveCallResult>(answer);
    if (!result || !result->success)
        return FailureOf(&Player::RequestSave)();
    if (result->save.isEmpty()) {
        m_Account.Forget();
        m_CurrentSaveSlot.reset();
        return OnSaveGet();
    }

    LoadSave(result->save);
    if (!HasSlotFilesOfAnotherAccount()) {
        TakeServerSlotsInOrder(result->saveSlots);
        ApplyOwed(result->saveSlots);
    } else if (!HasAnySlot(result->saveSlots))
        return LoadSlotAndGoOn();
    else if (!m_IsConnectedToGameCenter)
        WriteSlotFiles(result->saveSlots);
    else if (!MatchSlotFiles(result->saveSlots))
        return m_OnCloudSaveDetected(*result);
    LoadSlotAndGoOn();
}

void Player::LoadSlotAndGoOn()
{
    // A save from before slots names none yet; its migration loads one.
    if (m_SlotNumber != 0)
        LoadSaveSlot();
    OnSaveGet();
}

void Player::OnSaveGet()
{
    OnlineManager::Instance().GetInboxFromServer();
    if (!save()) {
        setFirstSaveInstall(true);
        return CheckSlotsOnDevice();
    }
    if (save()->currentSlotSave != 0)
        return save()->hasReceivedHard ? OnPlayerLoaded() : ClaimStartGems();

    SaveUtils::MigrateSlotZero();
    save()->currentSlotSave = m_SlotNumber = 1;
    LoadSaveSlot();
    PostMigratedSave();
}

// A first save clears the slots on the device, which belong to another account. But when the server no longer knows
// the account that wrote them, they are all that is left of this player's progress, and move to the new account.
void Player::CheckSlotsOnDevice()
{
    const std::string writer = SaveUtils::locallySavedID();
    if (writer.empty() || !HasSlotFiles())
        return PostFirstSave();

    const auto onAnswer = [this](const std::string& deviceOfWriter) {
        if (deviceOfWriter.empty())
            SlotRescue::Request();
        PostFirstSave();
    };
    OnlineManager::Instance().GetUDIDFromServer(writer, Bind(this, onAnswer), FailureOf(&Player::CheckSlotsOnDevice));
}

void Player::PostFirstSave()
{
    ShowStep(LoadingState::PostSave);
    const Action onFail = FailureOf(&Player::PostFirstSave);
    const auto onPosted = [this, onFail] {
        if (!save())
            return onFail();
        if (SlotRescue::RunIfRequested())
            return SwitchToMostAdvancedSlot();
        for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number)
            SaveUtils::EraseSlotSave(number);
        m_CurrentSaveSlot.reset();
        OnPlayerLoaded();
    };
    SaveGameDataType firstSave = NewSave();
    m_Account.ResetSettings();
    PostSave(Bind(this, onPosted), onFail, SaveChange::FIRST_SAVE, &firstSave);
}

void Player::PostMigratedSave()
{
    ShowStep(LoadingState::PostSave);
    PostSave(Bind(this, &Player::OnSaveGet), FailureOf(&Player::PostMigratedSave),
             m_CurrentSaveSlot ? SaveChange::MIGRATION : SaveChange::MIGRATION_WITHOUT_SLOT, save(), currentSaveSlot());
}

void Player::ClaimStartGems()
{
    ShowStep(LoadingState::ClaimStartHC);
    Claim(ClaimType::StartHard, Stats::maximumProgression(), Bind(this, &Player::OnPlayerLoaded),
          FailureOf(&Player::ClaimStartGems));
}

void Player::GetCloudSave(const SaveCallResult& answer)
{
    WriteSlotFiles(answer.saveSlots);
    SwitchToMostAdvancedSlot();
}

void Player::SwitchToMostAdvancedSlot()
{
    const uint32_t number = MostAdvancedSlotNumber();
    if (number == m_SlotNumber)
        return LoadSlotAndGoOn();
    ShowStep(LoadingState::PostSave);
    SwitchSlot(number, Bind(this, &Player::OnSaveGet), FailureOf(&Player::SwitchToMostAdvancedSlot));
}

void Player::KeepLocalSave()
{
    ShowStep(LoadingState::PostSave);
    const Action onFail = FailureOf(&Player::KeepLocalSave);
    const auto onAnswer = [this, onFail](const std::string&, const std::string&, const std::string& answer) {
        const auto result = FromJson<SaveCallResult>(answer);
        if (!result || !result->success)
            return onFail();
        WriteSlotFiles(result->saveSlots);
        // Nothing of the save that was just replaced on the server is to be kept.
        if (!result->save.isEmpty())
            m_Account.Forget();
        LoadSave(result->save);
        LoadSlotAndGoOn();
    };
    OnlineManager& online = OnlineManager::Instance();
    online.PostOverrideCloudSave(GetDeviceUDID(), online.federatedID(), Bind(this, onAnswer), onFail);
}

void Player::OnPlayerLoaded()
{
    m_IsLoaded = true;
    m_OnPlayerLoadError = nullptr;
    m_OnCloudSaveDetected = nullptr;
    std::exchange(m_OnPlayerLoaded, nullptr)(currentSaveSlot());
    m_LastRefillRequest.reset();
    RestartRefillTimer();
    SendOwed();
}

} // namespace Velmora

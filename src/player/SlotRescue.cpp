#include "player/SlotRescue.h"

#include "engine/core/Strings.h"
#include "engine/device/Preferences.h"
#include "online/OnlineManager.h"
#include "player/GrantedPayments.h"
#include "player/SaveUtils.h"

namespace Velmora::SlotRescue {
namespace {

constexpr const char* REQUESTED_KEY = "RescueSlots";
constexpr const char* NOTICE_KEY = "AccountLostNotice";
constexpr int RESCUE_NOTICE = 1;
constexpr int RESTORE_NOTICE = 2;
constexpr const char* RESTORED_TIME_KEY = "AccountRestoredTime";

} // namespace

void Request()
{
    Preferences::SetInt(REQUESTED_KEY, 1);
    Preferences::Save();
}

bool RunIfRequested()
{
    if (!Preferences::HasKey(REQUESTED_KEY))
        return false;

    OnlineManager& online = OnlineManager::Instance();
    bool hasSlots = false;
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number) {
        const auto slot = SaveUtils::LoadSaveSlotFile(number);
        if (!slot)
            continue;
        hasSlots = true;
        const auto onError = [number] { Log::Warning("Slot {} did not reach the new account", number); };
        online.PostProgressionToServer(
            number, *slot, false, "", [] {}, onError, TimeoutSetting::DEFAULT);
    }
    Preferences::DeleteKey(REQUESTED_KEY);
    Preferences::SetInt(NOTICE_KEY, RESCUE_NOTICE);
    // The payments that the lost account was granted are claimed again by the new one at its next answer.
    GrantedPayments::MoveTo(SaveUtils::locallySavedID(), online.federatedID());
    SaveUtils::setLocallySavedID(online.federatedID());
    return hasSlots;
}

bool hasNotice()
{
    return Preferences::HasKey(NOTICE_KEY);
}

void DismissNotice()
{
    Preferences::DeleteKey(NOTICE_KEY);
    Preferences::Save();
}

void NoteRestore(int64_t copyTime)
{
    if (hasNotice())
        return;
    Preferences::SetInt(NOTICE_KEY, RESTORE_NOTICE);
    Preferences::SetString(RESTORED_TIME_KEY, std::to_string(copyTime));
    Preferences::Save();
}

int64_t restoredTime()
{
    return Strings::Parse<int64_t>(Preferences::GetString(RESTORED_TIME_KEY)).value_or(0);
}

bool isRestoreNotice()
{
    return Preferences::GetInt(NOTICE_KEY, 0) == RESTORE_NOTICE;
}

} // namespace Velmora::SlotRescue

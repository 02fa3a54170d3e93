#include "player/SlotRescue.h"

#include "engine/device/Preferences.h"
#include "online/OnlineManager.h"
#include "player/SaveUtils.h"

namespace Velmora::SlotRescue {
namespace {

constexpr const char* REQUESTED_KEY = "RescueSlots";
constexpr const char* NOTICE_KEY = "AccountLostNotice";
constexpr int RESCUE_NOTICE = 1;
constexpr int RESTORE_NOTICE = 2;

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

void NoteRestore()
{
    if (hasNotice())
        return;
    Preferences::SetInt(NOTICE_KEY, RESTORE_NOTICE);
    Preferences::Save();
}

bool isRestoreNotice()
{
    return Preferences::GetInt(NOTICE_KEY, 0) == RESTORE_NOTICE;
}

} // namespace Velmora::SlotRescue

#include "player/SlotRescue.h"

#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/SaveUtils.h"

namespace Velmora::SlotRescue {

void Request()
{
    OwedRecord::Get().RequestRescue();
}

bool RunIfRequested()
{
    OwedRecord& record = OwedRecord::Get();
    if (!record.isRescueRequested())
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
    // What the lost account was owed, and the payments that it was granted, go to the new one, which claims them
    // again at its next answer.
    record.MoveAccount(SaveUtils::locallySavedID(), online.federatedID());
    record.EndRescue();
    SaveUtils::setLocallySavedID(online.federatedID());
    return hasSlots;
}

bool hasNotice()
{
    return OwedRecord::Get().notice() != OwedRecord::Notice::None;
}

void DismissNotice()
{
    OwedRecord::Get().DismissNotice();
}

void NoteRestore(int64_t copyTime)
{
    OwedRecord::Get().NoteRestore(copyTime);
}

int64_t restoredTime()
{
    return OwedRecord::Get().restoredTime();
}

bool isRestoreNotice()
{
    return OwedRecord::Get().notice() == OwedRecord::Notice::Restore;
}

} // namespace Velmora::SlotRescue

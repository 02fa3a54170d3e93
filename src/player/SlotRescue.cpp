#include "player/SlotRescue.h"

#include "online/OnlineManager.h"
#include "player/OwedRecord.h"
#include "player/Player.h"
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

    // What the lost account was owed, and the payments that it was granted, go to the new one, which claims them
    // again at its next answer; its slots are owed to the new account, and sent until the server has them.
    const std::string account = OnlineManager::Instance().federatedID();
    record.MoveAccount(SaveUtils::locallySavedID(), account);
    bool hasSlots = false;
    for (uint32_t number = 1; number <= SAVE_SLOT_COUNT; ++number) {
        if (const auto slot = SaveUtils::LoadSaveSlotFile(number)) {
            hasSlots = true;
            record.KeepReturn({account, number, *slot});
        }
    }
    record.EndRescue();
    SaveUtils::setLocallySavedID(account);
    Player::Instance().SendOwed();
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

int givenBack()
{
    return OwedRecord::Get().givenBack();
}

bool isRestoreNotice()
{
    return OwedRecord::Get().notice() == OwedRecord::Notice::Restore;
}

} // namespace Velmora::SlotRescue

#pragma once

#include <cstdint>

// A new account starts with empty slots. But when the server has lost the old one, the slots on the device are all that
// is left of the player's progress, and they move to the new account. The services may say that they lost their
// accounts, or the server may no longer know the account that wrote the slots (an older copy of its database).
namespace Velmora::SlotRescue {

// Holds, also over a restart, until the next account is made.
void Request();

// For a new account. True if it now has the slots of the device; the payments that the device saw granted to the old
// one are claimed again by the new one too.
bool RunIfRequested();

// After a rescue the player is told once that the account began afresh; the notice outlives a restart until then.
bool hasNotice();
void DismissNotice();

// The services went back to the safety copy of their accounts, as they were at copyTime (milliseconds since 1970):
// nothing is rescued, but the player is told the same way since when changes may be missing. A notice of a rescue
// stays the one told.
void NoteRestore(int64_t copyTime);
bool isRestoreNotice();
int64_t restoredTime();
// The payments that the server had lost and has granted again since the notice was noted.
int givenBack();

} // namespace Velmora::SlotRescue

#pragma once

// A new account starts with empty slots. But when the server has lost the old one, the slots on the device are all that
// is left of the player's progress, and they move to the new account.
namespace Velmora::SlotRescue {

// Holds, also over a restart, until the next account is made.
void Request();

// For a new account. True if it now has the slots of the device.
bool RunIfRequested();

} // namespace Velmora::SlotRescue

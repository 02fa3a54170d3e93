#pragma once

#include "engine/core/Record.h"
#include "player/records/ClaimType.h"
#include "player/records/SaveSlotType.h"

#include <string>
#include <vector>

namespace Velmora {

// The player has turned down an offer that will not come back.
struct PromisedDecline {
    std::string account; // the federated id that the refusal is for
    ClaimType type{};
    std::string offerId;

    RECORD(account, type, offerId)
};

// The slot moves on to the start of the next episode. Its revision is the one the move was made from.
struct PromisedMove {
    std::string account;
    uint32_t slotNumber = 0;
    SaveSlotType slot;

    RECORD(account, slotNumber, slot)
};

// A slot that the server lost, and that the device sends back as it has it.
struct ReturnedSlot {
    std::string account;
    uint32_t slotNumber = 0;
    SaveSlotType slot;

    RECORD(account, slotNumber, slot)
};

// What the device has told the player is done, and the server may not have heard yet.
struct PromisesRecord {
    std::vector<PromisedDecline> declines;
    std::vector<PromisedMove> moves;

    RECORD(declines, moves)
};

} // namespace Velmora

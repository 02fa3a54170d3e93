#pragma once

#include "engine/core/Record.h"
#include "player/records/SaveGameDataType.h"
#include "player/records/SaveSlotType.h"

#include <cstdint>
#include <string>
#include <vector>

// The answers of the game server. A save or a slot that an answer lacks reads as an empty one.

namespace Velmora {

// The HTTP status of an answer that does not know the session token (or knows it for another account). The game then
// asks for a new token.
constexpr int HTTP_UNKNOWN_SESSION = 401;

struct CallResult {
    bool success = false;
    std::string federatedID;
    std::string token;

    RECORD(success, federatedID, token)
};

struct UdidCallResult {
    bool success = false;
    std::string deviceId;

    RECORD(success, deviceId)
};

struct ServerTimeCallResult {
    int64_t serverTime = 0;

    RECORD(serverTime)
};

struct SaveCallResult {
    bool success = false;
    // A deletion sent from a revision below the server's, which kept the slot: saveSlots hold it as it is.
    bool stale = false;
    SaveGameDataType save;
    SaveSlotType saveSlot;
    std::vector<SaveSlotType> saveSlots;

    RECORD(success, stale, save, saveSlot, saveSlots)
};

struct ProgressionCallResult {
    bool success = false;
    bool outOfEnergy = false;
    // The slot was sent from a revision below the server's: another device changed it since. Nothing was stored or
    // spent, and saveSlot is the slot as the server holds it.
    bool stale = false;
    SaveGameDataType save;
    SaveSlotType saveSlot;

    RECORD(success, outOfEnergy, stale, save, saveSlot)
};

struct ClaimCallResult {
    bool success = false;
    int32_t error_code = 0;
    std::string error;
    SaveGameDataType save;
    int32_t promoEnergyValue = 0;
    int32_t promoHardCurrencyValue = 0;
    std::string transactionId;

    RECORD(success, error_code, error, save, promoEnergyValue, promoHardCurrencyValue, transactionId)
};

struct ReferralCallResult {
    bool success = false;
    uint32_t energyValue = 0;
    std::string code;
    int32_t error_code = 0;
    std::string error;

    RECORD(success, energyValue, code, error_code, error)
};

struct ClaimRewardCallResult : CallResult {
    std::string error;

    DERIVED_RECORD(CallResult, error)
};

} // namespace Velmora

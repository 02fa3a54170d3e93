#pragma once

#include "engine/core/Record.h"
#include "player/records/SaveGameDataType.h"
#include "player/records/SaveSlotType.h"

#include <cstdint>
#include <string>
#include <vector>

// The bodies of the game server's POST requests.

namespace Velmora {

// The words that name the kind of change in a post of the account save (PostSaveData::additionalLog).
namespace SaveChange {
constexpr const char* FIRST_SAVE = "first_save";
constexpr const char* MIGRATION = "beta1_save_migration";
constexpr const char* MIGRATION_WITHOUT_SLOT = "beta1_save_migration_noslot";
constexpr const char* CLOUD_SETTINGS = "cloud_settings";
constexpr const char* UNLOCK_SOUVENIR = "unlock_souvenir";
constexpr const char* SWITCH_SLOT = "switch_slot";
constexpr const char* SEEN_DAILY = "seen_daily";
constexpr const char* REFILL = "refill";
constexpr const char* SET_DISPLAYED_DATE = "set_displayed_date";
} // namespace SaveChange

struct PostData {
    static constexpr const char* PLATFORM = "Android";

    std::string federatedID;
    std::string signature; // The session token.

    RECORD(federatedID, signature)
};

struct PostSaveData : PostData {
    std::string buildNumber;
    std::string platform = PLATFORM;
    SaveGameDataType save;
    std::string additionalLog;

    DERIVED_RECORD(PostData, buildNumber, platform, save, additionalLog)
};

struct PostSaveAndSaveSlotData : PostSaveData {
    SaveSlotType saveSlot;

    DERIVED_RECORD(PostSaveData, saveSlot)
};

struct PostSaveAndSaveSlotArrayData : PostSaveData {
    std::vector<SaveSlotType> saveSlots;

    DERIVED_RECORD(PostSaveData, saveSlots)
};

struct PostSaveSlotData : PostData {
    std::string buildNumber;
    std::string platform = PLATFORM;
    SaveSlotType saveSlot;

    DERIVED_RECORD(PostData, buildNumber, platform, saveSlot)
};

struct PostProgressionData : PostData {
    std::string buildNumber;
    std::string platform = PLATFORM;
    SaveSlotType saveSlot;
    bool decrease = false; // Spend the energy of a decision.
    uint32_t slotId = 0;
    std::string deviceUID;
    std::string commandType;

    DERIVED_RECORD(PostData, buildNumber, platform, saveSlot, decrease, slotId, deviceUID, commandType)
};

// Asks that the device's own save replace that of the signed-in account.
struct PostOverrideCloudData : PostData {
    std::string deviceID;

    DERIVED_RECORD(PostData, deviceID)
};

struct PostClaimEnergyData : PostData {
    std::string id;
    std::string platform = PLATFORM;
    std::string buildNumber;
    std::string type;      // The name of a ClaimType.
    std::string extraData; // PostClaimEnergyExtraData as JSON text, or empty.

    DERIVED_RECORD(PostData, id, platform, buildNumber, type, extraData)
};

struct PostClaimEnergyExtraData {
    std::string deviceId;
    bool decline = false;
    std::string transactionId; // Of the billing service; only a paid claim has one.

    RECORD(deviceId, decline, transactionId)
};

// Leaves out the transaction id of a claim that has none.
inline void WriteJson(JsonWriter& writer, const PostClaimEnergyExtraData& extra)
{
    RecordWriter write{writer};
    writer.BeginObject();
    write("deviceId", extra.deviceId);
    write("decline", extra.decline);
    if (!extra.transactionId.empty())
        write("transactionId", extra.transactionId);
    writer.EndObject();
}

struct PostReferralData : PostData {
    std::string code;

    DERIVED_RECORD(PostData, code)
};

struct PostClaimRewardMessageData : PostData {
    std::string messageId;

    DERIVED_RECORD(PostData, messageId)
};

} // namespace Velmora

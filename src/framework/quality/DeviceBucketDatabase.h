#pragma once

#include "engine/gfx/Renderer.h"
#include "framework/quality/BucketInfo.h"
#include "framework/quality/QualitySettingInfo.h"
#include "framework/utils/SerializableDictionary.h"

namespace Velmora {

using FamilyInfoDictionary = SerializableDictionary<std::string, FamilyInfo>;
using DeviceInfoDictionary = SerializableDictionary<std::string, DeviceInfo>;
using GPUInfoDictionary = SerializableDictionary<std::string, GPUInfo>;
using QualitySettingsInfoDictionary = SerializableDictionary<int32_t, QualitySettingInfo>;

// Which quality preset suits which device. One that is not listed goes by its graphics chip, or else by a default.
class DeviceBucketDatabase {
public:
    static constexpr const char* MULTI_CATEGORY = "{multiple}";
    static constexpr const char* c_resourcePath = "DeviceBuckets/DeviceBucketDatabase";
    // Where the sources keep it.
    static constexpr const char* c_fullPath = "assets/settings/DeviceBuckets/DeviceBucketDatabase.json";

    std::vector<BucketInfo> BucketList; // the first that fits decides
    FamilyInfoDictionary FamilyDico;
    DeviceInfoDictionary DeviceDico;
    GPUInfoDictionary GPUDico;
    QualitySettingsInfoDictionary QualitySettingDico;
    int32_t QualitySettingAutoIncrement = 1000;

    // The preset for this device from the shipped database, or null. bucketName is given the bucket that decided.
    static const QualitySettingInfo* GetCurrentQualitySetting(std::string& bucketName,
                                                              std::string_view defaultBucketName);
    // The same for any device. The model is its maker, a space and its name.
    const QualitySettingInfo* GetQualitySetting(const std::string& model, const GraphicsChip& chip,
                                                std::string& bucketName, std::string_view defaultBucketName) const;

    static bool IsiPad() { return false; }

    RECORD(BucketList, FamilyDico, DeviceDico, GPUDico, QualitySettingDico, QualitySettingAutoIncrement)

private:
    struct Match {
        const BucketInfo* bucket = nullptr;
        int32_t presetId = 0;
    };

    static const DeviceBucketDatabase* GetDatabase();
    // Loaded at the first lookup; one that is missing is looked for again at the next.
    static std::optional<DeviceBucketDatabase> s_database;

    std::optional<Match> MatchHardware(const std::string& model, const GraphicsChip& chip) const;
    std::optional<Match> MatchDevice(std::string_view manufacturer, std::string_view modelName) const;
    std::optional<Match> MatchFamily(const DeviceInfo& device) const;
    std::optional<Match> MatchChip(const GraphicsChip& chip) const;
    const BucketInfo* BucketListing(std::vector<std::string> BucketInfo::*list, const std::string& entry) const;
};

} // namespace Velmora

/*
 * Finds the quality preset for a device in a JSON database that is read once and then kept. Maker
 * and model lead to a listed device, the device's name to a family, and the family to the first
 * bucket that names it. When a well-formed model leads to no bucket, the graphics chip is looked
 * for in the buckets instead, and after that the caller's default bucket is used. The matching
 * steps hand on a Match of bucket and preset ID, and an empty one lets the next step try.
 */
#include "framework/quality/DeviceBucketDatabase.h"

#include "engine/assets/AppResources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Device.h"
#include "engine/text/Culture.h"

namespace Velmora {
namespace {

constexpr std::string_view UNKNOWN = "n/a";
// This model skips the hardware search, so database entries for it have no effect.
constexpr std::string_view ALWAYS_DEFAULT_MODEL = "motorola XT1562";
constexpr std::string_view TRADEMARKING_VENDOR = "Qualcomm";

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return Culture::Invariant().ToLower(a) == Culture::Invariant().ToLower(b);
}

std::string WithoutSpaces(std::string_view text)
{
    return Strings::Replace(text, " ", "");
}

} // namespace

std::optional<DeviceBucketDatabase> DeviceBucketDatabase::s_database;

const DeviceBucketDatabase* DeviceBucketDatabase::GetDatabase()
{
    // Resources are asked only while nothing is loaded. Once filled, s_database is not assigned
    // again, so the bucket pointers handed out stay valid.
    if (const std::shared_ptr<TextAsset> file = s_database ? nullptr : AppResources::Text(c_resourcePath)) {
        if (Result<DeviceBucketDatabase> read = FromJson<DeviceBucketDatabase>(file->text, JsonRules::Strict))
            s_database = *std::move(read);
        else
            Log::Error("The device database is not valid: {}", read.error());
    }
    return s_database ? &*s_database : nullptr;
}

const QualitySettingInfo* DeviceBucketDatabase::GetCurrentQualitySetting(std::string& bucketName,
                                                                         std::string_view defaultBucketName)
{
    bucketName.clear();
    const DeviceBucketDatabase* database = GetDatabase();
    return database
               ? database->GetQualitySetting(Device::model(), Renderer::Active().chip(), bucketName, defaultBucketName)
               : nullptr;
}

const QualitySettingInfo* DeviceBucketDatabase::GetQualitySetting(const std::string& model, const GraphicsChip& chip,
                                                                  std::string& bucketName,
                                                                  std::string_view defaultBucketName) const
{
    bucketName.clear();
    const BucketInfo* defaultBucket = nullptr;
    for (const BucketInfo& bucket : BucketList) {
        // Without the check for an empty name, a bucket that has no name would count as the
        // default.
        if (!defaultBucketName.empty() && EqualsIgnoringCase(bucket.BucketName, defaultBucketName))
            defaultBucket = &bucket;
    }

    Log::Info("Search QualitySetting for device : '{}'", model);
    if (model == ALWAYS_DEFAULT_MODEL)
        return defaultBucket ? QualitySettingDico.TryGetValue(defaultBucket->QualitySettingID) : nullptr;
    if (const std::optional<Match> match = MatchHardware(model, chip)) {
        bucketName = match->bucket->BucketName;
        return QualitySettingDico.TryGetValue(match->presetId);
    }
    if (!defaultBucket)
        return nullptr;
    bucketName = defaultBucket->BucketName;
    Log::Info("Use default bucket '{}'", bucketName);
    return QualitySettingDico.TryGetValue(defaultBucket->QualitySettingID);
}

auto DeviceBucketDatabase::MatchHardware(const std::string& model, const GraphicsChip& chip) const
    -> std::optional<Match>
{
    // Only the first space separates, so a name may contain more of them: "acme Tab 7 Plus" gives
    // the maker "acme" and the name "Tab 7 Plus".
    const size_t space = model.find(' ');
    if (space == std::string::npos || space == 0 || space + 1 == model.size())
        return std::nullopt;
    if (const std::optional<Match> match = MatchDevice(model.substr(0, space), model.substr(space + 1)))
        return match;
    Log::Info("device not found");
    return MatchChip(chip);
}

auto DeviceBucketDatabase::MatchDevice(std::string_view manufacturer, std::string_view modelName) const
    -> std::optional<Match>
{
    for (const auto& [key, device] : DeviceDico) {
        if (EqualsIgnoringCase(device.Manufacturer, manufacturer) && EqualsIgnoringCase(device.ModelName, modelName)) {
            Log::Info("found device {}", device.CodeName);
            // The first device that fits settles the result, even an empty one; later entries with
            // the same maker and model are not tried.
            return MatchFamily(device);
        }
    }
    return std::nullopt;
}

auto DeviceBucketDatabase::MatchFamily(const DeviceInfo& device) const -> std::optional<Match>
{
    for (const auto& [key, family] : FamilyDico) {
        if (std::ranges::count(family.DeviceNameList, device.Name) == 0)
            continue;
        Log::Info("found family {}", family.FamilyName);
        const BucketInfo* bucket = BucketListing(&BucketInfo::DeviceFamilyNameList, family.FamilyName);
        if (!bucket) {
            Log::Info("bucket not found");
            // A family that no bucket lists doesn't end the search, as the device may also belong
            // to a later family.
            continue;
        }
        // The family's own preset wins only if its ID is in the dictionary; an ID that is no
        // longer there falls back to the bucket's preset.
        if (family.QualitySettingID != 0 && QualitySettingDico.ContainsKey(family.QualitySettingID)) {
            Log::Info("found device override settings id={} bucketName={}", family.QualitySettingID,
                      bucket->BucketName);
            return Match{bucket, family.QualitySettingID};
        }
        Log::Info("found bucket {0} settings id={1} bucketName={0}", bucket->BucketName, bucket->QualitySettingID);
        return Match{bucket, bucket->QualitySettingID};
    }
    Log::Info("family not found");
    return std::nullopt;
}

auto DeviceBucketDatabase::MatchChip(const GraphicsChip& chip) const -> std::optional<Match>
{
    Log::Info("Search GPU Vendor:'{}'  Name:'{}'", chip.vendor, chip.name);
    if (chip.vendor == UNKNOWN || chip.name == UNKNOWN)
        return std::nullopt;

    // This is a local copy of the keys, so erasing the other vendors' chips leaves the database as
    // it is.
    std::vector<std::string> keys = GPUDico.Keys();
    std::erase_if(keys,
                  [&](const std::string& key) { return !EqualsIgnoringCase(GPUDico.Get(key).Vendor, chip.vendor); });
    if (keys.empty()) {
        Log::Info("GPU Vendor not found");
        return std::nullopt;
    }

    // "Chip (TM) 540" becomes "Chip 540" here, for this vendor only.
    const std::string name = chip.vendor == TRADEMARKING_VENDOR ? Strings::Replace(chip.name, " (TM)", "") : chip.name;
    const auto nameOf = [this](const std::string& key) { return GPUDico.Get(key).GPUName; };
    const auto containsName = [&](const std::string& listed) {
        return WithoutSpaces(listed).find(WithoutSpaces(name)) != std::string::npos;
    };
    // An exact name is tried on all keys first, since containment alone could let "Chip 54" stop
    // at a listed "Chip 540". The second pass ignores spaces, so "Chip54" is found in "Chip 54
    // MP8"; both passes are case-sensitive.
    auto key = std::ranges::find(keys, name, nameOf);
    if (key == keys.end())
        key = std::ranges::find_if(keys, containsName, nameOf);

    const BucketInfo* bucket = key == keys.end() ? nullptr : BucketListing(&BucketInfo::GPUList, *key);
    if (!bucket) {
        Log::Info("GPU Name not found");
        return std::nullopt;
    }
    Log::Info("found GPU {} settings id={}  rating={}", nameOf(*key), bucket->QualitySettingID, bucket->BucketName);
    return Match{bucket, bucket->QualitySettingID};
}

// The member pointer selects which of a bucket's lists is searched, so families and chips share
// this code. Order in BucketList matters, as the first bucket with an exact entry is returned, or
// null if there is none.
const BucketInfo* DeviceBucketDatabase::BucketListing(std::vector<std::string> BucketInfo::*list,
                                                      const std::string& entry) const
{
    const auto bucket = std::ranges::find_if(
        BucketList, [&](const BucketInfo& each) { return std::ranges::count(each.*list, entry) > 0; });
    return bucket == BucketList.end() ? nullptr : &*bucket;
}

} // namespace Velmora

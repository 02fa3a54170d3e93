/*
 * Reads and writes the player's statistics, which live in two places. Most device-side values go
 * through Store into Preferences and are saved at each write. The others are fields of the
 * player's CloudSettings, reached through ReadCloud and WriteCloud, and exist only while the
 * player has those settings. The tracking id is kept in both places, and the advertising id only
 * in memory.
 */
#include "player/Stats.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "player/Player.h"

namespace Velmora::Stats {
namespace {

// These names are the keys of values already stored on devices; under a changed name the old value
// would no longer be found.
constexpr const char* CHOICE_ORDER_KEY = "ChoiceOrder";
constexpr const char* TEXT_ORDER_KEY = "TextOrder";
constexpr const char* FLURRY_XP_KEY = "FlurryXP";
constexpr const char* SESSION_CHOICE_COUNT_KEY = "SessionChoiceCount";
constexpr const char* LAST_INTERSTITIAL_KEY = "LastInterstitialRefillCount";
constexpr const char* RATING_SHOWN_KEY = "RatingPopup_AlreadyShown";
constexpr const char* HAS_RATED_KEY = "RatingPopup_HasRated";
constexpr const char* UDID_KEY = "UDID";
constexpr const char* MAXIMUM_CHOICE_KEY = "Maximum_Choice";
constexpr const char* TRACKING_UID_KEY = "TrackingUid";
constexpr const char* INSTALL_DATE_KEY = "installDate";

// Empty until the device first answers RequestAdIdAsync, and gone after a restart.
std::string s_AdvertisingId;

// Also takes the bool statistics, which become 1 or 0; their getters compare with 1, so any other
// number reads as false.
void Store(const char* key, int32_t value)
{
    Preferences::SetInt(key, value);
    Preferences::Save();
}

void Store(const char* key, const std::string& value)
{
    Preferences::SetString(key, value);
    Preferences::Save();
}

// The fallback stands in only for missing settings. A field that is present is returned as it is,
// even when it is 0 or empty.
template <class T>
T ReadCloud(T CloudSettings::*field, T fallback = {})
{
    const CloudSettings* settings = Player::Instance().cloudSettings();
    return settings ? settings->*field : fallback;
}

// Changes the field in memory and saves nothing itself. Without settings the value is dropped with
// a warning, so a caller that must not lose it checks IsCloudSettingsAvailable first, as the count
// of played time does.
template <class T>
void WriteCloud(T CloudSettings::*field, const T& value, const char* statName)
{
    if (CloudSettings* settings = Player::Instance().cloudSettings())
        settings->*field = value;
    else
        Log::Warning("Failed to set {} stat: Player save is not available", statName);
}

} // namespace

int32_t choiceOrder()
{
    return Preferences::GetInt(CHOICE_ORDER_KEY);
}

void setChoiceOrder(int32_t value)
{
    Store(CHOICE_ORDER_KEY, value);
}

int32_t textOrder()
{
    return Preferences::GetInt(TEXT_ORDER_KEY);
}

void setTextOrder(int32_t value)
{
    Store(TEXT_ORDER_KEY, value);
}

int32_t flurryXP()
{
    return Preferences::GetInt(FLURRY_XP_KEY);
}

void setFlurryXP(int32_t value)
{
    Store(FLURRY_XP_KEY, value);
}

// Names the step in a tracking position when no story is running and the current save slot is used
// instead.
int32_t stepNumber()
{
    return Preferences::GetInt(STEP_NUMBER_KEY);
}

void setStepNumber(int32_t value)
{
    Store(STEP_NUMBER_KEY, value);
}

int32_t sessionCountChoice()
{
    return Preferences::GetInt(SESSION_CHOICE_COUNT_KEY);
}

void setSessionCountChoice(int32_t value)
{
    Store(SESSION_CHOICE_COUNT_KEY, value);
}

int32_t lastInterstitialRefillCount()
{
    return Preferences::GetInt(LAST_INTERSTITIAL_KEY);
}

void setLastInterstitialRefillCount(int32_t value)
{
    Store(LAST_INTERSTITIAL_KEY, value);
}

bool ratingPopupAlreadyShown()
{
    return Preferences::GetInt(RATING_SHOWN_KEY) == 1;
}

void setRatingPopupAlreadyShown(bool value)
{
    Store(RATING_SHOWN_KEY, value);
}

bool hasRated()
{
    return Preferences::GetInt(HAS_RATED_KEY) == 1;
}

void setHasRated(bool value)
{
    Store(HAS_RATED_KEY, value);
}

std::string udid()
{
    return Preferences::GetString(UDID_KEY);
}

void setUdid(const std::string& value)
{
    // An empty id is ignored, so this setter cannot clear one that is already stored.
    if (!value.empty())
        Store(UDID_KEY, value);
}

// Holds a text such as "S01E02_7", which means choice 7 of that episode.
std::string maximumChoice()
{
    return Preferences::GetString(MAXIMUM_CHOICE_KEY);
}

void setMaximumChoice(const std::string& value)
{
    Store(MAXIMUM_CHOICE_KEY, value);
}

// The first call stores the current time, as text in milliseconds since 1970, and later calls
// return that same value. The date is thus that of the first call on this device.
std::string tamsaInstallDate()
{
    if (!Preferences::HasKey(INSTALL_DATE_KEY))
        Store(INSTALL_DATE_KEY, std::to_string(Time::UnixMilliseconds()));
    return Preferences::GetString(INSTALL_DATE_KEY);
}

bool IsCloudSettingsAvailable()
{
    return Player::Instance().cloudSettings() != nullptr;
}

int32_t outOfEnergyCount()
{
    return ReadCloud(&CloudSettings::outOfEnergyCount);
}

void setOutOfEnergyCount(int32_t value)
{
    WriteCloud(&CloudSettings::outOfEnergyCount, value, "OutOfEnergy");
}

// "S01E01" is returned only while there are no cloud settings.
std::string maximumProgression()
{
    return ReadCloud(&CloudSettings::maximumProgression, std::string("S01E01"));
}

void setMaximumProgression(const std::string& value)
{
    WriteCloud(&CloudSettings::maximumProgression, value, "MaximumProgression");
}

int32_t iapCount()
{
    return ReadCloud(&CloudSettings::iapCount);
}

void setIapCount(int32_t value)
{
    WriteCloud(&CloudSettings::iapCount, value, "IAPCount");
}

uint64_t globalPlayedTime()
{
    return ReadCloud(&CloudSettings::globalPlayedTime);
}

void setGlobalPlayedTime(uint64_t value)
{
    WriteCloud(&CloudSettings::globalPlayedTime, value, "GlobalPlayedTime");
}

int32_t sessionCount()
{
    return ReadCloud(&CloudSettings::sessionCount);
}

void setSessionCount(int32_t value)
{
    WriteCloud(&CloudSettings::sessionCount, value, "SessionCount");
}

// While there are no cloud settings, the copy in Preferences answers instead.
std::string trackingUid()
{
    return ReadCloud(&CloudSettings::trackingUid, Preferences::GetString(TRACKING_UID_KEY));
}

void setTrackingUid(const std::string& value)
{
    WriteCloud(&CloudSettings::trackingUid, value, "TrackingUid");
    // The local copy is written only along with the cloud field; otherwise it could hold an id
    // that the settings never received.
    if (IsCloudSettingsAvailable())
        Store(TRACKING_UID_KEY, value);
}

// Read from the save itself and not from its cloud settings; 0 when no save is loaded.
int32_t refillCount()
{
    const SaveGameDataType* save = Player::Instance().save();
    return save ? save->refillCount : 0;
}

const std::string& advertisingId()
{
    return s_AdvertisingId;
}

// Returns before the id is known; until the callback runs, advertisingId gives the earlier value.
void RequestAdIdAsync()
{
    Device::RequestAdvertisingId([](const std::string& id) { s_AdvertisingId = id; });
}

// Goes through the setters, so the cloud statistics are reset only while cloud settings are
// available; without them each logs a warning and the stored tracking id stays too. The udid, the
// install date and the advertising id are kept, and the refill count belongs to the save.
void ResetAll()
{
    setChoiceOrder(0);
    setTextOrder(0);
    setFlurryXP(0);
    setStepNumber(0);
    setSessionCountChoice(0);
    setLastInterstitialRefillCount(0);
    setRatingPopupAlreadyShown(false);
    setHasRated(false);
    setMaximumChoice("");
    setOutOfEnergyCount(0);
    setMaximumProgression("");
    setIapCount(0);
    setGlobalPlayedTime(0);
    setSessionCount(0);
    setTrackingUid("");
}

} // namespace Velmora::Stats

#pragma once

#include <cstdint>
#include <string>

// The counters and flags about the player.
namespace Velmora::Stats {

// Kept on this device, in the preferences.

int32_t choiceOrder();
void setChoiceOrder(int32_t value);
int32_t textOrder();
void setTextOrder(int32_t value);
int32_t flurryXP();
void setFlurryXP(int32_t value);
int32_t stepNumber();
void setStepNumber(int32_t value);
int32_t sessionCountChoice();
void setSessionCountChoice(int32_t value);
bool ratingPopupAlreadyShown();
void setRatingPopupAlreadyShown(bool value);
bool hasRated();
void setHasRated(bool value);
std::string udid();
void setUdid(const std::string& value); // Ignores an empty id.
std::string maximumChoice();
void setMaximumChoice(const std::string& value);
int32_t lastInterstitialRefillCount();
void setLastInterstitialRefillCount(int32_t value);

// The preference behind stepNumber, which a snapshot sets without saving the store.
constexpr const char* STEP_NUMBER_KEY = "stepNum";

// When this was first asked for, in milliseconds since 1970, as text.
std::string tamsaInstallDate();

// Kept in the cloud settings. A change travels with the next post of the account save; until the player is loaded it
// is refused with a warning.

bool IsCloudSettingsAvailable();

int32_t outOfEnergyCount();
void setOutOfEnergyCount(int32_t value);
std::string maximumProgression();
void setMaximumProgression(const std::string& value);
int32_t iapCount();
void setIapCount(int32_t value);
uint64_t globalPlayedTime();
void setGlobalPlayedTime(uint64_t value);
int32_t sessionCount();
void setSessionCount(int32_t value);
std::string trackingUid();
void setTrackingUid(const std::string& value);

// Of the account save; 0 without one.
int32_t refillCount();

// Empty until the platform has answered RequestAdIdAsync.
const std::string& advertisingId();
void RequestAdIdAsync();

// Puts every counter back to 0, false or empty. The device keeps its id.
void ResetAll();

} // namespace Velmora::Stats

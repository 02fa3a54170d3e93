#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {
struct DynamicOffer;
struct GameDB;
struct SaveGameDataType;
} // namespace Velmora

// The rules of energy and of the daily reward calendar, as changes to an account save.
namespace Velmora::Server::Economy {

void StartAccount(SaveGameDataType& save, const GameDB& rules, int64_t now, int64_t refillPeriod);

// Takes over the few fields that are the device's to write, and pays the daily reward when it was just seen.
void TakeDeviceChanges(SaveGameDataType& save, const SaveGameDataType& posted, const GameDB& rules);

// However long the player was away, that is one refill and one day of the calendar.
void RefillIfDue(SaveGameDataType& save, const GameDB& rules, int64_t now, int64_t refillPeriod);

// Daily energy goes first. Returns false, and spends nothing, when there is too little.
bool SpendEnergy(SaveGameDataType& save, uint32_t cost);

void StartBoost(SaveGameDataType& save, const DynamicOffer& offer);

// Returns whether the entry is new.
bool AddOnce(std::vector<std::string>& list, const std::string& entry);

} // namespace Velmora::Server::Economy

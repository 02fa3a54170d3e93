#pragma once

#include "player/records/CloudSettings.h"
#include "player/records/SaveGameDataType.h"

#include <optional>

namespace Velmora {

// The device's copy of the account save. Every answer of the server brings a whole save, but requests overlap and the
// player goes on changing things meanwhile, so an answer is weighed against what was known when it was asked for.
class AccountSave {
public:
    // The part of the save that the device changes on its own.
    struct DeviceFields {
        CloudSettings settings;
        std::vector<std::string> unlockedSouvenirs;
        std::vector<DisplayedPack> displayedPacks;
        bool seenDaily = true;
    };

    // Taken when a request is sent, and handed back with its answer.
    struct Ticket {
        uint32_t generation = 0;
        uint64_t appliedCount = 0;
        DeviceFields knownToServer;
    };

    SaveGameDataType* save() { return m_Save ? &*m_Save : nullptr; }
    const SaveGameDataType* save() const { return m_Save ? &*m_Save : nullptr; }

    // They outlive Forget.
    CloudSettings* settings() { return m_Settings ? &*m_Settings : nullptr; }
    void ResetSettings() { m_Settings.emplace(); }

    // Drops the save. Answers to earlier requests, which may be another account's, no longer count.
    void Forget();

    Ticket TicketForRequest() const;

    // Writes the current settings into a save that is about to be posted.
    Ticket TicketForPost(SaveGameDataType& posted) const;

    bool IsCurrent(const Ticket& ticket) const { return ticket.generation == m_Generation; }

    // The server has taken the post of this ticket.
    void Acknowledge(const Ticket& ticket) { m_Acknowledged = ticket.knownToServer; }

    // Replaces the save, keeping the device's changes that the answer cannot know of. Returns false, and changes
    // nothing, when the answer is empty or has been overtaken by a newer one.
    bool Apply(SaveGameDataType answer, const Ticket& ticket);

private:
    CloudSettings ReadSettings(SaveGameDataType& answer) const;
    void KeepUnknownChanges(SaveGameDataType& answer, CloudSettings& settings, const DeviceFields& known) const;

    std::optional<SaveGameDataType> m_Save;
    std::optional<CloudSettings> m_Settings;
    DeviceFields m_Acknowledged;
    uint32_t m_Generation = 0;
    uint64_t m_AppliedCount = 0;
    int64_t m_AppliedTimestamp = 0; // The server's own stamp; each post overwrites the save's.
};

} // namespace Velmora

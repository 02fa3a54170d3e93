/*
 * Merges the saves that the server sends with what the player has changed on the device. A ticket
 * holds the generation, the count of applied answers and the device fields that the server knew
 * when the request left. Apply drops an outdated answer by these, then puts back the changes that
 * the ticket shows the server did not know. Forget raises the generation, so tickets taken before
 * it no longer match.
 */
#include "player/AccountSave.h"

#include "engine/core/Log.h"
#include "engine/device/Preferences.h"

#include <algorithm>

namespace Velmora {

namespace {

// Older versions kept the consent to notifications in the preferences.
bool TakeOldNotificationConsent()
{
    constexpr const char* KEY = "notif";
    if (Preferences::GetInt(KEY) == 0)
        return false;
    // Once taken, the consent is removed, so it cannot override a later choice.
    Preferences::DeleteKey(KEY);
    return true;
}

AccountSave::DeviceFields FieldsOf(const SaveGameDataType& save, const CloudSettings& settings)
{
    return {settings, save.unlockedSouvenirs, save.displayedPacks, save.seenDaily};
}

} // namespace

void AccountSave::Forget()
{
    m_Save.reset();
    ++m_Generation;
}

AccountSave::Ticket AccountSave::TicketForRequest() const
{
    return {m_Generation, m_AppliedCount, m_Acknowledged};
}

AccountSave::Ticket AccountSave::TicketForPost(SaveGameDataType& posted) const
{
    const CloudSettings settings = m_Settings.value_or(CloudSettings());
    posted.settings = ToJson(settings);
    return {m_Generation, m_AppliedCount, FieldsOf(posted, settings)};
}

bool AccountSave::Apply(SaveGameDataType answer, const Ticket& ticket)
{
    // An answer is overtaken when another was applied after its ticket was taken and bears a later
    // stamp. With a ticket at count 3, the count now at 4 and a held stamp of 900, an answer
    // stamped 800 is dropped and one stamped 900 is applied.
    const bool isOvertaken = ticket.appliedCount != m_AppliedCount && answer.timestamp < m_AppliedTimestamp;
    if (answer.isEmpty() || !IsCurrent(ticket) || isOvertaken)
        return false;

    // Asked before ReadSettings, which fills empty settings in with the defaults.
    const bool hadSettings = !answer.settings.empty();
    CloudSettings settings = ReadSettings(answer);
    // Taken before the merge, so that changes put back below still differ from it in the next
    // ticket.
    m_Acknowledged = FieldsOf(answer, settings);
    if (!hadSettings)
        settings.notifications = TakeOldNotificationConsent();
    if (m_Save)
        KeepUnknownChanges(answer, settings, ticket.knownToServer);

    ++m_AppliedCount;
    m_AppliedTimestamp = answer.timestamp;
    m_Save = std::move(answer);
    m_Settings = std::move(settings);
    return true;
}

CloudSettings AccountSave::ReadSettings(SaveGameDataType& answer) const
{
    if (answer.settings.empty())
        answer.settings = ToJson(CloudSettings());
    auto settings = FromJson<CloudSettings>(answer.settings);
    if (settings)
        return *std::move(settings);
    Log::Warning("The cloud settings of the account save cannot be read: {}", settings.error());
    return m_Save ? m_Settings.value() : CloudSettings();
}

void AccountSave::KeepUnknownChanges(SaveGameDataType& answer, CloudSettings& settings, const DeviceFields& known) const
{
    const DeviceFields local = FieldsOf(m_Save.value(), m_Settings.value());
    if (local.settings != known.settings)
        settings = local.settings;
    if (local.displayedPacks != known.displayedPacks)
        answer.displayedPacks = local.displayedPacks;

    // After a refill there is a new reward to see.
    if (local.seenDaily != known.seenDaily && answer.nextRefillTime == m_Save->nextRefillTime)
        answer.seenDaily = answer.seenDaily || local.seenDaily;

    // Souvenirs are merged one by one: local A and B, known A, answer A and C give A, C and B.
    for (const std::string& souvenir : local.unlockedSouvenirs) {
        if (!std::ranges::count(known.unlockedSouvenirs, souvenir)
            && !std::ranges::count(answer.unlockedSouvenirs, souvenir))
            answer.unlockedSouvenirs.push_back(souvenir);
    }
}

} // namespace Velmora

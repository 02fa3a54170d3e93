/*
 * Converts a sound bank between memory and its archive, in which one JSON record lies beside the
 * clips.
 */
#include "engine/audio/SoundBank.h"

#include "engine/assets/Zip.h"

#include <fmt/core.h>

namespace Velmora {

namespace {

constexpr const char* RECORD_ENTRY = "bank.json";

} // namespace

std::string SoundBank::RelativeFolder()
{
    return fmt::format("Audio/GeneratedSoundBanks/{}/", PLATFORM_NAME);
}

Result<SoundBank> SoundBank::Read(const std::filesystem::path& file)
{
    Result<AssetFiles> entries = UnzipFile(file);
    if (!entries)
        return Failure{entries.error()};
    // Takes the record out of the map, so that what remains can be moved into the bank as its
    // clips.
    const auto record = entries->extract(RECORD_ENTRY);
    if (!record)
        return Failure{"Not a sound bank"};
    Result<SoundBank> bank = FromJson<SoundBank>(record.mapped());
    if (!bank)
        return bank;

    bank->clips = std::move(*entries);
    for (const SoundEvent& event : bank->events) {
        // FindEvent looks clips up with at() and relies on this check.
        if (event.action != SoundAction::Stop && !bank->clips.contains(event.clip))
            return Failure{fmt::format("The clip of the event {} is missing", event.name)};
    }
    return bank;
}

std::string SoundBank::ToBytes() const
{
    AssetFiles entries = clips;
    entries[RECORD_ENTRY] = ToJson(*this);
    return Zip(entries);
}

} // namespace Velmora

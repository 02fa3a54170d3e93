/*
 * Compares the installed version with the store's and says whether an update is needed, and
 * whether it can be put off. Both strings become three-number arrays, which std::array compares
 * from the first number on.
 */
#include "flow/UpdateCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <array>

namespace Velmora {
namespace {

using Version = std::array<int, 3>; // the revision never counts
constexpr size_t BUILD = 2;

std::optional<Version> ParseVersion(std::string_view text)
{
    const std::vector<std::string> parts = Strings::Split(text, '.');
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;

    // A missing build stays -1, so "1.2" counts as older than "1.2.0".
    Version version{0, 0, -1};
    for (size_t i = 0; i < parts.size(); ++i) {
        const int number = Strings::Parse<int>(parts[i]).value_or(-1);
        if (number < 0)
            return std::nullopt;
        if (i < version.size())
            version[i] = number;
    }
    return version;
}

} // namespace

UpdateKind FindUpdate(std::string_view applicationVersion, std::string_view storeVersion, bool forceUpdate)
{
    const std::optional<Version> own = ParseVersion(applicationVersion);
    const std::optional<Version> store = ParseVersion(storeVersion);
    if (!own || !store) {
        Log::Warning("The versions \"{}\" and \"{}\" cannot be compared", applicationVersion, storeVersion);
        return UpdateKind::None;
    }
    if (*own >= *store)
        return UpdateKind::None;
    // From 1.4.2, a store version of 1.4.5 is optional unless forced, while 1.5.0 is mandatory
    // either way.
    const bool onlyBuildDiffers = std::equal(own->begin(), own->begin() + BUILD, store->begin());
    return onlyBuildDiffers && !forceUpdate ? UpdateKind::Optional : UpdateKind::Mandatory;
}

} // namespace Velmora

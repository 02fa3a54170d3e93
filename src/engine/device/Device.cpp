/*
 * Puts one replaceable set of services behind free functions, and adds what does not depend on the
 * device: turning a locale into a language, keeping an identifier and checking an address before
 * it is opened. The desktop's services are made at the first use if none were set by then.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/Folders.h"

#include <unicode/locid.h>

#include <algorithm>
#include <map>
#include <random>

namespace Velmora::Device {
namespace {

constexpr size_t IDENTIFIER_LENGTH = 32;
constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

std::shared_ptr<DeviceServices> s_Services;

// A bare "zh" stays plain Chinese. Otherwise ICU fills in the likely script: "zh_TW" becomes
// "zh_Hant_TW" and is Traditional, while "zh_CN" gets "Hans" and is Simplified. The locale is
// taken by value because addLikelySubtags changes it in place.
SystemLanguage ChineseVariant(icu::Locale locale)
{
    if (std::string_view(locale.getName()) == "zh")
        return SystemLanguage::Chinese;
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status);
    return std::string_view(locale.getScript()) == "Hant" ? SystemLanguage::ChineseTraditional
                                                          : SystemLanguage::ChineseSimplified;
}

std::string MakeIdentifier()
{
    std::random_device entropy;
    std::string identifier;
    // The 16 digits divide the generator's range evenly, so each is equally likely.
    while (identifier.size() < IDENTIFIER_LENGTH)
        identifier += HEX_DIGITS[entropy() % HEX_DIGITS.size()];
    return identifier;
}

} // namespace

DeviceServices& services()
{
    if (!s_Services)
        s_Services = std::make_shared<DesktopDevice>();
    return *s_Services;
}

// After a null pointer, the next call of services() makes the desktop's again. References taken
// from services() earlier must not be kept across this call.
void SetServices(std::shared_ptr<DeviceServices> services)
{
    s_Services = std::move(services);
}

SystemLanguage systemLanguage()
{
    using enum SystemLanguage;
    static const std::map<std::string, SystemLanguage> BY_CODE = {
        {"en", English},    {"fr", French},   {"es", Spanish}, {"de", German},  {"it", Italian},
        {"pt", Portuguese}, {"ja", Japanese}, {"ko", Korean},  {"ru", Russian}, {"zh", Chinese},
    };
    // Canonical form accepts "fr_FR" and "zh-Hans" alike. Only the language part is looked up,
    // here "fr" and "zh".
    const icu::Locale locale = icu::Locale::createCanonical(services().locale().c_str());
    const auto found = BY_CODE.find(locale.getLanguage());
    if (found == BY_CODE.end())
        return Unknown;
    return found->second == Chinese ? ChineseVariant(locale) : found->second;
}

Reachability reachability()
{
    return services().reachability();
}

std::string model()
{
    return services().model();
}

std::string operatingSystem()
{
    return services().operatingSystem();
}

std::string uniqueIdentifier()
{
    const Path file = Folders::data() / "DeviceId";
    const Result<std::string> stored = Files::Read(file);
    // Only exactly 32 lowercase hex digits count as an id, so a file that was cut short or edited
    // is replaced instead of being passed on.
    if (stored && stored->size() == IDENTIFIER_LENGTH && stored->find_first_not_of(HEX_DIGITS) == std::string::npos)
        return *stored;

    // Static, so that the id stays the same for the whole run even when the file cannot be
    // written.
    static const std::string made = MakeIdentifier();
    if (const Result<> written = Files::Write(file, made); !written)
        Log::Error("{}", written.error());
    return made;
}

void RequestAdvertisingId(const Callback<const std::string&>& onAnswer)
{
    onAnswer("00000000-0000-0000-0000-000000000000");
}

bool OpenURL(const std::string& url)
{
    const std::string lower = Strings::ToLowerAscii(url);
    const bool hasControls = std::ranges::any_of(url, [](unsigned char byte) { return byte < ' '; });
    if (hasControls || !(lower.starts_with("http://") || lower.starts_with("https://"))) {
        Log::Warning("An address that is neither http nor https was not opened");
        return false;
    }
    services().Open(url);
    return true;
}

void Vibrate()
{
    services().Vibrate();
}

} // namespace Velmora::Device

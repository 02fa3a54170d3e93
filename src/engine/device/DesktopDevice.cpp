/*
 * Answers questions about a Linux desktop from the environment, from files under /sys and from the
 * kernel, reading the source afresh at each call. Addresses and notifications are handed to the
 * desktop's own command-line tools. A tool that cannot be started costs a warning in the log, and
 * the caller is not told.
 */
#include "engine/device/DesktopDevice.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Files.h"
#include "engine/device/Process.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace Velmora {

std::string DesktopDevice::locale() const
{
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    // "fr_FR.UTF-8" gives "fr_FR".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return Strings::Split(value, '.').front();
    }
    return "en_US";
}

std::string DesktopDevice::model() const
{
    const auto read = [](const char* file, std::string_view fallback) {
        const Result<std::string> text = Files::Read(Path("/sys/class/dmi/id") / file);
        return std::string(text ? Strings::Trim(*text) : fallback);
    };
    return read("sys_vendor", "Generic") + " " + read("product_name", "Desktop");
}

std::string DesktopDevice::operatingSystem() const
{
    utsname system{};
    uname(&system);
    return fmt::format("{} {}", system.sysname, system.release);
}

void DesktopDevice::Open(const std::string& target)
{
    if (const Result<> started = Process::Start({"xdg-open", target}); !started)
        Log::Warning("{}", started.error());
}

// Ampersands are replaced before angle brackets: the other way round, the "&" of a new "&lt;"
// would be escaped again.
void DesktopDevice::Notify(const std::string& title, const std::string& text)
{
    // The text is read as markup, and may hold the player's name.
    const std::string body = Strings::Replace(Strings::Replace(text, "&", "&amp;"), "<", "&lt;");
    // The "--" ends the options, so a title that starts with a dash is still taken as a title.
    const Result<> started =
        Process::Start({"notify-send", "--app-name", Application::productName(), "--", title, body});
    if (!started)
        Log::Warning("{}", started.error());
}

} // namespace Velmora

/*
 * Writes the picture and its text as two files that share a time-stamped name, then has the device
 * open the picture.
 */
#include "engine/device/ShareSheet.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Folders.h"
#include "engine/text/DateTime.h"

namespace Velmora::ShareSheet {

void Show(std::string_view title, std::string_view message, std::string_view png)
{
    const std::string stem =
        std::filesystem::absolute(Folders::data()) / "Shared" / DateTime::Now().ToString("yyyy-MM-dd_HH-mm-ss-fff");
    // Both writes run while the list is built, before either is checked, so the text is written
    // even if the picture failed.
    for (const Result<>& written :
         {Files::Write(stem + ".png", png), Files::Write(stem + ".txt", fmt::format("{}\n\n{}\n", title, message))}) {
        if (!written)
            return Log::Error("The picture could not be shared: {}", written.error());
    }
    Device::services().Open(stem + ".png");
}

} // namespace Velmora::ShareSheet

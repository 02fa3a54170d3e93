/*
 * Creates a uniquely named folder under the system's temporary directory; mkdtemp writes the final
 * name into the string itself.
 */
#include "engine/device/TemporaryFolder.h"

#include <cstdlib>

namespace Velmora {

Path TemporaryFolder::Make()
{
    std::string folder = std::filesystem::temp_directory_path() / "velmora-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
    return folder;
}

} // namespace Velmora

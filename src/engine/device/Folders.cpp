/*
 * Holds the paths under which the program keeps its data, its cache and its content. The data and
 * cache paths are empty until UseStandardFolders or UseDataFolder has run, whereas the content
 * folder is searched for at first use unless one was set.
 */
#include "engine/device/Folders.h"

#include <cstdlib>

namespace Velmora::Folders {
namespace {

Path s_Data;
Path s_Cache;
Path s_Content;

// A relative path in the variable is ignored. Without XDG_CACHE_HOME and with HOME as "/home/me",
// the cache goes under "/home/me/.cache".
Path XdgFolder(const char* variable, const Path& underHome)
{
    if (const char* folder = std::getenv(variable); folder && Path(folder).is_absolute())
        return folder;
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / underHome;
}

Path FindContent()
{
    std::error_code ignored;
    // A program at "/opt/game/bin/game" has the prefix "/opt/game". If the installed content is
    // not there, the answer is "/opt/content".
    const Path prefix = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
    const Path installed = prefix / INSTALLED_CONTENT;
    return Files::Exists(installed) ? installed : prefix.parent_path() / "content";
}

} // namespace

const Path& data()
{
    return s_Data;
}

const Path& cache()
{
    return s_Cache;
}

const Path& content()
{
    if (s_Content.empty())
        s_Content = FindContent();
    return s_Content;
}

Path shipped()
{
    return content() / "shipped";
}

void UseStandardFolders(std::string_view applicationName)
{
    s_Data = XdgFolder("XDG_DATA_HOME", ".local/share") / applicationName;
    s_Cache = XdgFolder("XDG_CACHE_HOME", ".cache") / applicationName;
}

void UseDataFolder(const Path& folder)
{
    // Made absolute, so that a later change of the working directory does not move it.
    s_Data = std::filesystem::absolute(folder);
    s_Cache = s_Data / "Cache";
}

void UseContentFolder(const Path& folder)
{
    s_Content = std::filesystem::absolute(folder);
}

} // namespace Velmora::Folders

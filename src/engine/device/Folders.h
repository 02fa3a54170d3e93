#pragma once

#include "engine/device/Files.h"

// Where the application keeps things. The program sets them up before anything else runs.
namespace Velmora::Folders {

const Path& data();    // the player's own files
const Path& cache();   // what can be fetched again
const Path& content(); // all that the packer wrote
Path shipped();        // the application's read-only data, within the content

void UseStandardFolders(std::string_view applicationName); // those of the XDG conventions
void UseDataFolder(const Path& folder);                    // with the cache inside it
void UseContentFolder(const Path& folder);                 // in place of the one found beside the program

} // namespace Velmora::Folders

#pragma once

#include "engine/core/Record.h"

#include <cstdint>
#include <string>
#include <vector>

// The answers of the content-delivery service's check page.

namespace Velmora {

struct DLCCallResult {
    std::string package_version;
    std::string base_url;
    std::string manifest;

    RECORD(package_version, base_url, manifest)
};

struct HalcyraDLCContent {
    std::string file_name;
    std::string md5;
    uint32_t filesize = 0;

    RECORD(file_name, md5, filesize)
};

struct HalcyraDLCManifest {
    std::string folder_name;
    std::vector<HalcyraDLCContent> content;

    RECORD(folder_name, content)
};

} // namespace Velmora

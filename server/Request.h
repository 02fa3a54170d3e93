#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Velmora::Server {

// What a service knows of the request that it answers.
struct Request {
    std::multimap<std::string, std::string> query; // Decoded.
    std::string body;
    std::string contentUrl; // The address, ending with "/", under which this client reaches the content.
    int64_t now = 0;

    // Empty when the query lacks the key.
    std::string Parameter(const std::string& key) const
    {
        const auto entry = query.find(key);
        return entry == query.end() ? std::string() : entry->second;
    }

    // Authored data names a picture by its content file, or by a whole address.
    std::string Locate(const std::string& picture) const
    {
        return picture.empty() || picture.find("://") != std::string::npos ? picture : contentUrl + picture;
    }
};

} // namespace Velmora::Server

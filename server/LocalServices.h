#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Velmora {

// The game server, the messaging service and the content server, answering HTTP on threads of their own for as long
// as this object lives. See docs/services.md.
class LocalServices {
public:
    struct Options {
        std::filesystem::path dataFolder;    // Holds the database, "Services.db".
        std::filesystem::path contentFolder; // What the packer wrote; its "server" and "download" folders are used.
        std::string host = "127.0.0.1";      // An IPv4 or IPv6 address, or a name, to listen on.
        int port = 0;                        // 0 takes a free one.
        std::function<int64_t()> clock;      // Milliseconds since 1970, asked for on any thread; Time's by default.
        std::string gameDbPatch;             // A JSON merge patch over the game database, or empty.
        // The base address handed out to clients, for the content and the pictures. When empty, it is built from
        // the listening address; a wildcard one becomes an address of this machine that another could reach.
        std::string publicUrl;
        bool keepsSafetyCopy = true; // A copy of the database, made in the background, for a disk that damages it.
    };

    // Returns once requests are being answered. Throws std::runtime_error with a message for the user when the
    // content, the database or the port cannot be had.
    explicit LocalServices(Options options);
    ~LocalServices();

    // The base address handed out to clients, ending with "/".
    std::string url() const;

    // The database was damaged, and this start began with an empty one.
    bool hasLostAccounts() const;
    // The database was damaged, and this start went back to its safety copy, which holds the accounts as they were at
    // restoredTime(), in milliseconds since 1970: what changed after is not in it.
    bool hasRestoredAccounts() const;
    int64_t restoredTime() const;

private:
    class Host;
    std::unique_ptr<Host> m_Host;
};

} // namespace Velmora

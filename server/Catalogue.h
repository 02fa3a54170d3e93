#pragma once

#include "online/records/InboxCallResult.h"
#include "player/records/GameDB.h"

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace Velmora::Server {

// An entry of "Inbox.json": a message that every player is sent once.
struct AuthoredMessage {
    std::string id;
    ZEMLiveMessageTitle title;
    ZEMLiveMessage body;

    RECORD(id, title, body)
};

// The authored data that the services hand out and go by. It does not change while they run.
class Catalogue {
public:
    // Reads "GameDB.json", "Inbox.json" and "Souvenirs.json" of a folder; throws std::runtime_error when one is
    // unusable.
    // gameDbPatch is a JSON merge patch, or empty.
    Catalogue(const std::filesystem::path& folder, const std::string& gameDbPatch);

    const GameDB& gameDb() const { return m_GameDb; }
    const std::vector<AuthoredMessage>& messages() const { return m_Messages; }

    // Milliseconds from one refill to the next.
    int64_t refillPeriod() const { return m_RefillPeriod; }

    // These refuse an id that they do not know.
    const DynamicOffer& Offer(const std::string& bundleId) const;
    const EpisodeInfo& Episode(const std::string& id) const;
    bool HasMainEpisode(uint32_t season, uint32_t episode) const;
    uint32_t GemPrice(const std::string& productId) const;

    const AuthoredMessage* FindMessage(const std::string& id) const;

    // Leaves out the names of souvenirs that the content does not have, and repeated names.
    void KeepKnownSouvenirs(std::vector<std::string>& names) const;

private:
    GameDB m_GameDb;
    std::vector<AuthoredMessage> m_Messages;
    std::unordered_set<std::string> m_Souvenirs;
    int64_t m_RefillPeriod = 0;
};

} // namespace Velmora::Server

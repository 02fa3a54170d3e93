#pragma once

#include "online/records/CallResult.h"
#include "server/LocalServices.h"
#include "tests/support/EngineTest.h"
#include "tools/playtest/WatchedTransport.h"

namespace Velmora {

// The game's client talking to the real services over HTTP, on the virtual clock. The services hold a small game
// database of their own (see ServicesTest.cpp), so that tests do not follow the tuning of the real one.
class ServicesTest : public EngineTest {
protected:
    static constexpr int64_t DAY = 86'400'000;

    ServicesTest();
    ~ServicesTest() override;

    // Also restarts them, on the same database, with a JSON merge patch over the game database.
    void StartServices(const std::string& gameDbPatch = "");

    // Runs frames until no request is on its way.
    void Settle();

    // Fetches the game database and loads the player, anew when one is loaded already.
    void LoadPlayer();

    // The requests with that path since the last call; the others are forgotten.
    std::vector<SeenRequest> TakeRequests(std::string_view path);

    // What the server holds for the account of the current session.
    SaveCallResult ServerSave();

    // Goes to the services directly, unseen by m_Web. The url is relative to theirs.
    HttpResponse Http(HttpRequest request);

    // A snapshot at a command of the first episode.
    static SaveSlotType SlotAt(int32_t commandId);

    TemporaryFolder m_ServerFolder; // both its content and its database
    std::optional<LocalServices> m_Services;
    std::string m_Url;
    std::shared_ptr<WatchedTransport> m_Web = std::make_shared<WatchedTransport>();

    // What the last load has reported.
    Action m_Retry;
    std::optional<SaveCallResult> m_Conflict;
};

} // namespace Velmora

/*
 * Runs the game's client against local services that read a small database written here. The
 * constructor writes the files, installs the watched transport and starts the services; LoadPlayer
 * then fetches the game database and loads the player through them. Requests move only while
 * frames run, so a test calls Settle before it looks at results.
 */
#include "tests/support/ServicesTest.h"

#include "engine/net/WebRequest.h"
#include "online/OnlineManager.h"
#include "online/OnlineUtils.h"
#include "player/Player.h"

namespace Velmora {
namespace {

// The numbers are chosen to be told apart. A starting balance of 20 covers the price of 15 for
// "regatta" but not the 999 for "dear", and the second episode has no thumbnail.
constexpr const char* GAME_DB = R"({
    "startEnergy": 1, "maxDailyEnergy": 2, "decisionCost": 1, "sceneChangeFree": true, "refillTime": "24:00:00",
    "startHC": 20, "endEpisodeReward": 5, "claimAmount": 7, "freePackReward": 3, "gameServicesTimeout": 12,
    "episodes": [{"season": 1, "episode": 1, "thumbnailPath": "first.png"}, {"season": 1, "episode": 2}],
    "sideEpisodes": [{"id": "Regatta", "sideEpisode": true, "season": 9, "episode": 9}],
    "bonusDays": [{"day": 2, "amount": 4}],
    "offers": [
        {"bundleId": "energy", "available": true, "isPurchase": true, "energy": 30},
        {"bundleId": "gift", "available": true, "energy": 2},
        {"bundleId": "once", "available": true, "offerType": "OneTimeOffer", "isPurchase": true, "energy": 50},
        {"bundleId": "oncefree", "available": true, "offerType": "OneTimeOffer", "energy": 6},
        {"bundleId": "boost", "available": true, "isPurchase": true, "energy": 10,
         "periodicBonus": true, "periodicBonusAmount": 100, "periodicBonusDuration": 2},
        {"bundleId": "regatta", "available": true, "rewardID": "Regatta"},
        {"bundleId": "dear", "available": true, "rewardID": "Ball"}],
    "hcOffers": [{"bundleId": "gems", "available": true, "isPurchase": true, "hardCurrency": 40}],
    "customVendorProducts": [{"id": "regatta", "price": 15}, {"id": "dear", "price": 999}]
})";

constexpr const char* INBOX = R"([
    {"id": "news", "title": {"type": "SimpleImage", "text": [{"locale": "en", "text": "News"}]},
     "body": {"image_url": "news.png"}},
    {"id": "a gift", "title": {"type": "EnergyGift"}, "body": {"energy_gift": 8, "hard_currency_gift": 9}}
])";

constexpr const char* SOUVENIRS = R"(["a", "b", "0", "1", "Dawn", "Dusk"])";

} // namespace

ServicesTest::ServicesTest()
{
    // The files go in before StartServices, which uses the same folder for content and data.
    EXPECT_TRUE(Files::Write(m_ServerFolder.path() / "server/GameDB.json", GAME_DB));
    EXPECT_TRUE(Files::Write(m_ServerFolder.path() / "server/Inbox.json", INBOX));
    EXPECT_TRUE(Files::Write(m_ServerFolder.path() / "server/Souvenirs.json", SOUVENIRS));
    Web::SetTransport(m_Web);
    StartServices();
}

ServicesTest::~ServicesTest()
{
    // Runs before the members and the base class are destroyed, so the engine no longer holds
    // m_Web when it shuts down.
    Web::SetTransport(nullptr);
}

void ServicesTest::StartServices(const std::string& gameDbPatch)
{
    // Emplacing destroys the running services before it builds the new ones, so two never share
    // the data folder. The address is then read again, for both Http and the client.
    m_Services.emplace(LocalServices::Options{
        .dataFolder = m_ServerFolder.path(), .contentFolder = m_ServerFolder.path(), .gameDbPatch = gameDbPatch});
    m_Url = m_Services->url();
    OnlineUtils::UseServer(m_Url);
}

void ServicesTest::Settle()
{
    constexpr int QUIET_FRAMES = 3;
    // One idle frame proves little, as an answer can set off the next request. A busy frame resets
    // the count: busy after the first frame and idle from then on makes four frames in all.
    for (int quiet = 0; quiet < QUIET_FRAMES; quiet = m_Web->isBusy() ? 0 : quiet + 1)
        RunFrames();
}

void ServicesTest::LoadPlayer()
{
    // Cleared first, so that after Settle both fields tell of this load alone.
    m_Retry = nullptr;
    m_Conflict.reset();
    Player::Instance().UnloadPlayer();
    const auto load = [this] {
        Player::Instance().Load(
            nullptr, [this](Action retry) { m_Retry = retry; },
            [this](const SaveCallResult& answer) { m_Conflict = answer; });
    };
    // The player is loaded from the success callback, so only once the game database has arrived.
    OnlineManager::Instance().GetGameDBFromServer(0, "1.0.0", load, [] { ADD_FAILURE() << "No game database"; });
    Settle();
}

std::vector<SeenRequest> ServicesTest::TakeRequests(std::string_view path)
{
    // This empties the record for every path, so a second call for another path finds only
    // requests made in between.
    std::vector<SeenRequest> requests = m_Web->TakeRequests();
    std::erase_if(requests, [&](const SeenRequest& request) { return request.path != path; });
    return requests;
}

SaveCallResult ServicesTest::ServerSave()
{
    const OnlineManager& online = OnlineManager::Instance();
    const std::string url = fmt::format("save?federatedID={}&signature={}", online.federatedID(), online.GetToken());
    // Dereferenced unchecked: the call needs a session whose answer parses as a save result.
    return *FromJson<SaveCallResult>(Http({.url = url}).body);
}

HttpResponse ServicesTest::Http(HttpRequest request)
{
    // The two parts are joined with no separator added.
    request.url.insert(0, m_Url);
    const auto exchange = std::make_shared<WebExchange>(WebExchange{.request = std::move(request)});
    // A transport of its own keeps this request out of what TakeRequests returns.
    WatchedTransport transport;
    transport.Start(exchange);
    transport.Poll();
    return exchange->response;
}

SaveSlotType ServicesTest::SlotAt(int32_t commandId)
{
    // Fields other than the three set below keep the values of the player's current snapshot.
    SaveSlotType slot = Player::Instance().BeginSnapshot();
    slot.seasonNumber = 1;
    slot.episodeNumber = 1;
    slot.commandId = commandId;
    return slot;
}

} // namespace Velmora

/*
 * Tests the game's online layer against a local server whose answers can be replaced, stalled,
 * dropped or refused. Requests run as routines, so a test starts one, lets simulated time pass,
 * and then looks at the callbacks that ran and the requests the server saw. It covers single
 * requests, downloads, the server clock, token renewal, reachability, the game database and the
 * building of addresses. Faults are queued per path and used up one request at a time, so the
 * order in which they are added matters.
 */
#include "tests/support/ServicesTest.h"

#include "app/Game.h"
#include "engine/core/Resources.h"
#include "engine/device/Input.h"
#include "engine/gfx/Texture.h"
#include "engine/net/Gzip.h"
#include "engine/net/WebRequest.h"
#include "flow/PopupView.h"
#include "online/OnlineManager.h"
#include "online/OnlineUtils.h"
#include "player/GameDBUtils.h"
#include "player/Stats.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// How many requests went to each path, but for the clock's.
std::map<std::string, int> PathsOf(const std::vector<SeenRequest>& requests)
{
    std::map<std::string, int> counts;
    // The clock is polled on a timer of its own, so counting it would make the totals depend on
    // how long a test ran.
    for (const SeenRequest& request : requests) {
        if (request.path != "/serverTime")
            ++counts[request.path];
    }
    return counts;
}

class Online : public ServicesTest {
protected:
    // Every outcome of one request, as text.
    std::string Get(const std::string& url, Action onTimedOut = nullptr)
    {
        // Outcomes are appended rather than assigned, so a request that reported twice would show
        // both texts. The result is empty if only the time-out callback ran.
        std::string outcome;
        const auto note = [&](const char* kind) {
            // The kind is captured by value because it is a parameter of the outer lambda and is
            // gone by the time the request ends. The outcome can be captured by reference, since
            // Get does not return before the wait is over.
            return [&, kind](const std::string&, const std::string& text) { outcome += kind + text; };
        };
        const RoutineHandle request = m_Online.StartRoutine(
            m_Online.GET(url, note("answer "), note("error "), onTimedOut, TimeoutSetting::CHOICE));
        EXPECT_TRUE(RunUntil([&] { return !request.isRunning(); }));
        return outcome;
    }

    OnlineManager& m_Online = OnlineManager::Instance();
};

TEST_F(Online, ARequestHasExactlyOneOutcome)
{
    // A genuine compressed answer, fetched without unpacking, so that the cases below can reuse or
    // damage its bytes.
    const std::string zipped = Http({.url = "serverTime", .acceptsGzip = true}).body;
    const std::string unreadable = "error Request response cannot be read or is empty.";
    // An HTTP error status with a body still counts as an answer, while a good status with an
    // empty body does not. The encoding name must be in lower case: "GZIP" leaves the bytes packed
    // and so unreadable. Cutting 3 bytes shortens only the 8-byte gzip trailer, yet that is enough
    // to reject the answer.
    const std::pair<HttpResponse, std::string> cases[] = {
        {{.status = 500, .body = "oops"}, "answer oops"},
        {{.status = 200}, unreadable},
        {{.error = "no route"}, "error no route"},
        {{.status = 200, .contentEncoding = "gzip", .body = zipped}, R"(answer {"serverTime":1772452800000})"},
        {{.status = 200, .contentEncoding = "GZIP", .body = zipped}, unreadable},
        {{.status = 200, .contentEncoding = "gzip", .body = zipped.substr(0, zipped.size() - 3)},
         "error The compressed answer is damaged."},
    };
    for (const auto& [response, outcome] : cases) {
        m_Web->AnswerWith("/page", response);
        EXPECT_EQ(Get(m_Url + "page"), outcome);
    }
    // The unpacked text is 28 bytes long, well over the limit of 10 given here.
    EXPECT_EQ(InflateGzip(zipped, 10).error(), "The compressed answer is too large.");
    EXPECT_THAT(Get("file:///etc/passwd"), StartsWith("error "));
}

TEST_F(Online, ATimeOutRunsOnRealTimeAndGoesToItsOwnCallbackWhenThereIsOne)
{
    // Game time is stopped, so the limit can only run out on real time. The first stalled request
    // has no time-out callback and reports an error; the second has one, and its error callback
    // must then stay silent.
    Time::setTimeScale(0);
    m_Web->AddFault("/page", FaultMode::Stall, 2);
    EXPECT_THAT(Get(m_Url + "page"), StartsWith("error Time out after 10.0"));
    int timeOuts = 0;
    EXPECT_EQ(Get(m_Url + "page", [&] { ++timeOuts; }), "");
    EXPECT_EQ(timeOuts, 1);

    // The database request reports a time-out through the shared event, which takes the count from
    // 1 to 2. Neither of its own callbacks may run.
    m_Online.onTimeout += [&] { ++timeOuts; };
    m_Web->AddFault("/getGameDb", FaultMode::Stall);
    m_Online.GetGameDBFromServer(
        0, "", [] { FAIL(); }, [] { FAIL(); });
    RunSeconds(21);
    EXPECT_EQ(timeOuts, 2);
}

TEST_F(Online, TheEngineCarriesRequestsWithoutBlockingAFrame)
{
    // 6 MiB, large enough that the transfer cannot be over by the time the constructor returns.
    const std::string file(6 << 20, 'x');
    ASSERT_TRUE(Files::Write(m_ServerFolder.path() / "download/large", file));
    Web::SetTransport(CreateCurlTransport());
    WebRequest kept({.url = m_Url + "content/large"});
    WebRequest aborted({.url = m_Url + "content/large"});
    // Aborted before any frame runs, so it must end as a network error with no bytes, and without
    // disturbing the other download of the same file.
    aborted.Abort();
    EXPECT_EQ(kept.downloadProgress(), 0);
    // Frames keep running while the transfer goes on. The loop has no limit of its own and ends
    // only when the request is done.
    while (!kept.isDone())
        RunFrames();
    EXPECT_TRUE(kept.data() == file);
    EXPECT_EQ(kept.downloadProgress(), 1);
    EXPECT_TRUE(aborted.isNetworkError());
    EXPECT_EQ(aborted.downloadedBytes(), 0u);
}

TEST_F(Online, APictureArrivesOrItsFailureIsReported)
{
    ASSERT_TRUE(Files::Write(m_ServerFolder.path() / "download/first.png", EncodePng(Pixels(3, 2))));
    const auto download = [&] {
        std::string outcome;
        m_Online.DownloadTexture(
            m_Url + "content/first.png", [&](std::shared_ptr<Texture> texture) { outcome = ToJson(texture->size()); },
            [&](const std::string& error) { outcome = "error " + error; });
        EXPECT_TRUE(RunUntil([&] { return !outcome.empty(); }));
        return outcome;
    };
    // The three faults are used up in this order, one for each download. The fourth download meets
    // none and gets the picture, 3 wide and 2 high.
    for (const FaultMode mode : {FaultMode::Stall, FaultMode::Missing, FaultMode::Garbage})
        m_Web->AddFault("first.png", mode);
    EXPECT_EQ(download(), "error No data received for 20 seconds");
    EXPECT_EQ(download(), "error HTTP response code: 404");
    EXPECT_THAT(download(), StartsWith("error "));
    EXPECT_EQ(download(), "[3,2]");
}

TEST_F(Online, TheServerTimeIsPolledEachMinuteAndKeptWhenAnAnswerIsUnusable)
{
    // After 59 seconds only the request made at the start has gone out, and the time is still the
    // one it brought: the value does not advance between polls.
    RunSeconds(59);
    const int64_t first = m_Online.serverTime();
    EXPECT_NEAR(first, START_DATE, 100);
    EXPECT_EQ(TakeRequests("/serverTime").size(), 1u);

    m_Web->AnswerWith("/serverTime", {.status = 200, .body = R"({"serverTime":-1})"});
    // At 119 seconds the poll of the first minute has brought -1, which is ignored. Two seconds
    // later the poll at 120 has succeeded, so the time jumps by two minutes at once.
    RunSeconds(60);
    EXPECT_EQ(m_Online.serverTime(), first);
    RunSeconds(2);
    EXPECT_NEAR(m_Online.serverTime(), START_DATE + 120'000, 200);
}

TEST_F(Online, TheTokenIsRefreshedByOneChainThatRetries)
{
    // Loading twice must not start two refresh chains. A second chain would show up below as extra
    // token requests.
    LoadPlayer();
    LoadPlayer();
    const std::string token = m_Online.GetToken();
    // Throws away the requests made while loading, so the later counts start from zero.
    m_Web->TakeRequests();
    m_Clock->Advance(2990);
    RunSeconds(5);
    EXPECT_THAT(TakeRequests("/getVlmrId"), IsEmpty());

    // The refresh falls due within the next 10 seconds and is dropped, and the old token stays in
    // use meanwhile. The retry comes within the following 30 and brings the new one: two requests
    // in all.
    m_Web->AddFault("/getVlmrId", FaultMode::Drop);
    RunSeconds(10);
    EXPECT_EQ(m_Online.GetToken(), token);
    RunSeconds(30);
    EXPECT_EQ(TakeRequests("/getVlmrId").size(), 2u);
    EXPECT_NE(m_Online.GetToken(), token);
}

TEST_F(Online, ARefusedTokenIsReplacedAtOnceAndOnce)
{
    LoadPlayer();
    const std::string token = m_Online.GetToken();
    // Tokens in use, asked for in this device's name, until the server no longer knows the game's.
    for (int other = 0; other < 16; ++other) {
        const auto session = *FromJson<CallResult>(Http({.url = "getVlmrId?deviceUID=" + Stats::udid()}).body);
        Http({.url = fmt::format("save?federatedID={}&signature={}", session.federatedID, session.token)});
    }
    m_Web->TakeRequests();

    // Both refused requests wait for the one new token, and go out again with it: their callers never hear of it.
    std::vector<std::string> outcomes;
    const auto note = [&](const std::string&, const std::string& answer) { outcomes.push_back(answer); };
    for (int request = 0; request < 2; ++request)
        m_Online.GetSaveFromServer(note, note, true);
    Settle();
    const auto succeeded = testing::HasSubstr(R"("success":true)");
    EXPECT_THAT(outcomes, ElementsAre(succeeded, succeeded));
    // Four saves are the two refused ones plus their two repeats, and both repeats share a single
    // token request.
    EXPECT_EQ(PathsOf(m_Web->TakeRequests()), (std::map<std::string, int>{{"/getVlmrId", 1}, {"/save", 4}}));
    EXPECT_NE(m_Online.GetToken(), token);

    // The renewed token has been kept, so a later request succeeds at first try without asking for
    // another.
    outcomes.clear();
    m_Online.GetSaveFromServer(note, note, true);
    Settle();
    EXPECT_THAT(outcomes, ElementsAre(succeeded));
    EXPECT_THAT(TakeRequests("/getVlmrId"), IsEmpty());
}

// A token that cannot be renewed leaves the refusal as the answer, and so does a refusal of the new one.
TEST_F(Online, ARequestIsSentAgainOnlyOnceAndOnlyWithANewToken)
{
    LoadPlayer();
    m_Web->TakeRequests();
    std::vector<std::string> outcomes;
    const auto note = [&](const std::string&, const std::string& answer) { outcomes.push_back(answer); };
    const auto refused = testing::HasSubstr("not valid");

    // The save is refused and the renewal is dropped as well. With no new token there is nothing
    // to repeat the save with, so it goes out once and the caller gets the refusal.
    m_Web->AddFault("/save", FaultMode::Expired);
    m_Web->AddFault("/getVlmrId", FaultMode::Drop);
    m_Online.GetSaveFromServer(note, note, true);
    Settle();
    EXPECT_THAT(outcomes, ElementsAre(refused));
    EXPECT_EQ(PathsOf(m_Web->TakeRequests()), (std::map<std::string, int>{{"/getVlmrId", 1}, {"/save", 1}}));

    outcomes.clear();
    // Now the renewal works, but the repeated save is refused too. That second refusal goes to the
    // caller instead of starting a third attempt, so the exchange cannot go on forever.
    m_Web->AddFault("/save", FaultMode::Expired, 2);
    m_Online.GetSaveFromServer(note, note, true);
    Settle();
    EXPECT_THAT(outcomes, ElementsAre(refused));
    EXPECT_EQ(PathsOf(m_Web->TakeRequests()), (std::map<std::string, int>{{"/getVlmrId", 2}, {"/save", 2}}));
}

TEST_F(Online, ChangesOfReachabilityAreReportedOnce)
{
    std::vector<Reachability> changes;
    m_Online.onNetReachabilityChanged += [&](Reachability now) { changes.push_back(now); };
    // The network is Wifi from the start, so the first step is no change and must not be reported.
    // Three frames for each state give a repeated report the chance to show up.
    for (const Reachability network : {Reachability::Wifi, Reachability::Mobile, Reachability::None}) {
        m_Device->network = network;
        RunFrames(3);
    }
    EXPECT_THAT(changes, ElementsAre(Reachability::Mobile, Reachability::None));
    EXPECT_FALSE(m_Online.isConnected());
}

TEST_F(Online, TheDisconnectionPopUpReturnsUntilTheNetworkDoes)
{
    // The templates have to be registered before they can be instantiated. The event system is
    // there so that the key press below can reach the button.
    Game::RegisterTemplates();
    Resources::Instantiate("EventSystem", true);
    Resources::Instantiate(PopupView::TEMPLATE, true);
    EXPECT_TRUE(m_Online.CheckNetworkAndShowPopup());
    EXPECT_FALSE(PopupView::GetView()->isShowingPopup());

    int retries = 0;
    m_Device->network = Reachability::None;
    EXPECT_FALSE(m_Online.CheckNetworkAndShowPopup([&] { ++retries; }, true));
    RunSeconds(1);
    // The network is set before the key is pushed, because the click checks it again. Two presses
    // without a network bring the pop-up back and the third, on Wifi, closes it. The retry
    // callback runs on each of them, which makes 3.
    for (const Reachability network : {Reachability::None, Reachability::None, Reachability::Wifi}) {
        m_Device->network = network;
        Input::PushKey(Key::Back); // clicks the only button
        RunSeconds(2);
        EXPECT_EQ(PopupView::GetView()->isShowingPopup(), network == Reachability::None);
    }
    EXPECT_EQ(retries, 3);
}

TEST_F(Online, AnAnswerWithoutADatabaseFailsOnlyWhileNoneIsHeld)
{
    std::string outcomes;
    // The first request is refused while no database is held, so it fails. The second brings one.
    // The third is refused again but succeeds, because the database from the second is still
    // there.
    for (const int refusals : {1, 0, 1}) {
        m_Web->AddFault("/getGameDb", FaultMode::Refuse, refusals);
        m_Online.GetGameDBFromServer(
            0, "1.0.0", [&] { outcomes += "held "; }, [&] { outcomes += "failed "; });
        Settle();
    }
    EXPECT_EQ(outcomes, "failed held held ");
    EXPECT_EQ(GameDBUtils::GetGameDB()->storeBuildNumber, "1.0.0");
}

TEST_F(Online, ASaveRequestWithoutATokenFailsAtOnce)
{
    bool failed = false;
    // No player has been loaded, so there is no token. No frame runs before the check, so the
    // failure callback must be called inside this very call, and no request may go out.
    m_Online.GetSaveFromServer(
        nullptr, [&] { failed = true; }, false);
    EXPECT_TRUE(failed);
    EXPECT_THAT(TakeRequests("/save"), IsEmpty());
}

TEST(OnlineUtils, ValuesCannotBreakOutOfTheirPlaceInAQuery)
{
    // Sets the base address that the functions below build on. An unescaped & or = in an id would
    // add parameters of its own, and a raw + would be read as a space. The braces must come out as
    // text and not be taken for a format placeholder.
    OnlineUtils::UseServer("https://example.org/game");
    EXPECT_EQ(OnlineUtils::GetIDServerURL("a&b=c", "é {}"),
              "https://example.org/game/getVlmrId?deviceUID=a%26b%3Dc&platform=android&cloudID=%C3%A9%20%7B%7D");
    EXPECT_EQ(OnlineUtils::DeleteMessageURL("t+", "a/b"),
              "https://example.org/game/profile/?action=delete_message&nrvmobi_access_token=t%2B&messageid=a%2Fb");
}

} // namespace
} // namespace Velmora

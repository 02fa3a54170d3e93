/*
 * Drives the services as a client does: sign in for an account id and a token, post changes under
 * both, then read the save back and compare it with what the server should hold. The Services
 * fixture builds these requests, and its Connection writes raw bytes where a request must be slow,
 * incomplete or malformed. Tests about stored data stop the services, change files in the server
 * folder and start again; the stop comes first, so that the files are complete and no running
 * instance writes over the change.
 */
#include "tests/support/ServicesTest.h"

#include "engine/device/Folders.h"
#include "online/records/GameDBCallResult.h"
#include "online/records/InboxCallResult.h"
#include "online/records/PostData.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace Velmora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

// Speaks the protocol by hand, as any client might.
class Services : public ServicesTest {
protected:
    // Each sign-in for a device gives another token for the same account, so a test can hold
    // several sessions of one player. The answer is dereferenced at once, so this is for sign-ins
    // that must succeed.
    CallResult SignIn(const std::string& device)
    {
        return *FromJson<CallResult>(Http({.url = "getVlmrId?deviceUID=" + device}).body);
    }

    std::string Post(const std::string& path, const CallResult& session, const std::string& members)
    {
        // The members are spliced in as raw text after the session, so they come without outer
        // braces and must not be empty. Nothing is escaped, which lets a test send broken JSON:
        // members ending in ",," reach the server just so.
        const std::string body =
            fmt::format(R"({{"federatedID":"{}","signature":"{}",{}}})", session.federatedID, session.token, members);
        return Http({.method = "POST", .url = path, .contentType = "application/json", .body = body}).body;
    }

    // Signing in alone is not enough, as an account's other saves are refused until a first save
    // is made. Calling this again for a device that has an account is harmless: a repeated first
    // save succeeds and changes nothing.
    CallResult NewPlayer(const std::string& device)
    {
        const CallResult session = SignIn(device);
        EXPECT_THAT(Post("save", session, FIRST_SAVE), HasSubstr(SUCCESS));
        return session;
    }

    std::string SaveOf(const CallResult& session)
    {
        return Http({.url = fmt::format("save?federatedID={}&signature={}", session.federatedID, session.token)}).body;
    }

    // The list counts from zero and slot ids from one, so slotId 1 is at index 0.
    std::vector<SaveSlotType> ServerSaveSlots(const CallResult& session)
    {
        return FromJson<SaveCallResult>(SaveOf(session))->saveSlots;
    }

    // A raw connection to the services, which sends what it is given and no more.
    struct Connection {
        explicit Connection(const std::string& url) : socket(::socket(AF_INET, SOCK_STREAM, 0))
        {
            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        }
        ~Connection() { close(socket); }

        // Without MSG_NOSIGNAL, writing to a connection that the services have already closed
        // would raise SIGPIPE and end the whole test program.
        void Send(const std::string& bytes) const { send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

        // Whatever comes until the services close the connection, or nothing after the wait.
        std::string Answer(std::chrono::seconds wait) const
        {
            const timeval limit{.tv_sec = wait.count(), .tv_usec = 0};
            // The limit applies to each recv, not to the answer as a whole. A timeout returns -1
            // and a closed connection 0; both end the loop, and what came before is returned.
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
            std::string answer;
            char bytes[4096];
            for (ssize_t count = 0; (count = recv(socket, bytes, sizeof(bytes), 0)) > 0;)
                answer.append(bytes, static_cast<size_t>(count));
            return answer;
        }

        // Closed by the destructor. It is open to the tests because one of them shuts down only
        // the sending side. The name hides the system call inside the struct, hence ::socket in
        // the constructor.
        int socket;
    };

    // Count copies of a JSON value, between commas.
    static std::string Repeat(const std::string& value, size_t count)
    {
        // Repeat("1", 3) gives "1,1,1", and a count of zero gives an empty string; the caller adds
        // the brackets.
        std::string list;
        for (size_t index = 0; index < count; ++index)
            list += (index == 0 ? "" : ",") + value;
        return list;
    }

    // The "first_save" log entry is what opens the account; the same save without it is refused.
    static constexpr const char* FIRST_SAVE = R"("additionalLog":"first_save","save":{"currentSlotSave":1})";
    static constexpr const char* SUCCESS = R"("success":true)";
    // Left open after the 4 on purpose: it matches error code 4 and also 401, the code for an
    // unknown token, so one constant covers refused content and refused sessions.
    static constexpr const char* FAILURE = R"({"success":false,"error_code":4)";
};

TEST_F(Services, BadRequestsAreRefusedAndChangeNothing)
{
    const CallResult ann = NewPlayer("ann");
    const CallResult bob = NewPlayer("bob");
    // Kept as raw text, so that the comparison at the end notices a change in whichever field, not
    // just in those posted.
    const std::string before = SaveOf(ann);

    const std::pair<const char*, const char*> changes[] = {
        {"save", R"("save":{"currentSlotSave":2})"},
        {"progression", R"("slotId":1,"decrease":true,"saveSlot":{"timestamp":1})"},
        {"claimEnergy", R"("type":"StartHard")"},
        {"cloud", R"("deviceID":"bob")"},
    };
    // In order: a made-up token, a real token of another account, no token, and a real token with
    // an id that is no account's. The second shows that a token counts only together with the
    // account it was given for.
    const CallResult impostors[] = {{true, ann.federatedID, "guess"},
                                    {true, ann.federatedID, bob.token},
                                    {true, ann.federatedID, ""},
                                    {true, "' OR 1=1 --", ann.token}};
    for (const auto& [path, members] : changes) {
        for (const CallResult& impostor : impostors)
            EXPECT_THAT(Post(path, impostor, members), HasSubstr(FAILURE)) << path;
        // The session is genuine here and the members come before the syntax error, so this also
        // shows that nothing is applied from a body that fails to parse further on.
        EXPECT_THAT(Post(path, ann, std::string(members) + ",,"), HasSubstr(FAILURE)) << path;
    }
    EXPECT_THAT(SaveOf(impostors[1]), HasSubstr(FAILURE));

    // Sent with Ann's own valid session, so only the content can be the reason for refusal. The
    // two long settings differ in kind: 2 << 20 is 2,097,152 characters, more than a save's body
    // may have, while 20,000 fit in the body and must be refused as a value. The 1025 packs come
    // to about 16 kB, so there too it is the count that is refused. The last revision listed is
    // 2^53, one above the highest that is taken.
    const std::pair<const char*, std::string> nonsense[] = {
        {"save", R"("save":{"currentSlotSave":4})"},
        {"save", R"("save":{"currentSlotSave":2,"settings":")" + std::string(2 << 20, 'x') + "\"}"},
        {"save", R"("save":{"currentSlotSave":2,"settings":")" + std::string(20'000, 'x') + "\"}"},
        {"save", R"("save":{"currentSlotSave":2,"displayedPacks":[)" + Repeat(R"({"id":"energy"})", 1025) + "]}"},
        {"progression", R"("slotId":0,"saveSlot":{"timestamp":1})"},
        {"progression", R"("slotId":"one")"},
        {"progression", R"("slotId":1,"decrease":true,"saveSlot":{"timestamp":1,"seasonNumber":1,"episodeNumber":99})"},
        {"progression", R"("slotId":1,"decrease":true,"saveSlot":{"timestamp":1,"seasonNumber":9,"episodeNumber":9})"},
        {"progression", R"("slotId":1,"saveSlot":{"timestamp":1,"seasonNumber":1,"episodeNumber":1,"facts":[)"
                            + Repeat(R"("a fact")", 10'000) + "]}"},
        // A revision is one that the server gave: none below zero, and none so high that raising it would overflow.
        {"progression", R"("slotId":1,"saveSlot":{"timestamp":1,"seasonNumber":1,"episodeNumber":1,"revision":-1})"},
        {"progression", R"("slotId":1,"saveSlot":{"timestamp":1,"seasonNumber":1,"episodeNumber":1,)"
                        R"("revision":9223372036854775807})"},
        {"progression", R"("slotId":1,"saveSlot":{"timestamp":1,"seasonNumber":1,"episodeNumber":1,)"
                        R"("revision":9007199254740992})"},
        {"claimEnergy", R"("type":"Everything")"},
        {"cloud", R"("deviceID":"nobody")"},
        {"cloud", R"("deviceID":"bob")"},
    };
    // The message shows just the first 60 characters, as some of these bodies run to thousands or
    // millions.
    for (const auto& [path, members] : nonsense)
        EXPECT_THAT(Post(path, ann, members), HasSubstr(FAILURE)) << path << members.substr(0, 60);

    // One comparison after all the refusals is enough, since none of them may leave a trace.
    EXPECT_EQ(SaveOf(ann), before);
}

TEST_F(Services, TheServerOwnsTheEconomy)
{
    // A bare sign-in instead of NewPlayer, because the first thing to test is a save from an
    // account that has not made its first one.
    const CallResult ann = SignIn("ann");
    EXPECT_THAT(Post("save", ann, R"("save":{"currentSlotSave":1})"), HasSubstr(FAILURE));
    // The currency amounts of 99 in these posts are accepted as part of a successful save but not
    // taken over; slot choice and souvenirs are what a device may set.
    Post("save", ann, R"("additionalLog":"first_save","save":{"currentSlotSave":1,"currentDailyEnergy":99})");
    Post("save", ann, R"("save":{"currentSlotSave":3,"currentHardCurrency":99,"unlockedSouvenirs":["a"]})");
    Post("save", ann, R"("save":{"currentSlotSave":3,"currentBonusEnergy":99,"unlockedSouvenirs":["b","c","a"]})");
    const std::string before = SaveOf(ann);
    // A first save sent again, as after a lost answer, must not put the account back to its
    // beginning: slot 3 would otherwise turn into slot 1.
    Post("save", ann, FIRST_SAVE);
    EXPECT_EQ(SaveOf(ann), before);

    const SaveCallResult held = *FromJson<SaveCallResult>(before);
    // The starting amounts that the server gives: 2 daily, 1 bonus and no hard currency. Other
    // tests count from these.
    EXPECT_EQ(held.save.currentDailyEnergy, 2u);
    EXPECT_EQ(held.save.currentBonusEnergy, 1u);
    EXPECT_EQ(held.save.currentHardCurrency, 0u);
    EXPECT_EQ(held.save.currentSlotSave, 3u);
    // The second post listed b, c and a. The server keeps a and adds b, but does not take c merely
    // because a device names it.
    EXPECT_THAT(held.save.unlockedSouvenirs, ElementsAre("a", "b"));
    EXPECT_EQ(held.saveSlots.size(), 3u);
}

// What a device sends at a revision below the server's would undo another device's changes: it is refused, answered
// with the slot as stored, and costs nothing. A retry of a post that was taken is no such slot, and succeeds free.
TEST_F(Services, ASlotSentFromAnOlderRevisionIsAnsweredWithTheStoredOne)
{
    const CallResult ann = NewPlayer("ann");
    // Sends a decision in slot 1 that asks to be charged for ("decrease"), made on top of the
    // given revision. The doubled braces are fmt's way to write a single one.
    const auto decide = [&](int32_t command, int64_t revision) {
        return *FromJson<ProgressionCallResult>(Post(
            "progression", ann,
            fmt::format(R"("slotId":1,"decrease":true,"saveSlot":{{"timestamp":1,"seasonNumber":1,"episodeNumber":1,)"
                        R"("commandId":{},"revision":{}}})",
                        command, revision)));
    };
    // The revision is a piece of the query, such as "&revision=1", so that an empty string leaves
    // the parameter out altogether.
    const auto erase = [&](const std::string& revision) {
        return *FromJson<SaveCallResult>(Http({.method = "DELETE",
                                               .url = fmt::format("save?federatedID={}&signature={}&slotId=1{}",
                                                                  ann.federatedID, ann.token, revision)})
                                             .body);
    };
    const auto at = [](int32_t command, int64_t revision) {
        return AllOf(Field(&SaveSlotType::commandId, command), Field(&SaveSlotType::revision, revision));
    };
    const auto energy = [](const SaveGameDataType& save) {
        return std::pair(save.currentDailyEnergy, save.currentBonusEnergy);
    };

    // A slot starts at revision 0, and each change taken raises it by one: sent at 0, stored as 1.
    EXPECT_THAT(decide(18, 0).saveSlot, at(18, 1));
    const ProgressionCallResult taken = decide(42, 1);
    EXPECT_THAT(taken.saveSlot, at(42, 2));
    // An account starts with 2 daily and 1 bonus. The two decisions used up the daily energy, and
    // the bonus is untouched.
    EXPECT_EQ(energy(taken.save), std::pair(0u, 1u));

    // Another device, still at revision 1.
    const ProgressionCallResult stale = decide(30, 1);
    // A stale post still reports success, so a device has to look at the stale flag to learn that
    // its change was not taken and that the slot in the answer replaces its own.
    EXPECT_TRUE(stale.success);
    EXPECT_TRUE(stale.stale);
    EXPECT_FALSE(stale.outOfEnergy);
    EXPECT_THAT(stale.saveSlot, at(42, 2));
    EXPECT_EQ(energy(stale.save), energy(taken.save));

    // Sent at revision 1 just like the stale post before it, but its content equals what is stored
    // at revision 2. That is what tells a retry from a conflict: command 42 matches the slot,
    // command 30 did not.
    const ProgressionCallResult retried = decide(42, 1);
    EXPECT_TRUE(retried.success);
    EXPECT_FALSE(retried.stale);
    EXPECT_THAT(retried.saveSlot, at(42, 2));
    EXPECT_EQ(energy(retried.save), energy(taken.save));

    // A deletion is checked the same way, and one without a revision, from before revisions, is not.
    const SaveCallResult kept = erase("&revision=1");
    EXPECT_TRUE(kept.success);
    EXPECT_TRUE(kept.stale);
    EXPECT_THAT(kept.saveSlots.at(0), at(42, 2));
    // Deleting empties the slot but raises its revision from 2 to 3 instead of starting over at 0.
    // Otherwise a late post from before the deletion would look current and bring the old slot
    // back.
    EXPECT_THAT(erase("&revision=2").saveSlots.at(0), at(0, 3));
    // The same deletion again finds the slot already empty, so it counts as a retry: not stale,
    // and the revision stays at 3.
    const SaveCallResult again = erase("&revision=2");
    EXPECT_FALSE(again.stale);
    EXPECT_THAT(again.saveSlots.at(0), at(0, 3));
    EXPECT_THAT(decide(5, 3).saveSlot, at(5, 4));
    EXPECT_THAT(erase("").saveSlots.at(0), at(0, 5));
    // Leaving the revision out is allowed, but a negative one is an error and not a way to skip
    // the check; the slot stays at revision 5.
    EXPECT_THAT(
        Http({.method = "DELETE",
              .url = fmt::format("save?federatedID={}&signature={}&slotId=1&revision=-1", ann.federatedID, ann.token)})
            .body,
        HasSubstr(FAILURE));
    EXPECT_THAT(ServerSaveSlots(ann).at(0), at(0, 5));
}

// The server never holds a revision that it would refuse to be sent back: at the highest, a slot stays there, and
// each device that takes the slot can go on changing it.
TEST_F(Services, NoRevisionThatADeviceSendsTrapsTheSlot)
{
    // 2^53 - 1, or 9007199254740991: up to here a double holds each whole number exactly, which
    // matters to JSON readers that keep numbers as doubles. One more is refused as nonsense in the
    // first test.
    constexpr int64_t HIGHEST = (int64_t{1} << 53) - 1;
    const CallResult ann = NewPlayer("ann");
    struct Case {
        const char* change;
        std::string query; // of a deletion; else a progression at this revision
        int64_t revision = 0;
        bool isStale = false;
    };
    // The cases run in order on one slot, each starting from what the last one left. The first is
    // sent at HIGHEST - 1 and raises the slot to HIGHEST; from then on a change that is taken
    // leaves the revision where it is. The third sends revision 0, which is below the stored one,
    // and so gets the stale answer.
    const Case cases[] = {
        {"a slot edited to one below the highest", "", HIGHEST - 1},
        {"the highest, as the server gave it", "", HIGHEST},
        {"a progression without a revision", "", 0, true},
        {"a deletion at the highest", "&revision=" + std::to_string(HIGHEST)},
        {"a deletion without a revision", ""},
        {"a progression after the deletion", "", HIGHEST},
    };
    int32_t command = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        // A new command for each case keeps a progression from being equal to the stored slot,
        // which would make it pass as a retry.
        ++command;
        // The wording of the case decides which request is sent, so a new deletion case must begin
        // with "a deletion". The query cannot decide it, as one deletion has an empty query.
        const bool isDeletion = std::string_view(test.change).starts_with("a deletion");
        const std::string answer =
            isDeletion ? Http({.method = "DELETE",
                               .url = fmt::format("save?federatedID={}&signature={}&slotId=1{}", ann.federatedID,
                                                  ann.token, test.query)})
                             .body
                       : Post("progression", ann,
                              fmt::format(R"("slotId":1,"saveSlot":{{"timestamp":1,"seasonNumber":1,"episodeNumber":1,)"
                                          R"("commandId":{},"revision":{}}})",
                                          command, test.revision));
        EXPECT_THAT(answer, HasSubstr(SUCCESS));
        // Progressions and deletions answer with different types. Reading the text as both and
        // taking either flag lets one check serve both kinds.
        EXPECT_EQ(FromJson<ProgressionCallResult>(answer)->stale || FromJson<SaveCallResult>(answer)->stale,
                  test.isStale);
        EXPECT_EQ(ServerSaveSlots(ann).at(0).revision, HIGHEST);
    }
}

TEST_F(Services, TokensOutliveARestartAndAreNotStored)
{
    const CallResult ann = NewPlayer("ann");
    m_Services.reset();
    // Read while the services are stopped. The account id appears in the file as plain text, which
    // shows that the search would find the token too if it were stored as it was given out.
    EXPECT_THAT(*Files::Read(m_ServerFolder.path() / "Services.db"),
                testing::AllOf(HasSubstr(ann.federatedID), Not(HasSubstr(ann.token))));

    // The time passes between stop and start, so the token has to survive both a long absence and
    // a new process state.
    m_Clock->Advance(400 * DAY / 1000);
    StartServices();
    EXPECT_THAT(SaveOf(ann), HasSubstr(SUCCESS));
}

TEST_F(Services, ContentIsServedByPlainNameOnly)
{
    // The length is given because the text has a zero byte in the middle: 6 + 1 + 5 = 12. Without
    // it the string would end at "bundle", and a server that cut files at a zero would go
    // unnoticed.
    const std::string bytes("bundle\0bytes", 12);
    ASSERT_TRUE(Files::Write(m_ServerFolder.path() / "download/s01e02", bytes));
    const GameDB gameDb = FromJson<GameDBCallResult>(Http({.url = "getGameDb"}).body)->gameDb;
    EXPECT_EQ(gameDb.dlcPath, m_Url + "content/");
    EXPECT_EQ(gameDb.episodes[0].thumbnailPath, m_Url + "content/first.png");
    EXPECT_EQ(Http({.url = "content/s01e02"}).body, bytes);

    // Percent-encoded, so that the slashes and dots arrive as part of one name: the first decodes
    // to "../Services.db", a file that does exist one level above the download folder. "s01e02%00"
    // is the name of the existing file with a zero byte added. All get the same empty 404 as a
    // name that is simply absent.
    for (const char* name :
         {"..%2FServices.db", "%2E%2E%2Fserver%2FInbox.json", "%2Fetc%2Fpasswd", "s01e02%00", "absent"}) {
        const HttpResponse response = Http({.url = std::string("content/") + name});
        EXPECT_EQ(response.status, 404) << name;
        EXPECT_EQ(response.body, "") << name;
    }
}

TEST_F(Services, AddressesComeFromTheirOwnSettingsNotFromTheRequest)
{
    const CallResult ann = NewPlayer("ann");
    httplib::Client client(m_Url.substr(0, m_Url.size() - 1));
    // The client sends this Host in place of its own. A server that built its addresses from the
    // request would send the game to that host for its content.
    const httplib::Headers forged = {{"Host", "attacker.example"}};
    const auto gameDb = FromJson<GameDBCallResult>(client.Get("/getGameDb", forged)->body)->gameDb;
    EXPECT_EQ(gameDb.dlcPath, m_Url + "content/");
    EXPECT_EQ(gameDb.episodes[0].thumbnailPath, m_Url + "content/first.png");

    const std::string inbox = "/profile/?nrvmobi_access_token=" + ann.token;
    // Fetching the box is what delivers the letters, so it has to come before reading one.
    ASSERT_TRUE(client.Get(inbox + "&action=get_messagebox"));
    const std::string read = inbox + "&action=read_message&messageid=news";
    EXPECT_EQ(FromJson<MessageCallResult>(client.Get(read, forged)->body)->message.image_url,
              m_Url + "content/news.png");
}

TEST_F(Services, ALargeSaveHoldsUpNoOtherRequest)
{
    // Each name takes about 23 bytes with its quotes and comma, so the list is about 54 kB, below
    // the 70,000 bytes that are too much for a save.
    constexpr size_t NAMES = 2'400; // Near the largest save that the services take.
    constexpr int POSTS = 10;
    constexpr auto MOST_WAITED = std::chrono::milliseconds(1000);
    const CallResult ann = NewPlayer("ann");
    std::string names;
    for (size_t index = 0; index < NAMES; ++index)
        names += fmt::format("{}\"souvenir number {}\"", index == 0 ? "" : ",", index);
    // The one name that the server accepts comes last, so the result is right only if the server
    // went through the whole list.
    const std::string members = R"("save":{"currentSlotSave":1,"unlockedSouvenirs":[)" + names + R"(,"a"]})";

    // Counts the threads still posting, and the measuring goes on until it is zero. Declared
    // before the threads, so that they are joined before it goes away.
    std::atomic<int> posting = 2;
    std::vector<std::jthread> posts;
    for (int post = 0; post < posting; ++post) {
        posts.emplace_back([&] {
            for (int again = 0; again < POSTS; ++again)
                EXPECT_THAT(Post("save", ann, members), HasSubstr(SUCCESS));
            --posting;
        });
    }
    auto longest = std::chrono::steady_clock::duration::zero();
    while (posting > 0) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THAT(Http({.url = "serverTime"}).body, HasSubstr("serverTime"));
        // The longest wait counts and not the average, since a single request held up behind a
        // save is what must not happen.
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
    }
    posts.clear();

    EXPECT_LT(longest, MOST_WAITED) << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms";
    EXPECT_THAT(FromJson<SaveCallResult>(SaveOf(ann))->save.unlockedSouvenirs, ElementsAre("a"));
}

TEST_F(Services, SlowClientsHoldUpNoOtherRequest)
{
    constexpr auto TRICKLE_INTERVAL = std::chrono::milliseconds(500);
    constexpr auto OTHERS_WAIT = std::chrono::seconds(2); // Before, every one of them waited 5 s and more.
    // These connect and send nothing at all, and stay open until the test ends.
    std::vector<std::unique_ptr<Connection>> silent;
    for (int index = 0; index < 8; ++index)
        silent.push_back(std::make_unique<Connection>(m_Url));

    // Declared before the threads that read it, so that it outlives them.
    std::atomic<bool> isDone = false;
    std::vector<std::jthread> tricklers;
    for (int index = 0; index < 4; ++index) {
        // Each promises 1000 bytes and sends at most 40, one every half second, for up to 20
        // seconds. A limit on the pause between bytes would never run out, so only a limit on the
        // whole request can end it.
        tricklers.emplace_back([&] {
            const Connection connection(m_Url);
            connection.Send("POST /save HTTP/1.1\r\nContent-Length: 1000\r\n\r\n");
            for (int byte = 0; byte < 40 && !isDone; ++byte) {
                connection.Send("x");
                std::this_thread::sleep_for(TRICKLE_INTERVAL);
            }
        });
    }

    httplib::Client other(m_Url.substr(0, m_Url.size() - 1));
    other.set_read_timeout(OTHERS_WAIT);
    for (int request = 0; request < 8; ++request) {
        const auto answer = other.Get("/serverTime");
        ASSERT_TRUE(answer) << "request " << request;
        EXPECT_THAT(answer->body, HasSubstr("serverTime"));
    }

    // Each slow request is turned away once its time is up.
    EXPECT_THAT(silent[0]->Answer(std::chrono::seconds(15)),
                testing::AllOf(testing::StartsWith("HTTP/1.1 408"), HasSubstr(R"("success":false)")));
    // Lets the senders stop at their next byte instead of going on to the end of their 20 seconds,
    // which the threads' destructors would wait for.
    isDone = true;
}

TEST_F(Services, RequestsThatCannotBeReadWholeAreTurnedAway)
{
    // Each request is paired with the start of the status that it must get. The 70,000 bytes
    // appear twice: a save is turned away at the header with 413, while a decision is read to the
    // end and gets 400 because spaces are no JSON. That request asks for the connection to be
    // closed, as Answer returns early only when the services close it.
    const std::pair<std::string, const char*> requests[] = {
        {"POST /save HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", "411"},
        {"POST /save HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n", "413"},
        // Each route takes the body that it needs, and no more: a save's is smaller than a decision's.
        {"POST /save HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", "413"},
        {"POST /progression HTTP/1.1\r\nConnection: close\r\nContent-Length: 70000\r\n\r\n" + std::string(70'000, ' '),
         "400"},
        {"GET /serverTime HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", "413"},
        {"POST /save HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", "400"},
        {"POST /save HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "400"},
        {"GET /serverTime HTTP/1.1\r\nX-Filler: " + std::string(20'000, 'x') + "\r\n\r\n", "431"},
        {"GET /serverTime HTTP/1.1\r\nnot a header\r\n\r\n", "400"},
    };
    for (const auto& [request, status] : requests) {
        const Connection connection(m_Url);
        connection.Send(request);
        EXPECT_THAT(connection.Answer(std::chrono::seconds(5)), testing::StartsWith("HTTP/1.1 " + std::string(status)))
            << request.substr(0, 60);
    }

    // A body that waits for leave to come, and a client that closes its side once it has asked, are answered.
    const Connection inbox(m_Url);
    // The inbox reports errors in a form of its own, with the status as text under "error", and a
    // request refused this early must keep to it.
    inbox.Send("GET /profile/ HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_THAT(inbox.Answer(std::chrono::seconds(5)), HasSubstr(R"({"error":"413","reason":)"));

    const Connection waiting(m_Url);
    // The pause gives the services time to send "100 Continue" before the body comes. The "{}"
    // that follows is valid JSON without a session, hence the 400. The second matcher makes sure
    // that the leave is given only once.
    waiting.Send("POST /save HTTP/1.1\r\nExpect: 100-continue\r\nConnection: close\r\nContent-Length: 2\r\n\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    waiting.Send("{}");
    EXPECT_THAT(waiting.Answer(std::chrono::seconds(5)),
                testing::AllOf(testing::StartsWith("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 400"),
                               Not(HasSubstr("Continue\r\n\r\nHTTP/1.1 100"))));
    const Connection closing(m_Url);
    closing.Send("GET /serverTime HTTP/1.1\r\n\r\n");
    // Ends the sending side only, so the services see the end of the stream while the client still
    // reads. They must not take that for a client that is gone.
    shutdown(closing.socket, SHUT_WR);
    EXPECT_THAT(closing.Answer(std::chrono::seconds(5)), HasSubstr(R"({"serverTime":)"));
}

TEST_F(Services, AskingInADevicesNamePushesOutNoTokenInUse)
{
    const CallResult ann = NewPlayer("ann");
    const CallResult unshown = SignIn("ann"); // As a refresh whose answer was lost leaves it.
    // A hundred tokens that are handed out and never used. They push out one another, and with
    // them the unused one above, but not the token that has been used.
    for (int request = 0; request < 100; ++request)
        SignIn("ann");
    EXPECT_THAT(SaveOf(ann), HasSubstr(SUCCESS));
    EXPECT_THAT(SaveOf(unshown), HasSubstr(FAILURE));

    // A token in use makes way only for tokens used since it was last used: whoever asks in the device's name and uses
    // what it is given, again and again, cannot push out the token of a player who goes on playing.
    for (int round = 0; round < 3; ++round) {
        // Fifteen tokens used since Ann's, and hers, make sixteen, which is as many as are kept.
        // Her request after each round makes hers the latest again, so the next fifteen push out
        // older ones instead.
        for (int request = 0; request < 15; ++request)
            SaveOf(SignIn("ann"));
        EXPECT_THAT(SaveOf(ann), HasSubstr(SUCCESS)) << "round " << round;
    }
    // One more than in a round above: sixteen tokens used after hers leave no place for it.
    for (int request = 0; request < 16; ++request)
        SaveOf(SignIn("ann"));
    // Asked directly and not through SaveOf, because the status matters as well: it tells a device
    // that its session is unknown, apart from other refusals.
    const HttpResponse refused =
        Http({.url = fmt::format("save?federatedID={}&signature={}", ann.federatedID, ann.token)});
    EXPECT_EQ(refused.status, HTTP_UNKNOWN_SESSION);
    EXPECT_EQ(refused.body, R"({"success":false,"error_code":401,"error":"The session token is not valid."})");
}

TEST_F(Services, AGiftPaysOnlyWhileItsLetterIsInTheBox)
{
    const auto inbox = [&](const CallResult& session, const std::string& action) {
        return Http({.url = "profile/?nrvmobi_access_token=" + session.token + "&action=" + action}).body;
    };
    const auto claim = [&](const CallResult& session) {
        return Post("claimEnergy", session, R"("type":"Inbox","id":"a gift")");
    };
    const auto gems = [&](const CallResult& session) {
        return FromJson<SaveCallResult>(SaveOf(session))->save.currentHardCurrency;
    };

    const CallResult ann = NewPlayer("ann");
    EXPECT_THAT(claim(ann), HasSubstr(FAILURE)); // Not delivered yet.
    // The answer is not needed; asking for the box is what puts the gift into it.
    inbox(ann, "get_messagebox");
    EXPECT_THAT(claim(ann), HasSubstr(SUCCESS));
    inbox(ann, "delete_message&messageid=a%20gift");
    EXPECT_THAT(claim(ann), HasSubstr(SUCCESS)); // A repeat whose first answer was lost.
    // The gift was claimed twice with success but paid once.
    EXPECT_EQ(gems(ann), 9u);

    // Deleted as expired while the letter was open.
    const CallResult bob = NewPlayer("bob");
    inbox(bob, "get_messagebox");
    inbox(bob, "delete_message&messageid=a%20gift");
    // Unlike Ann, Bob never claimed the gift before deleting it, so this is no repeat of a paid
    // claim and there is nothing left to pay.
    EXPECT_THAT(claim(bob), HasSubstr(FAILURE));
    EXPECT_EQ(gems(bob), 0u);
}

TEST_F(Services, TheyHandOutAnAddressThatAClientCanUse)
{
    // Starts a second instance with these settings and returns the address that it gives out. The
    // instance stops on return, so it has to be asked inside; an exception from its start goes to
    // the caller.
    const auto handedOut = [&](const std::string& host, const std::string& publicUrl) {
        LocalServices services({.dataFolder = m_DataFolder.path(),
                                .contentFolder = m_ServerFolder.path(),
                                .host = host,
                                .publicUrl = publicUrl});
        const std::string url = services.url();
        // Only loopback is asked: the address of a wildcard is this machine's, on its network.
        if (publicUrl.empty() && host != "0.0.0.0") {
            const auto answer = httplib::Client(url.substr(0, url.size() - 1)).Get("/getGameDb");
            EXPECT_TRUE(answer) << url;
            if (answer)
                EXPECT_EQ(FromJson<GameDBCallResult>(answer->body)->gameDb.dlcPath, url + "content/");
        }
        return url;
    };
    EXPECT_THAT(handedOut("::1", ""), testing::MatchesRegex(R"(http://\[::1\]:[0-9]+/)"));
    // A wildcard is an address to listen on and not one to connect to, so the services must name
    // another.
    EXPECT_THAT(handedOut("0.0.0.0", ""), testing::AllOf(testing::StartsWith("http://"), Not(HasSubstr("0.0.0.0"))));
    // The public address is handed out as configured, apart from the slash at its end, which
    // content paths are appended to. It may belong to a proxy, so the port listened on does not
    // appear in it.
    EXPECT_EQ(handedOut("127.0.0.1", "http://127.0.0.1:1/velmora"), "http://127.0.0.1:1/velmora/");
    EXPECT_THROW(handedOut("127.0.0.1", "ftp://example/"), std::runtime_error);
}

TEST_F(Services, MessagesAreListedReadAndDeletedForOneAccount)
{
    const auto ask = [&](const CallResult& session, const std::string& action) {
        return Http({.url = "profile/?nrvmobi_access_token=" + session.token + "&action=" + action}).body;
    };
    const auto box = [&](const CallResult& session) {
        return *FromJson<std::vector<MessageCallResult>>(ask(session, "get_messagebox"));
    };
    const CallResult ann = NewPlayer("ann");
    const auto fresh = box(ann);
    ASSERT_EQ(fresh.size(), 2u);
    // The title is itself JSON, carried as a string and passed on unchanged for the game to parse.
    EXPECT_EQ(fresh[0].title,
              R"({"type":"SimpleImage","text":[{"locale":"en","text":"News"}],"extra":{"conditions":[]}})");
    EXPECT_EQ(fresh[0].date, "2026-03-02T12:00:00Z");

    EXPECT_EQ(FromJson<MessageCallResult>(ask(ann, "read_message&messageid=news"))->message.image_url,
              m_Url + "content/news.png");
    EXPECT_THAT(ask(ann, "delete_message&messageid=a%20gift"), HasSubstr(SUCCESS));
    // Deleting a letter that is already gone succeeds too, so a device can repeat a request whose
    // answer it lost.
    EXPECT_THAT(ask(ann, "delete_message&messageid=a%20gift"), HasSubstr(SUCCESS));
    EXPECT_THAT(box(ann), ElementsAre(Field(&MessageCallResult::status, "read")));

    const auto unread = Field(&MessageCallResult::status, "unread");
    // Ann's reading and deleting leave Bob's box as it was: both letters, both unread.
    EXPECT_THAT(box(NewPlayer("bob")), ElementsAre(unread, unread));
    EXPECT_EQ(ask({}, "get_messagebox"), R"({"error":"401","reason":"The session token is not valid."})");
}

TEST_F(Services, TheyStartOnThePackedContentAndExplainWhatStopsThem)
{
    // Returns the address if the services start and the error's text if they do not, so that both
    // outcomes can be checked in the same way.
    const auto start = [&](Path content, int port, std::string patch) {
        try {
            return LocalServices({m_DataFolder.path(), content, "127.0.0.1", port, nullptr, patch}).url();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
    };
    // The port of the instance that the fixture is running, which is certain to be in use.
    const int takenPort = std::stoi(m_Url.substr(m_Url.rfind(':') + 1));
    EXPECT_THAT(start(Folders::content(), 0, ""), testing::StartsWith("http://"));
    EXPECT_THAT(start(Folders::content(), takenPort, ""), HasSubstr("Is the port taken?"));
    // A misspelt setting stops the start and is named, since ignoring it would leave the change
    // without effect and without a word.
    EXPECT_THAT(start(Folders::content(), 0, R"({"startEnrgy": 1})"), HasSubstr("startEnrgy"));
    EXPECT_THAT(start(m_DataFolder.path(), 0, ""), HasSubstr("GameDB.json cannot be read"));
}

TEST_F(Services, ADamagedDatabaseIsSetAsideAndTheServicesStart)
{
    constexpr size_t PAGE = 4096;
    const Path file = m_ServerFolder.path() / "Services.db";
    // Cut in half, overwritten throughout, and overwritten in the second 4096 bytes only. The last
    // leaves the start of the file intact, so opening it succeeds and the damage has to be found
    // by looking further.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
        [](std::string& bytes) { std::ranges::fill(bytes, 'x'); },
        [](std::string& bytes) { bytes.replace(PAGE, PAGE, PAGE, 'x'); }, // It still opens.
    };
    for (const auto& damage : damages) {
        m_Services.reset();
        std::string bytes = *Files::Read(file);
        damage(bytes);
        ASSERT_TRUE(Files::Write(file, bytes));

        StartServices();
        NewPlayer("ann");
        // The file set aside must hold the damaged bytes exactly, so that something may still be
        // recovered from it. The path is copied first because += changes it in place; it adds to
        // the name, without a slash.
        EXPECT_TRUE(*Files::Read(Path(file) += ".damaged") == bytes);
    }
}

TEST_F(Services, ADamagedDatabaseGivesWayToItsLastGoodCopy)
{
    const Path folder = m_ServerFolder.path();
    std::string older; // The file before the last request, as a log that was cut short leaves it.
    // Returns the damage as a function to be run later, once the services have stopped. The list
    // of parts is captured by value because it is gone by then.
    const auto noise = [&](std::vector<const char*> parts) {
        return [&folder, parts] {
            for (const char* part : parts)
                EXPECT_TRUE(Files::Write(folder / part, "noise in place of a database"));
        };
    };
    // What is damaged, and whether the accounts come back.
    const std::pair<std::function<void()>, bool> damages[] = {
        {noise({"Services.db"}), true},
        {noise({"Services.db", "Services.db-wal"}), true},
        {[&] { EXPECT_TRUE(Files::Write(folder / "Services.db", older)); }, true},
        {noise({"Services.db", "Services.db.last-good"}), false},
    };
    for (const auto& [damage, isRestored] : damages) {
        const CallResult ann = NewPlayer("ann");
        m_Services.reset();
        // Taken before the claim below, so this is a readable database that merely lacks the last
        // change. Putting it back must be noticed as well, though nothing in it is broken.
        older = *Files::Read(folder / "Services.db");
        StartServices();
        EXPECT_THAT(Post("claimEnergy", ann, R"("type":"StartHard","id":"S01E01")"), HasSubstr(SUCCESS));
        const std::string before = SaveOf(ann);
        m_Services.reset();
        damage();

        StartServices();
        EXPECT_EQ(m_Services->hasRestoredAccounts(), isRestored);
        EXPECT_EQ(m_Services->hasLostAccounts(), !isRestored);
        // The whole save is compared, including the claim made after the older file was read. In
        // the last case the copy is damaged too, so the account and its token are gone and the
        // answers differ.
        EXPECT_EQ(SaveOf(ann) == before, isRestored);
        // The files set aside are cleared away so that each round begins without leftovers from
        // the one before.
        for (const char* part : {"Services.db.damaged", "Services.db-wal.damaged"})
            std::filesystem::remove(folder / part);
    }
}

// A copy that could not be kept up to date (a full disk) is gone back to all the same, and the player is told its time.
TEST_F(Services, ARestoreTellsTheTimeOfTheCopyThatItWentBackTo)
{
    const Path folder = m_ServerFolder.path();
    const CallResult ann = NewPlayer("ann");
    const std::string older = SaveOf(ann);
    // The stop leaves an up-to-date copy, which is put aside here. It will later stand in for a
    // copy that stayed behind while the database went on.
    m_Services.reset();
    const Path staleCopy = folder / "stale";
    std::filesystem::copy_file(folder / "Services.db.last-good", staleCopy);
    const auto copied = std::filesystem::last_write_time(staleCopy);

    StartServices();
    EXPECT_THAT(Post("claimEnergy", ann, R"("type":"StartHard","id":"S01E01")"), HasSubstr(SUCCESS));
    m_Services.reset();
    std::filesystem::rename(staleCopy, folder / "Services.db.last-good");
    // Dated back by an hour, so that the time reported can only come from the copy's own file time
    // and not from the moment of the stop or the restart.
    std::filesystem::last_write_time(folder / "Services.db.last-good", copied - std::chrono::hours(1));
    ASSERT_TRUE(Files::Write(folder / "Services.db", "noise in place of a database"));

    StartServices();
    ASSERT_TRUE(m_Services->hasRestoredAccounts());
    const int64_t copyTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::file_clock::to_sys(copied - std::chrono::hours(1)).time_since_epoch())
                                 .count();
    // Both are milliseconds; a second of tolerance allows for rounding of file times.
    EXPECT_NEAR(static_cast<double>(m_Services->restoredTime()), static_cast<double>(copyTime), 1000);
    // The claim made after the copy is lost, and the account is exactly as it was when the copy
    // was made.
    EXPECT_EQ(SaveOf(ann), older);
}

TEST_F(Services, AnUnusableDatabaseFileIsNamedWithWhatToDo)
{
    m_Services.reset();
    const Path folder = m_ServerFolder.path();
    // Spoils one file and expects the start to fail with a message that names that very file and
    // says what to do about it.
    const auto startWith = [&](const Path& part, const std::function<bool()>& spoil) {
        EXPECT_TRUE(spoil()) << part;
        try {
            StartServices();
            ADD_FAILURE() << "The services started with " << part;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(part.string()));
            EXPECT_THAT(error.what(), testing::AnyOf(HasSubstr("move it out of the way"), HasSubstr("--data-dir")));
        }
    };
    // A directory in the place of each file cannot be opened as one, whatever rights the user has.
    for (const char* name : {"Services.db", "Services.db-wal", "Services.db-shm", "Services.db.last-good"}) {
        const Path part = folder / name;
        std::filesystem::remove(part);
        startWith(part, [&] { return std::filesystem::create_directory(part); });
        std::filesystem::remove(part);
    }

    // An immutable file opens, but only for reading; the message names that file, and not the database.
    StartServices();
    m_Services.reset();
    // Sets or clears the immutable flag, which stops even root from writing. It takes privileges
    // and a file system that knows the flag; where either is missing this returns false and the
    // rest of the test is skipped.
    const auto immutable = [&](const Path& file, bool set) {
        return std::system(fmt::format("chattr {}i '{}' 2>/dev/null", set ? '+' : '-', file.string()).c_str()) == 0;
    };
    if (!immutable(folder / "Services.db", true))
        GTEST_SKIP() << "This file system keeps no immutable files";
    immutable(folder / "Services.db", false);
    for (const char* name : {"Services.db", "Services.db-wal", "Services.db-shm", "Services.db.last-good"}) {
        const Path part = folder / name;
        // A clean stop leaves no log and no index, but a crash does.
        const bool isLeftOver = !Files::Exists(part);
        if (isLeftOver)
            ASSERT_TRUE(Files::Write(part, ""));
        startWith(part, [&] { return immutable(part, true); });
        // The flag has to go before the file can be removed, here or when the folder is cleaned
        // up, and before the next file is tried, or that start would fail because of this one.
        EXPECT_TRUE(immutable(part, false));
        if (isLeftOver)
            std::filesystem::remove(part);
    }
}

TEST_F(Services, TheSaveListsThePaymentsGrantedSoThatAServerThatWentBackIsReminded)
{
    const Path folder = m_ServerFolder.path();
    const CallResult ann = NewPlayer("ann");
    const auto buy = [&](const std::string& id) {
        // The extra data is JSON kept as a string inside JSON, so it is converted twice: first the
        // object into text, then the text into a quoted and escaped string.
        const std::string extra = ToJson(PostClaimEnergyExtraData{.transactionId = id});
        return FromJson<ClaimCallResult>(
                   Post("claimEnergy", ann, R"("type":"InApp","id":"gems","extraData":)" + ToJson(extra)))
            ->save;
    };
    const auto saved = [&] { return FromJson<SaveCallResult>(SaveOf(ann))->save; };
    m_Services.reset();
    const std::string older = *Files::Read(folder / "Services.db");
    StartServices();
    const uint32_t gemsBefore = saved().currentHardCurrency;

    EXPECT_THAT(buy("first").grantedTransactions, ElementsAre("first"));
    const SaveGameDataType repeated = buy("first");
    EXPECT_THAT(repeated.grantedTransactions, ElementsAre("first"));
    const SaveGameDataType both = buy("second");
    EXPECT_THAT(both.grantedTransactions, ElementsAre("first", "second"));
    // The second purchase adds 40 to what the account held after the first one was repeated, so
    // each purchase is worth 40.
    EXPECT_EQ(both.currentHardCurrency, repeated.currentHardCurrency + 40);
    EXPECT_THAT(saved().grantedTransactions, ElementsAre("first", "second"));

    // The older file is put back, and neither a log nor a copy knows better: the payments are no longer listed, and
    // one that a device claims again is granted once more, once.
    m_Services.reset();
    ASSERT_TRUE(Files::Write(folder / "Services.db", older));
    // The log and the copy would both bring back the newer state, so they have to go for the
    // server to really forget the payments.
    for (const char* part : {"Services.db-wal", "Services.db-shm", "Services.db.last-good"})
        std::filesystem::remove(folder / part);
    StartServices();
    EXPECT_THAT(saved().grantedTransactions, testing::IsEmpty());
    EXPECT_EQ(saved().currentHardCurrency, gemsBefore);
    EXPECT_EQ(buy("second").currentHardCurrency, gemsBefore + 40);
    // The same transaction again: the total stays at gemsBefore + 40, as the first claim noted it.
    EXPECT_EQ(buy("second").currentHardCurrency, gemsBefore + 40);
    EXPECT_THAT(saved().grantedTransactions, ElementsAre("second"));
}

TEST_F(Services, AServerKilledAmidWritesKeepsEveryAnsweredRequest)
{
    // The separate program below works in the same folder, so the instance in this process has to
    // let go of it first.
    m_Services.reset();
    const Path program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
    // The shell prints its own process number and then exec puts the server in its place under the
    // same number, so the number read below is the one to kill. Port 0 lets the system choose a
    // free port.
    const std::string command = fmt::format("echo $$; exec '{0}' --port 0 --data-dir '{1}' --content '{1}'",
                                            program.string(), m_ServerFolder.path().string());
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    int process = 0;
    char url[64] = {};
    // Waits until the server prints its address, so requests can follow at once. The 63 leaves
    // room in the array for the closing zero.
    ASSERT_EQ(std::fscanf(output.get(), "%d Serving at %63s", &process, url), 2);
    m_Url = url;

    // Every purchase adds to the save and notes its transaction: two writes that must stand or fall together.
    const CallResult ann = NewPlayer("ann");
    const auto buy = [&](int number) {
        const std::string extra = ToJson(PostClaimEnergyExtraData{.transactionId = std::to_string(number)});
        // False also when no answer comes, which is how the loop below finds out that the server
        // is gone.
        return Post("claimEnergy", ann, R"("type":"InApp","id":"gems","extraData":)" + ToJson(extra)).find(SUCCESS)
               != std::string::npos;
    };
    const auto purchases = [&] { return FromJson<SaveCallResult>(SaveOf(ann))->save.currentHardCurrency / 40; };

    std::atomic<uint32_t> answered = 0;
    {
        // Waits for ten answers, then a moment more, so that the kill falls amid later purchases.
        // If purchases fail before the tenth, the end of the block asks the thread to stop, which
        // ends a wait that would otherwise never finish.
        const std::jthread killer([&](std::stop_token stop) {
            while (answered < 10 && !stop.stop_requested())
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            kill(process, SIGKILL);
        });
        while (buy(static_cast<int>(answered)))
            ++answered;
    }

    StartServices();
    ASSERT_GE(answered, 10u);
    // At least, and not exactly: the purchase under way at the kill may have been stored without
    // its answer getting out.
    EXPECT_GE(purchases(), answered);
    // Repeats the purchase whose outcome is unknown. With 12 answered, numbers 0 to 11 are certain
    // and 12 is open. If 12 was stored, its transaction is known and pays nothing more; if not, it
    // pays now. Either way the total is 13, which would fail if the payment and its note could be
    // stored one without the other.
    EXPECT_TRUE(buy(static_cast<int>(answered)));
    EXPECT_EQ(purchases(), answered + 1);
}

} // namespace
} // namespace Velmora

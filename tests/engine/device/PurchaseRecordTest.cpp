#include "engine/device/PurchaseRecord.h"
#include "engine/core/Strings.h"
#include "engine/device/Folders.h"
#include "tests/support/EngineTest.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fmt/ranges.h>

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PurchaseRecordTest : public EngineTest {
protected:
    static Path File(const char* name) { return Folders::data() / name; }

    static PurchaseRecord Open()
    {
        Result<PurchaseRecord> record = PurchaseRecord::Open(Folders::data());
        EXPECT_TRUE(record) << record.error();
        return *std::move(record);
    }

    static std::vector<std::string> UnconsumedIds()
    {
        std::vector<std::string> ids;
        for (const Transaction& held : Open().Unconsumed())
            ids.push_back(held.id);
        return ids;
    }
};

// What an older copy of one file, put back from outside, would hold: the two files were never on different states
// otherwise, as both are written in one transaction.
TEST_F(PurchaseRecordTest, AFileThatIsBehindGivesNoPaymentBackAndLosesNone)
{
    const std::string consumed = Open().Add("energy", "").operator*().id;
    std::filesystem::copy_file(File("Purchases.copy.db"), File("older"));
    ASSERT_TRUE(Open().Consume(consumed));
    const std::string pending = Open().Add("boost", "note").operator*().id;

    for (const char* behind : {"Purchases.copy.db", "Purchases.db"}) {
        std::filesystem::copy_file(File("older"), File(behind), std::filesystem::copy_options::overwrite_existing);
        EXPECT_THAT(UnconsumedIds(), ElementsAre(pending)) << behind;
        EXPECT_FALSE(Open().isLost()) << behind;
    }
    EXPECT_EQ(Open().Unconsumed().at(0).payload, "note");
}

enum class Spoiled { IsConsumed, ProductId };

// Changes a byte of a payment's row where SQLite keeps it, as a bad sector or a stray write would: the file still
// passes every check of SQLite's own. The row's header lies just before its id: its size, then the types of id,
// productId, payload and isConsumed (8 is the integer 0, 9 the integer 1), and those of any further columns.
void Spoil(const Path& file, const std::string& id, Spoiled what, char value)
{
    Result<std::string> bytes = Files::Read(file);
    ASSERT_TRUE(bytes);
    bool isFound = false;
    for (size_t at = bytes->find(id); at != std::string::npos; at = bytes->find(id, at + 1)) {
        for (const size_t header : {5, 6}) {
            if (at < header || (*bytes)[at - header] != static_cast<char>(header))
                continue;
            (*bytes)[what == Spoiled::IsConsumed ? at - header + 4 : at + id.size() + 1] = value;
            isFound = true;
        }
    }
    ASSERT_TRUE(isFound) << id;
    ASSERT_TRUE(Files::Write(file, *bytes));
}

// A flipped bit in one file is found by the row's checksum and taken from the other; in both, it is told as a loss,
// never a payment dropped in silence.
TEST_F(PurchaseRecordTest, AFlippedBitInAPaymentIsFoundAndMended)
{
    struct Case {
        std::vector<const char*> files;
        bool isOfConsumed; // the consumed payment's bit goes to 0, else the pending one's to 1
        Spoiled what = Spoiled::IsConsumed;
    };
    const Case cases[] = {
        {{"Purchases.db"}, false},
        {{"Purchases.copy.db"}, false},
        {{"Purchases.db"}, true},
        {{"Purchases.copy.db"}, true},
        {{"Purchases.db"}, false, Spoiled::ProductId},
        {{"Purchases.db", "Purchases.copy.db"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(
            fmt::format("{} {} {}", fmt::join(test.files, "+"), test.isOfConsumed, static_cast<int>(test.what)));
        for (const char* name : {"Purchases.db", "Purchases.copy.db"})
            ASSERT_TRUE(Files::Delete(File(name)));
        const std::string consumed = Open().Add("energy", "InApp").operator*().id;
        ASSERT_TRUE(Open().Consume(consumed));
        const std::string pending = Open().Add("boost", "InApp").operator*().id;
        ASSERT_EQ(consumed.size(), pending.size());

        const std::string& spoiled = test.isOfConsumed ? consumed : pending;
        const char value = test.what == Spoiled::ProductId ? 'x' : test.isOfConsumed ? 8 : 9;
        for (const char* name : test.files)
            Spoil(File(name), spoiled, test.what, value);

        PurchaseRecord record = Open();
        if (test.files.size() == 2) {
            EXPECT_TRUE(record.isLost());
            continue;
        }
        EXPECT_FALSE(record.isLost());
        ASSERT_EQ(record.Unconsumed().size(), 1u);
        EXPECT_EQ(record.Unconsumed()[0].id, pending);
        EXPECT_EQ(record.Unconsumed()[0].productId, "boost");
        ASSERT_EQ(record.Consumed().size(), 1u);
        EXPECT_EQ(record.Consumed()[0].id, consumed);
    }
}

// A kill can come at any moment of a write: whatever was answered as recorded is there afterwards, and the record
// opens as good.
TEST_F(PurchaseRecordTest, AKillInTheMiddleOfWritingLosesNoRecordedPayment)
{
    constexpr int KILLS = 12;
    std::vector<std::string> pending; // every other payment is consumed as soon as it is recorded
    for (int round = 0; round < KILLS; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            for (int payment = 0;; ++payment) {
                Result<PurchaseRecord> record = PurchaseRecord::Open(Folders::data());
                const Result<Transaction> made = record ? record->Add("energy", "") : Failure{};
                if (made && payment % 2 == 1 && !record->Consume(made->id))
                    continue;
                const std::string line = made ? made->id + "\n" : "\n";
                std::ignore = write(pipeEnds[1], line.data(), line.size());
            }
        }
        close(pipeEnds[1]);
        // The kill lands a little later each time, within the writes that follow the first answers.
        std::string answered;
        char byte = 0;
        while (std::ranges::count(answered, '\n') < 1 + round % 3 && read(pipeEnds[0], &byte, 1) == 1)
            answered += byte;
        usleep(static_cast<useconds_t>(round * 700));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(pipeEnds[0], &byte, 1) == 1)
            answered += byte;
        close(pipeEnds[0]);
        const std::vector<std::string> lines = Strings::Split(answered, '\n');
        for (size_t answer = 0; answer + 1 < lines.size(); answer += 2) {
            ASSERT_FALSE(lines[answer].empty()) << round;
            pending.push_back(lines[answer]);
        }

        PurchaseRecord record = Open();
        EXPECT_FALSE(record.isLost()) << round;
        std::vector<std::string> ids;
        for (const Transaction& held : record.Unconsumed())
            ids.push_back(held.id);
        for (const std::string& id : pending)
            EXPECT_THAT(ids, testing::Contains(id)) << round;
    }
    EXPECT_THAT(TakeLog(Log::Level::Warning), IsEmpty());
}

// While it lives, no file can grow: what a full disk does to every write.
class NoRoom {
public:
    NoRoom()
    {
        getrlimit(RLIMIT_FSIZE, &m_Before);
        m_Signal = signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_Before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    NoRoom(const NoRoom&) = delete;
    ~NoRoom()
    {
        setrlimit(RLIMIT_FSIZE, &m_Before);
        signal(SIGXFSZ, m_Signal);
    }

private:
    rlimit m_Before{};
    sighandler_t m_Signal;
};

// A payment made before the disk filled up is still handed over: only a repair needs to write when the record opens.
TEST_F(PurchaseRecordTest, AFullDiskStillHandsOverWhatWasPaid)
{
    const std::string consumed = Open().Add("energy", "").operator*().id;
    ASSERT_TRUE(Open().Consume(consumed));
    const std::string pending = Open().Add("boost", "").operator*().id;
    {
        const NoRoom full;
        EXPECT_THAT(UnconsumedIds(), ElementsAre(pending));
        EXPECT_FALSE(Open().isLost());
        EXPECT_FALSE(Open().Add("energy", ""));
    }
    EXPECT_THAT(UnconsumedIds(), ElementsAre(pending));
}

// The JSON copies of earlier versions are read once: the newer copy that can be true, and a damaged one is told.
TEST_F(PurchaseRecordTest, TheOldCopiesAreTakenOverOnce)
{
    constexpr const char* PENDING = R"({"purchaseCount":2,"unconsumed":[{"id":"sandbox-1-2","productId":"energy",
        "payload":""}],"revision":4,"isLost":false})";
    constexpr const char* OLDER = R"({"purchaseCount":1,"unconsumed":[{"id":"sandbox-1-1","productId":"energy",
        "payload":""}],"revision":2,"isLost":false})";
    constexpr const char* UNTRUE = R"({"purchaseCount":-5,"unconsumed":[],"revision":999999})";
    struct Case {
        const char* first;
        const char* copy; // nullptr: no file; "/": a folder
        std::vector<std::string> unconsumed;
        bool isLost;
    };
    const Case cases[] = {
        {PENDING, OLDER, {"sandbox-1-2"}, false},
        {OLDER, PENDING, {"sandbox-1-2"}, false},
        {PENDING, nullptr, {"sandbox-1-2"}, false},
        {UNTRUE, PENDING, {"sandbox-1-2"}, true},
        {PENDING, "{\"unconsumed\": [{", {"sandbox-1-2"}, true},
        {"/", "/", {}, true},
        {"/", nullptr, {}, true},
    };
    for (const Case& test : cases) {
        for (const char* name : {"Purchases.db", "Purchases.copy.db", "Purchases.json", "Purchases.copy.json"})
            ASSERT_TRUE(Files::Delete(File(name)));
        for (const auto& [name, text] : {std::pair{"Purchases.json", test.first}, {"Purchases.copy.json", test.copy}}) {
            if (text && std::string_view(text) == "/")
                ASSERT_TRUE(Files::CreateFolder(File(name) / "inside"));
            else if (text)
                ASSERT_TRUE(Files::Write(File(name), text));
        }
        EXPECT_EQ(UnconsumedIds(), test.unconsumed) << test.first;
        EXPECT_EQ(Open().isLost(), test.isLost) << test.first;
        EXPECT_FALSE(Files::Exists(File("Purchases.json"))) << test.first;
        EXPECT_FALSE(Files::Exists(File("Purchases.copy.json"))) << test.first;
    }
    // Once taken over, they are not read again.
    ASSERT_TRUE(Files::Write(File("Purchases.json"), PENDING));
    EXPECT_THAT(UnconsumedIds(), IsEmpty());
}

} // namespace
} // namespace Velmora

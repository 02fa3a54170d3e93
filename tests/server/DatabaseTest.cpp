/*
 * Races the safety copy of a database against a thread that keeps updating its rows, then opens
 * the copy to see that it is whole.
 */
#include "server/Database.h"

#include "engine/device/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Velmora::Server {
namespace {

// The copy reads one snapshot in small steps: writers that go on meanwhile neither spoil it nor start it over, so it
// ends while they still write.
TEST(Database, TheSafetyCopyIsMadeWhileWritersGoOn)
{
    constexpr int ROWS = 2000;
    constexpr size_t ROW_BYTES = 4096;
    // Bounds the writer, so a copy that waited for it to finish would fail the test instead of
    // hanging it.
    constexpr int MOST_WRITES = 100'000;
    const TemporaryFolder folder;
    const Path file = folder.path() / "Services.db";
    int writesBeforeCopied = 0;
    {
        Database database(file);
        database.Execute("CREATE TABLE rows (number INTEGER PRIMARY KEY, data TEXT NOT NULL)");
        database.Transact([&] {
            for (int number = 0; number < ROWS; ++number)
                database.Execute("INSERT INTO rows VALUES (?, ?)", {number, std::string(ROW_BYTES, 'a')});
        });

        std::atomic<bool> isCopied = false;
        std::atomic<int> writes = 0;
        // Declared after the database and both atomics, so it is joined before they are destroyed.
        std::jthread writer([&] {
            for (; !isCopied && writes < MOST_WRITES; ++writes) {
                database.Transact([&] {
                    database.Execute("UPDATE rows SET data = ? WHERE number = ?",
                                     {std::string(ROW_BYTES, 'b'), int64_t{writes % ROWS}});
                });
            }
        });
        database.FinishCopy();
        // Read before the flag is set, while the writer may still be going.
        writesBeforeCopied = writes;
        isCopied = true;
    }
    EXPECT_LT(writesBeforeCopied, MOST_WRITES);

    Database copy(Path(file) += ".last-good", false);
    // The writer changes data but adds no rows, so the count is 2000 whichever moment the snapshot
    // caught.
    EXPECT_EQ(copy.QueryValue("SELECT count(*) FROM rows"), std::to_string(ROWS));
    EXPECT_EQ(copy.damage(), Database::Damage::None);
}

} // namespace
} // namespace Velmora::Server

#include "server/Account.h"

#include "engine/device/TemporaryFolder.h"
#include "server/Database.h"

#include <gtest/gtest.h>

namespace Velmora::Server {
namespace {

// A copy onto another account raises each slot above both accounts' revisions, but never above the highest, which
// the copy's devices could not send back.
TEST(Account, ACopiedSlotStaysWithinTheRevisionsThatTheServerTakes)
{
    const TemporaryFolder folder;
    Database database(folder.path() / "Services.db", false);
    Account::CreateTables(database);
    Account own(database, "own");
    own.save.currentSlotSave = 1;
    own.StoreSave(1);
    own.StoreSlot(1, {.timestamp = 1, .revision = Account::MAX_REVISION});
    own.StoreSlot(2, {.timestamp = 1, .revision = 4});
    Account signedIn(database, "signed in");
    signedIn.StoreSlot(2, {.timestamp = 1, .revision = 9}); // kept at 10

    signedIn.CopyFrom(own);
    EXPECT_EQ(signedIn.ReadSlot(1).revision, Account::MAX_REVISION);
    EXPECT_EQ(signedIn.ReadSlot(2).revision, 11);
    EXPECT_EQ(signedIn.ReadSlot(3).revision, 1);
}

} // namespace
} // namespace Velmora::Server

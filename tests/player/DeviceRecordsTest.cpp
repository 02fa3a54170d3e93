#include "engine/device/Files.h"
#include "engine/device/Folders.h"
#include "player/GrantedPayments.h"
#include "player/Promises.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

namespace Velmora {
namespace {

using DeviceRecords = EngineTest;

// What a damaged disk or a stray copy leaves where a record file should be.
enum class Damage { Noise, Folder, FolderOverAnOlderAside, FileOverAnOlderFolderAside };

void Spoil(const Path& file, Damage damage)
{
    const Path aside = Path(file) += ".damaged";
    switch (damage) {
    case Damage::Noise: ASSERT_TRUE(Files::Write(file, "{\"declin")); return;
    case Damage::Folder: ASSERT_TRUE(Files::Write(file / "stray", "x")); return;
    case Damage::FolderOverAnOlderAside:
        ASSERT_TRUE(Files::Write(aside, "older"));
        ASSERT_TRUE(Files::Write(file / "stray", "x"));
        return;
    case Damage::FileOverAnOlderFolderAside:
        ASSERT_TRUE(Files::Write(aside / "stray", "x"));
        ASSERT_TRUE(Files::Write(file, "{\"declin"));
        return;
    }
}

constexpr Damage EVERY_DAMAGE[] = {Damage::Noise, Damage::Folder, Damage::FolderOverAnOlderAside,
                                   Damage::FileOverAnOlderFolderAside};

// Whatever was in the way, what is kept after it is read back by the next start, here a fresh reader.
TEST_F(DeviceRecords, APromiseKeptOverADamagedFileOutlivesARestart)
{
    for (const Damage damage : EVERY_DAMAGE) {
        SCOPED_TRACE(static_cast<int>(damage));
        const Path file = Folders::data() / "Promises.json";
        ASSERT_TRUE(Files::Delete(file));
        ASSERT_TRUE(Files::Delete(Path(file) += ".damaged"));
        Spoil(file, damage);

        Promises before;
        EXPECT_FALSE(before.IsDeclined("ann", "offer"));
        before.KeepDecline({.account = "ann", .offerId = "offer"});
        EXPECT_TRUE(Promises().IsDeclined("ann", "offer"));
        EXPECT_FALSE(Promises().IsDeclined("bob", "offer"));
    }
}

TEST_F(DeviceRecords, AGrantedPaymentNotedOverADamagedFileIsKept)
{
    for (const Damage damage : EVERY_DAMAGE) {
        SCOPED_TRACE(static_cast<int>(damage));
        const Path file = Folders::data() / "GrantedPayments.json";
        ASSERT_TRUE(Files::Delete(file));
        ASSERT_TRUE(Files::Delete(Path(file) += ".damaged"));
        Spoil(file, damage);

        GrantedPayments::Note({.account = "ann", .transactionId = "t1", .productId = "gems", .claimType = "InApp"});
        const auto missing = GrantedPayments::MissingFrom("ann", {});
        ASSERT_EQ(missing.size(), 1u);
        EXPECT_EQ(missing[0].transactionId, "t1");
        EXPECT_TRUE(GrantedPayments::MissingFrom("ann", {"t1"}).empty());
    }
}

} // namespace
} // namespace Velmora

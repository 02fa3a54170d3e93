#include "engine/device/Files.h"
#include "engine/device/Folders.h"
#include "engine/device/Preferences.h"
#include "player/OwedRecord.h"
#include "tests/support/EngineTest.h"

#include <filesystem>

namespace Velmora {
namespace {

class OwedRecordTest : public EngineTest {
protected:
    ~OwedRecordTest() override { OwedRecord::Close(); }

    static Path File(const char* name) { return Folders::data() / name; }

    // As the next start finds it.
    static OwedRecord& Restart()
    {
        OwedRecord::Close();
        return OwedRecord::Get();
    }

    static void KeepSome()
    {
        for (const char* name : {"Owed.db", "Owed.copy.db"})
            ASSERT_TRUE(Files::Delete(File(name)));
        OwedRecord& record = Restart();
        record.KeepDecline({.account = "ann", .type = ClaimType::OneTimeOffer, .offerId = "offer"});
        record.NoteGranted({.account = "ann", .transactionId = "t1", .productId = "gems_pack", .claimType = "InApp"});
        record.KeepMove({.account = "ann", .slotNumber = 2, .slot = {.episodeNumber = 3, .revision = 5}});
        record.KeepReturn({.account = "ann", .slotNumber = 1, .slot = {.commandId = 40, .revision = 9}});
    }

    static void ExpectAllKept(OwedRecord& record)
    {
        EXPECT_FALSE(record.wasLost());
        EXPECT_TRUE(record.IsDeclined("ann", "offer"));
        EXPECT_FALSE(record.IsDeclined("bob", "offer"));
        ASSERT_EQ(record.DeclinesOf("ann").size(), 1u);
        EXPECT_EQ(record.DeclinesOf("ann")[0].type, ClaimType::OneTimeOffer);
        // Witnessed once: claimed again once, and not at all where the server lists it.
        const auto missing = record.GrantedMissingFrom("ann", {});
        ASSERT_EQ(missing.size(), 1u);
        EXPECT_EQ(missing[0].productId, "gems_pack");
        EXPECT_TRUE(record.GrantedMissingFrom("ann", {"t1"}).empty());
        ASSERT_TRUE(record.MoveOf("ann", 2));
        EXPECT_EQ(record.MoveOf("ann", 2)->slot.revision, 5);
        EXPECT_EQ(record.MoveOf("ann", 2)->slot.episodeNumber, 3u);
        ASSERT_EQ(record.ReturnsOf("ann").size(), 1u);
        EXPECT_EQ(record.ReturnsOf("ann")[0].slot.commandId, 40);
    }
};

// Writes the text over each place where the file holds what: a bad sector or a stray write, which SQLite's own checks
// do not see when it lands in a row.
void Overwrite(const Path& file, std::string_view what, std::string_view text)
{
    Result<std::string> bytes = Files::Read(file);
    ASSERT_TRUE(bytes);
    bool isFound = false;
    for (size_t at = bytes->find(what); at != std::string::npos; at = bytes->find(what, at + 1)) {
        bytes->replace(at, text.size(), text);
        isFound = true;
    }
    ASSERT_TRUE(isFound) << what;
    ASSERT_TRUE(Files::Write(file, *bytes));
}

// Nothing promised is lost, and nothing granted is witnessed twice, whatever one damage does to either file.
TEST_F(OwedRecordTest, WhatIsOwedOutlivesAnyOneDamageOfEitherFile)
{
    const std::pair<const char*, std::function<void(const Path&)>> damages[] = {
        {"cut", [](const Path& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"emptied", [](const Path& file) { std::filesystem::resize_file(file, 0); }},
        {"garbage", [](const Path& file) { ASSERT_TRUE(Files::Write(file, "\x89PNG garbage")); }},
        {"a folder",
         [](const Path& file) {
             ASSERT_TRUE(Files::Delete(file));
             ASSERT_TRUE(Files::CreateFolder(file / "inside"));
         }},
        {"missing", [](const Path& file) { ASSERT_TRUE(Files::Delete(file)); }},
        {"a flipped bit in a refusal", [](const Path& file) { Overwrite(file, "OneTimeOffer", "OneTimeOffes"); }},
        {"a flipped bit in a payment", [](const Path& file) { Overwrite(file, "gems_pack", "gems_pacj"); }},
        {"a flipped bit in a move",
         [](const Path& file) { Overwrite(file, "\"episodeNumber\":3", "\"episodeNumber\":7"); }},
    };
    for (const auto& [name, damage] : damages) {
        for (const char* file : {"Owed.db", "Owed.copy.db"}) {
            SCOPED_TRACE(fmt::format("{} {}", name, file));
            KeepSome();
            OwedRecord::Close();
            damage(File(file));
            ExpectAllKept(Restart());
            // The repair was written: the next start finds nothing to mend.
            TakeLog(Log::Level::Warning);
            ExpectAllKept(Restart());
            EXPECT_THAT(TakeLog(Log::Level::Warning), testing::IsEmpty());
        }
    }
}

// One damage in both files is told, never passed over.
TEST_F(OwedRecordTest, TheSameDamageInBothFilesIsToldAsALoss)
{
    KeepSome();
    OwedRecord::Close();
    for (const char* file : {"Owed.db", "Owed.copy.db"})
        Overwrite(File(file), "gems_pack", "gems_pacj");
    OwedRecord& record = Restart();
    EXPECT_TRUE(record.wasLost());
    EXPECT_TRUE(record.IsDeclined("ann", "offer"));
    EXPECT_TRUE(record.GrantedMissingFrom("ann", {}).empty());
    TakeLog(Log::Level::Warning);
}

// What the JSON files and the preferences held is taken over once, and they are removed; a damaged one is set aside.
// Files that a kill left empty while the record was being made are no record yet.
TEST_F(OwedRecordTest, TheOldFilesAreTakenOverOnce)
{
    for (const bool isAfterAKill : {false, true}) {
        SCOPED_TRACE(isAfterAKill);
        OwedRecord::Close();
        for (const char* name : {"Owed.db", "Owed.copy.db", "GrantedPayments.json.damaged"})
            ASSERT_TRUE(Files::Delete(File(name)));
        if (isAfterAKill) {
            ASSERT_TRUE(Files::Write(File("Owed.db"), ""));
            ASSERT_TRUE(Files::Write(File("Owed.copy.db"), ""));
        }
        ASSERT_TRUE(
            Files::Write(File("Promises.json"),
                         R"({"declines":[{"account":"ann","type":"OneTimeOffer","offerId":"offer"}],"moves":[]})"));
        ASSERT_TRUE(Files::Write(File("GrantedPayments.json"), "[{\"account\":\"ann\",\"transac"));
        Preferences::SetInt("RescueSlots", 1);
        Preferences::Save();

        OwedRecord& record = Restart();
        EXPECT_TRUE(record.IsDeclined("ann", "offer"));
        EXPECT_TRUE(record.isRescueRequested());
        EXPECT_TRUE(record.GrantedMissingFrom("ann", {}).empty());
        EXPECT_TRUE(Files::Exists(File("GrantedPayments.json.damaged")));
        EXPECT_FALSE(Files::Exists(File("Promises.json")));
        EXPECT_FALSE(Files::Exists(File("GrantedPayments.json")));
        EXPECT_FALSE(Preferences::HasKey("RescueSlots"));
        EXPECT_THAT(TakeLog(Log::Level::Warning), testing::Contains(testing::HasSubstr("set aside")));

        ASSERT_TRUE(
            Files::Write(File("Promises.json"),
                         R"({"declines":[{"account":"bob","type":"OneTimeOffer","offerId":"offer"}],"moves":[]})"));
        EXPECT_FALSE(Restart().IsDeclined("bob", "offer"));
        ASSERT_TRUE(Files::Delete(File("Promises.json")));
    }
}

} // namespace
} // namespace Velmora

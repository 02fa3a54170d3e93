/*
 * Checks the helpers behind the game's data: the serializable dictionary, natural sorting, the
 * event buffer, the localization tables and the choice of a quality preset. The tests are
 * independent of each other. Those on tables and tools write real files into the test's data
 * folder and judge the outcome by the log and by what the files hold afterwards.
 */
#include "engine/device/Folders.h"
#include "framework/localization/LocalizationUtils.h"
#include "framework/quality/DeviceBucketDatabase.h"
#include "framework/utils/CompareNaturalSort.h"
#include "framework/utils/FlowGraph.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Dictionary = SerializableDictionary<std::string, int>;
using AuthoringTest = EngineTest;

TEST(SerializableDictionaryTest, RefillsFreedSlotsGrowsAndIsStoredAsItStands)
{
    Dictionary map({{"a", 1}, {"b", 2}, {"c", 3}}, {});
    // Removing a pair needs the value to match too; "b" holds 2, so it stays.
    EXPECT_FALSE(map.Remove(Dictionary::Pair("b", 9)));
    EXPECT_TRUE(map.Remove("b"));

    // The hole left by "b" must survive the trip through JSON: "d" then takes that slot, which
    // gives the order a, d, c and keeps the capacity at 3. Only "e" finds no room and makes it
    // grow to 7.
    map = *FromJson<Dictionary>(ToJson(map));
    map.Add("d", 4);
    map.Set("a", 5);
    EXPECT_EQ(map.capacity(), 3);
    map.Add("e", 6);
    map.Rehash();
    EXPECT_EQ(map.capacity(), 7);
    EXPECT_THAT(map.Keys(), ElementsAre("a", "d", "c", "e"));
    EXPECT_EQ(map.AsDictionary(), (std::map<std::string, int>{{"a", 5}, {"c", 3}, {"d", 4}, {"e", 6}}));
    EXPECT_EQ(map.Get("b", -1), -1);
    EXPECT_TRUE(map.ContainsValue(6));
    EXPECT_EQ(PrimeHelper::GetPrime(10'000'000), 10'000'019);
}

TEST(SerializableDictionaryTest, RefusesMisuseAndADamagedStoredForm)
{
    Dictionary map;
    map.Add("a", 1);
    EXPECT_THAT([&] { map.Add("a", 2); }, ThrowsMessage<std::exception>(HasSubstr("Key already exists: a")));
    // Copying from index 1 leaves no room in an array of one.
    std::array<Dictionary::Pair, 1> tooShort;
    EXPECT_THROW(map.CopyTo(tooShort, 1), std::invalid_argument);

    // An enumerator remembers the version it began with. The single successful Add made it 1;
    // removing a missing key changes nothing, but Clear makes it 2 and the next step throws.
    Dictionary::Enumerator enumerator = map.GetEnumerator();
    map.Remove("missing");
    EXPECT_TRUE(enumerator.MoveNext());
    map.Clear();
    EXPECT_THAT([&] { enumerator.MoveNext(); },
                ThrowsMessage<std::exception>(HasSubstr("version 1 != Dictionary version 2")));

    // Slot 0 names itself as its successor, so a lookup that followed the chain would never end.
    // The next form points a bucket at slot 7, which does not exist.
    EXPECT_FALSE(FromJson<Dictionary>(R"({"count": 1, "buckets": [0, -1, -1], "next": [0, 0, 0]})")); // a loop
    EXPECT_FALSE(FromJson<Dictionary>(R"({"buckets": [7, -1, -1]})"));
}

TEST(NaturalSortTest, NumbersGoByTheirValue)
{
    using CompareNaturalSort::CompareNatural;
    // Each pair is tried both ways round. Digits of other scripts count by value, so "a٢" is 2 and
    // comes before 10. Accents and leading zeros decide only when the rest is equal: "é1" comes
    // before "e2", but "e1" before "é1".
    for (const auto& [first, second] : {std::pair{"item2", "item10"},
                                        {"item02", "item2"},
                                        {"abc", "abcd"},
                                        {"é1", "e2"},
                                        {"e1", "é1"},
                                        {"a٢", "a10"},
                                        {"1", "a"},
                                        {"a9b", "B1"}}) {
        EXPECT_LT(CompareNatural(first, second), 0) << first;
        EXPECT_GT(CompareNatural(second, first), 0) << first;
    }
    EXPECT_EQ(CompareNatural("abc", "ABC"), 0);

    BucketInfo bucket;
    // A name added twice is kept once, and the list is in natural order.
    for (const char* name : {"Tab 10", "Tab 2", "Tab 10"})
        bucket.AddFamilyInfoName(name);
    EXPECT_THAT(bucket.GetFamilyInfoNameList(), ElementsAre("Tab 2", "Tab 10"));
}

TEST(FlowGraphTest, KeepsTheLatestEvents)
{
    for (int i = 1; i <= 300; ++i)
        FlowGraph::BeginEvent(std::to_string(i));
    EXPECT_EQ(FlowGraph::GetBuffer().Length(), 256u);
    EXPECT_EQ(FlowGraph::GetBuffer().PermanentCount(), 300u);
    // 300 events into 256 places drop the oldest 44, so index 0 holds the 45th.
    EXPECT_EQ(FlowGraph::GetBuffer()[0].Name, "45");
}

TEST_F(AuthoringTest, ATableIsCheckedAndRepairedAndAMissingOneIsNotOk)
{
    const Path file = m_DataFolder.path() / "Texts.csv";
    LocalizationUtils::ValidateLocalization(file);
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre(HasSubstr("missing")));

    ASSERT_TRUE(Files::Write(file, "Key|en|fr|zh\nA|Yes;No|Oui|是；否\nB|{catname}|{lastname}|猫\n"));
    LocalizationUtils::ValidateLocalization(file);
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre("Separator count mismatch at line: 2 (Texts.csv)\nYes;No"));
    EXPECT_THAT(TakeLog(Log::Level::Info), testing::IsEmpty());
    EXPECT_THAT(*Files::Read(file), testing::EndsWith("B|{catName}|{lastName}|猫\n"));
}

TEST_F(AuthoringTest, TheToolGetsItsArgumentsWholeOrItsAbsenceIsLogged)
{
    Folders::UseContentFolder(m_DataFolder.path() / "content");
    // The data folder holds no tool yet, so starting it fails and is logged.
    LocalizationUtils::CreateDlcCSVFromQuillon();
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre(HasSubstr("Cannot start")));

    const Path tool = m_DataFolder.path() / "Tools/VlmrQuillon/bin/Release/VlmrQuillon.exe";
    ASSERT_TRUE(Files::Write(tool, "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$0.out\"\n"));
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    // A shell would split this at the spaces and run what is in the parentheses; it must arrive as
    // one argument.
    LocalizationUtils::CreateEpisodeCSVFromQuillon({"a b; $(c)"});
    EXPECT_EQ(*Files::Read(tool.string() + ".out"), "[CreateCSV][" + Folders::shipped().string() + "/Game][a b; $(c)]");
}

TEST_F(AuthoringTest, APresetIsFoundByDeviceThenByChipThenByDefault)
{
    // Family "Stray" also lists device A but belongs to no bucket, so it must not hide "Plain".
    // "Tuned" brings a setting of its own, and "Lost" names setting 9, which is not defined.
    const auto database = FromJson<DeviceBucketDatabase>(R"({
        "BucketList": [{"BucketName": "TOP", "QualitySettingID": 2}, {"BucketName": "Top", "QualitySettingID": 1},
            {"BucketName": "Low", "QualitySettingID": 2, "DeviceFamilyNameList": ["Plain", "Tuned"], "GPUList": ["q", "m"]},
            {"BucketName": "Lost", "QualitySettingID": 9, "GPUList": ["x"]}],
        "FamilyDico": [["0", {"FamilyName": "Stray", "DeviceNameList": ["A"]}], ["1", {"FamilyName": "Plain", "DeviceNameList": ["A"]}],
            ["2", {"FamilyName": "Tuned", "DeviceNameList": ["B"], "QualitySettingID": 3}]],
        "DeviceDico": [["a", {"Name": "A", "Manufacturer": "wren", "ModelName": "mini 5x"}],
            ["b", {"Name": "B", "Manufacturer": "wren", "ModelName": "maxi"}]],
        "GPUDico": [["q", {"Vendor": "qualcomm", "GPUName": "Chip 530"}], ["m", {"Vendor": "V", "GPUName": "G71 MP8"}],
            ["x", {"Vendor": "V", "GPUName": "X"}]],
        "QualitySettingDico": [[1, {"uniqueID": 1}], [2, {"uniqueID": 2}], [3, {"uniqueID": 3}]]})",
                                                         JsonRules::Strict);
    ASSERT_TRUE(database) << database.error();
    // Answers with bucket and preset as "Low:2", or "none" for a null preset. The bucket's name
    // comes back through the reference.
    const auto find = [&](const std::string& model, const GraphicsChip& chip = {}, const char* fallback = "top") {
        std::string bucket;
        const QualitySettingInfo* preset = database->GetQualitySetting(model, chip, bucket, fallback);
        return bucket + ":" + (preset ? std::to_string(preset->ID()) : "none");
    };

    // The model is matched as manufacturer and name, whatever the case. Device A gets its bucket's
    // setting 2; B's family overrides that with 3.
    EXPECT_EQ(find("WREN Mini 5X"), "Low:2");
    EXPECT_EQ(find("Wren Maxi"), "Low:3");
    // An unknown phone goes by its chip: "(TM)" is passed over and "G 71" finds "G71 MP8", but a
    // name longer than the listed one does not match and falls to the default.
    EXPECT_EQ(find("Some Phone", {"Qualcomm", "Chip (TM) 530"}), "Low:2");
    EXPECT_EQ(find("Some Phone", {"QUALCOMM", "Chip (TM) 530"}), "Top:1");
    EXPECT_EQ(find("Some Phone", {"v", "G 71"}), "Low:2");
    EXPECT_EQ(find("Some Phone", {"V", "G71 MP8 b"}), "Top:1");
    // The bucket is found and named even though its setting does not exist.
    EXPECT_EQ(find("Some Phone", {"V", "X"}), "Lost:none");
    // A model without a space gets the default although its chip would match. The XT1562 gets the
    // default's preset with no bucket named, and none when there is no default.
    EXPECT_EQ(find("Nospace", {"V", "G71"}), "Top:1");
    EXPECT_EQ(find("motorola XT1562", {"V", "G71"}), ":1");
    EXPECT_EQ(find("motorola XT1562", {}, ""), ":none");
    EXPECT_EQ(find("n/a", {}, "Absent"), ":none");
}

} // namespace
} // namespace Velmora

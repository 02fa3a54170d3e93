/*
 * Packs small episodes and checks both what comes out and what is refused. The fixture writes a
 * character, a background and a souvenir that the episodes lean on, and PackWith adds the episode
 * and its translations with one piece of text replaced. Most faults are rows of a table: a
 * replacement and the part of m_Report it must bring about. Two tests go further, one following a
 * loop of blocks for readers with different recorded facts, the other putting faulty files in
 * place of good ones and restoring them after each case. The sources stay in the test's folder
 * between calls of Pack, so a case has to overwrite or undo what the one before it left.
 */
#include "engine/assets/TextAsset.h"
#include "engine/core/Strings.h"
#include "engine/gfx/Sprite.h"
#include "player/Souvenir.h"
#include "story/StoryObject.h"
#include "story/records/StoryAssetsInfo.h"
#include "tests/support/PackTest.h"

namespace Velmora {

namespace {

using testing::HasSubstr;

// The itemIds number blocks and commands in one sequence, and the translations find their line or
// decision by them. Both answers lead to Reply, so the episode has a single way through.
constexpr const char* EPISODE = R"({"id": "S01E02", "title": "Test", "blocks": [
    {"itemId": 1, "name": "Open", "commands": [
        {"itemId": 2, "type": "Location", "backgroundName": "pier"},
        {"itemId": 3, "type": "Dialogue", "characterName": "Player", "storyText": "Hi\nthere"},
        {"itemId": 4, "type": "SimpleDecision", "texts": ["A", "B"], "targets": ["Reply", "Reply"]}]},
    {"itemId": 5, "name": "Reply", "commands": [
        {"itemId": 6, "type": "Dialogue", "characterName": "Player", "storyText": "So.", "overridingName": "Me"},
        {"itemId": 7, "type": "ShowSouvenir", "souvenir": "Dawn"},
        {"itemId": 8, "type": "StoryEnd"}]}]})";

constexpr const char* TRANSLATIONS =
    "Id|fr|es|zh-Hans\n4|a;b|c;d|甲；乙\n\n3|Salut||嗨\n6|;Moi;Bon.|;Yo;Ya.|；我；好。\n";

constexpr const char* DAWN = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1440" height="1920"/>)";

class EpisodeStepTest : public PackTest {
protected:
    // The background is marked as not shipped, which the first test relies on when it later ships
    // the episode. The souvenir belongs to S01E02, the id of the episode that PackWith writes.
    EpisodeStepTest()
    {
        Author("characters/Player.json", R"({"isPlayer": true})");
        Author("backgrounds/pier.json", R"({"shipped": false})");
        Author("backgrounds/pier.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="1920"/>)");
        Author("souvenirs/Dawn.json", R"({"season": 1, "episode": 2, "slot": 2})");
        Author("souvenirs/Dawn.svg", DAWN);
    }

    // Packs the episode and its translations with one piece of text replaced.
    bool PackWith(std::string_view from = "@", std::string_view to = "@")
    {
        // The same replacement goes over both files, so a case need not say which one it means. A
        // piece that stands in only one of them leaves the other as it was.
        Author("episodes/S01E02.json", Strings::Replace(EPISODE, from, to));
        Author("episodes/S01E02.csv", Strings::Replace(TRANSLATIONS, from, to));
        return Pack();
    }
};

TEST_F(EpisodeStepTest, AnEpisodeIsPackedWithItsTextsItsNeedsAndItsSouvenir)
{
    // The added block Spare is led to by nothing, and item 3 has no Spanish text. Both are
    // warnings, so the episode is packed all the same.
    ASSERT_TRUE(PackWith(R"("StoryEnd"}]})", R"("StoryEnd"}]}, {"itemId": 9, "name": "Spare"})")) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr("warning: block \"Open\", command 3 (Dialogue): it has no translation into es"));
    EXPECT_THAT(m_Report, HasSubstr("warning: block \"Spare\": nothing leads to it"));

    const auto bundle = Open("download/s01e02");
    // The rows come out in the order of the story, not of the translations. The empty Spanish cell
    // is filled with the English text, the line break in "Hi\nthere" is written as a backslash and
    // an n, and a line with an overridingName becomes ";Name;Line" in each language.
    EXPECT_EQ(bundle->LoadAsset<StoryObject>("s01e02")->localizationFile->text,
              "Key|en|fr|es|zh-Hans\n"
              "DIALOGUE.S1E2.3.You|Hi\\nthere|Salut|Hi\\nthere|嗨\n"
              "CHOICE.S1E2.4|A;B|a;b|c;d|甲；乙\n"
              "DIALOGUE.S1E2.6.You|;Me;So.|;Moi;Bon.|;Yo;Ya.|；我；好。\n");
    EXPECT_THAT(bundle->LoadAsset<StoryAssetsInfo>("s01e02_assetsInfo")->additionalBackgroundNames,
                testing::ElementsAre("pier"));

    const auto dawn = Open("download/dlc_souvenirs")->LoadAsset<DLCSouvenirList>("DLCSouvenirs.asset")->souvenirs.at(0);
    EXPECT_EQ(dawn->slot, 2);
    EXPECT_TRUE(dawn->thumbnail);
    // The souvenir's full picture is in the episode's own bundle, under the name that the souvenir
    // list gives, while its thumbnail comes with the list.
    EXPECT_EQ(bundle->LoadAsset<Sprite>(dawn->imageName)->rect.size(), Vec2(1440, 1920));

    Author("settings/LeToolSettings.json", R"({"includedStoryNames": ["S01E02"]})");
    Author("settings/VelmoraSettings.json", R"({"includedSouvenirNames": ["Dawn"]})");
    // The settings now include the episode and its souvenir in what is shipped, but pier.json
    // still says false. A shipped episode cannot wait for a background that has yet to be
    // downloaded.
    EXPECT_FALSE(Pack());
    EXPECT_THAT(m_Report, HasSubstr("the episode is shipped, but the background \"pier\" is downloaded"));
}

TEST_F(EpisodeStepTest, WhatWouldBreakInPlayIsRefused)
{
    struct Case {
        std::string from, to, complaint;
    };
    // This is the command between the line in Reply and its StoryEnd. Swapping it whole lets a
    // case try a command the episode does not have, with StoryEnd as the very next one.
    const std::string souvenir = R"("ShowSouvenir", "souvenir": "Dawn")";
    const std::string reply = R"("Dialogue", "characterName": "Player", "storyText": "So.", "overridingName": "Me")";
    // Some cases rest on what is left around the replaced piece. 62 letters are 2 too many, so
    // this line may have 60. The itemId 5 is already that of the block Reply, which shows that
    // blocks and commands share their numbers. In the SceneChange case the second "Reply" stays
    // behind as its only target, and that block has no Location. Linking Reply back to Open makes
    // a circle with no way out.
    const std::vector<Case> cases{
        {R"("id": "S01E02")", R"("id": "S01E03")", "the id must be the file's name"},
        {"backgroundName", "background",
         R"(S01E02.json: error: block "Open", command 2: blocks[0].commands[0]: unknown field "background"; the )"
         R"(fields are type, enabled, itemId, eyeEffect, destination, from, backgroundName, fadeInColor)"},
        {R"("backgroundName": "pier")", R"("backgroundName": "pier", "destination": "Centre")",
         R"(destination: unknown value "Centre"; the values are Left, Middle, Right)"},
        {"StoryEnd", "TheEnd", R"(unknown command "TheEnd")"},
        {R"("Reply"])", R"("Replay"])", R"(block "Open", command 4 (SimpleDecision): unknown target "Replay")"},
        {"Player", "Nobody", R"(unknown character "Nobody")"},
        {"pier", "void", R"(unknown background "void")"},
        {"Dawn", "Dusk", R"(unknown souvenir "Dusk")"},
        {souvenir, R"("PlayMusic", "event": "Play_M_Void")", R"(unknown sound "Play_M_Void")"},
        {souvenir, R"("StartFX", "fx": "Rain")", R"(unknown effect "Rain")"},
        {souvenir, R"("EnterCatName")", "a Dialogue must follow it"},
        {souvenir, R"("ShowTutorial", "tutoType": "AffinityCheck")", "must be the very next command"},
        {souvenir, R"("CharacterEnter", "characterName": "Player")", "the player only speaks"},
        {souvenir, R"("TokenResolver", "conditions": [{}], "targets": ["Open"])", "it needs 2 target(s)"},
        {souvenir, R"("AffinityScoreCheck", "characterName": "X", "targets": ["Open", "Open"])",
         "a line that is not the player's"},
        {R"("itemId": 8)", R"("itemId": 5)", "the itemId 5 is used twice"},
        {R"("name": "Reply")", R"("name": "Open")", R"(two blocks are named "Open")"},
        {"So.", std::string(62, 'o'), "The text is 2 character(s) too long."},
        {reply, R"("AllowNotif")", R"(its target "Reply" has no Dialogue to be saved at)"},
        {R"(["Reply", "Reply"])", R"(["Open", "Reply"])", R"(its target "Open" must open with a line of the player's)"},
        {R"("SimpleDecision", "texts": ["A", "B"], "targets": ["Reply",)",
         R"("SceneChange", "texts": ["A"], "targets": [)", "has no Location to be saved at"},
        {"SimpleDecision", "AffinityCheck", "needs an AffinityScoreCheck"},
        {"StoryEnd", "AllowNotif", R"(block "Reply": the episode stops here with no StoryEnd)"},
        {R"("StoryEnd")", R"("Link", "targets": ["Open"])", "never comes to a StoryEnd"},
        {R"("Location", "backgroundName": "pier")", R"("Leave")", "the first block needs a Location"},
        {"c;d", "c", "the es text must be 2 answer(s)"},
        {";Yo;Ya.", "Ya.", R"(the es text must read ";Name;Line")"},
        {"3|Salut", "30|Salut", "S01E02.csv: error: line 4: no line or decision has the itemId 30"},
        {"3|Salut||嗨", "3|Salut|嗨",
         "S01E02.csv: error: line 4: the row has 3 cells, but the header Id|fr|es|zh-Hans has 4"},
        {"Salut", "Salut ?",
         R"(S01E02.csv: error: line 4, for block "Open", command 3 (Dialogue): the fr text has a plain space before "?")"},
        {";Moi;Bon.", ";Moi;Bon?", R"(line 5, for block "Reply", command 6 (Dialogue): the fr text needs a no-break )"},
        {R"(["A", "B"])", R"(["A {b}now{/b}", "B"])", "holds a tag, and {catName} is the only one"},
    };
    // This also writes a good episode before the faults start, and shows that each refusal below
    // is due to its own replacement.
    ASSERT_TRUE(PackWith()) << m_Report;
    for (const Case& fault : cases) {
        EXPECT_FALSE(PackWith(fault.from, fault.to)) << fault.complaint;
        EXPECT_THAT(m_Report, HasSubstr(fault.complaint));
    }
}

// Matches may overlap, as the search goes on one character after the last find: "aa" is counted
// twice in "aaa".
size_t Occurrences(std::string_view text, std::string_view part)
{
    size_t count = 0;
    for (size_t found = text.find(part); found != std::string_view::npos; found = text.find(part, found + 1))
        ++count;
    return count;
}

// Walk and Home go round until the resolver lets the reader out, which depends on what the reader has recorded, here
// or in the episode before, which records @EARLIER.
constexpr const char* ROUND = R"({"id": "S01E02", "title": "Test", "blocks": [
    {"itemId": 1, "name": "Open", "commands": [
        {"itemId": 2, "type": "Location", "backgroundName": "pier"},
        {"itemId": 3, "type": "Dialogue", "characterName": "Player", "storyText": "Out."},
        {"itemId": 4, "type": "Link", "targets": ["Walk"]}]},
    {"itemId": 5, "name": "Walk", "commands": [
        {"itemId": 6, "type": "Dialogue", "characterName": "Player", "storyText": "On."},
        @WALK
        {"itemId": 7, "type": "Link", "targets": ["Home"]}]},
    {"itemId": 8, "name": "Home", "commands": [
        {"itemId": 9, "type": "Dialogue", "characterName": "Player", "storyText": "Home?"},
        {"itemId": 10, "type": "TokenResolver", "conditions": [{"tokens": ["Key"]}], "targets": ["Walk", "End"]}]},
    {"itemId": 11, "name": "End", "commands": [{"itemId": 12, "type": "StoryEnd"}]}]})";

// @EARLIER stands inside the brackets of the list, so it is replaced by a quoted fact, or by
// nothing for an episode that records no fact.
constexpr const char* EARLIER = R"({"id": "S01E01", "title": "Before", "blocks": [
    {"itemId": 1, "name": "Open", "commands": [
        {"itemId": 2, "type": "Location", "backgroundName": "pier"},
        {"itemId": 3, "type": "Dialogue", "characterName": "Player", "storyText": "Before."},
        {"itemId": 4, "type": "TokenSave", "tokensToSave": [@EARLIER]},
        {"itemId": 5, "type": "StoryEnd"}]}]})";

TEST_F(EpisodeStepTest, AResolverGoesWhereTheReadersFactsSendIt)
{
    struct Case {
        std::string earlier, walk, conditions, complaint; // no complaint: it packs
    };
    // The complaint names the blocks of the circle in the order they are walked, starting with the
    // one where it is entered from Open.
    const std::string round = R"(block "Walk": the episode goes round and round through the blocks "Walk" and )"
                              R"("Home", and never comes to a StoryEnd)";
    const std::string forLacking = round + ", for a reader who has not recorded ";
    // This has to match the text in ROUND exactly, since it is the piece that a case's own
    // conditions replace. The first target is for a reader who meets no condition, and each later
    // one belongs to the condition before it in number: here Walk is taken without Key and End
    // with it.
    const std::string keyAndMap = R"([{"tokens": ["Key"]}], "targets": ["Walk", "End"])";
    const std::string saveKey = R"({"itemId": 13, "type": "SaveFact", "fact": "Key"},)";
    // In the last two cases the reader has Key for certain and Map only perhaps. With Key alone,
    // the conditions Key and Key with Map each hold one fact, so the order decides: the first list
    // sends the reader to Walk, the second to End. With both facts the longer condition holds two
    // and wins in either order, and its target is End both times. So only the first list can trap
    // a reader.
    const std::vector<Case> cases{
        // Only a reader who brings Key from the episode before gets out.
        {R"("Key")", "", keyAndMap, forLacking + R"("Key")"},
        {R"("Key")", "", R"([{"tokens": ["Key"]}], "targets": ["End", "Walk"])",
         round + ", for a reader who has recorded \"Key\""},
        {"", saveKey, keyAndMap, ""},
        {"", R"({"itemId": 13, "type": "TokenSave", "tokensToSave": ["Key"]},)", keyAndMap, ""},
        // Nobody records it, so nobody gets out: that is told of the round, and of the fact.
        {"", "", keyAndMap, round + "\n"},
        {"", R"({"itemId": 13, "type": "SaveFact", "fact": "Key", "enabled": false},)", keyAndMap,
         R"(block "Home", command 10 (TokenResolver): no SaveFact or TokenSave of any episode records the fact "Key")"},
        // Of two conditions that hold as many facts, the first wins, so Key alone keeps the reader walking.
        {R"("Map")", saveKey,
         R"([{"tokens": ["Key"]}, {"tokens": ["Key", "Map"]}], "targets": ["Walk", "Walk", "End"])",
         round + R"(, for a reader who has recorded "Key" but not "Map")"},
        {R"("Map")", saveKey,
         R"([{"tokens": ["Key", "Map"]}, {"tokens": ["Key"]}], "targets": ["Walk", "End", "Walk"])", ""},
    };
    for (const Case& walk : cases) {
        Author("episodes/S01E01.json", Strings::Replace(EARLIER, "@EARLIER", walk.earlier));
        // The inner call fills in @WALK first and the outer one swaps the conditions. A case that
        // passes keyAndMap itself keeps the resolver of ROUND.
        Author("episodes/S01E02.json",
               Strings::Replace(Strings::Replace(ROUND, "@WALK", walk.walk), keyAndMap, walk.conditions));
        // A table with a header and no rows replaces what an earlier pack may have used. Missing
        // translations are warnings only, so the cases without a complaint can still pack.
        Author("episodes/S01E02.csv", "Id|fr|es|zh-Hans\n");
        // One check serves both kinds of case: Pack must succeed exactly when no complaint is
        // expected.
        EXPECT_EQ(Pack(), walk.complaint.empty()) << walk.walk << walk.conditions << m_Report;
        if (!walk.complaint.empty())
            EXPECT_THAT(m_Report, HasSubstr(walk.complaint));
        // A loop is told once, at its first block, however many blocks lead into it.
        EXPECT_LE(Occurrences(m_Report, "round and round"), 1U) << m_Report;
    }
}

TEST_F(EpisodeStepTest, ASouvenirIsRefusedInItsOwnFileWithWhatWouldBeAccepted)
{
    struct Case {
        std::string file, text, complaint;
    };
    // Not every faulty file is the one blamed. A database that lists only S01E01, or an episode
    // turned into a side episode, is reported against souvenirs/Dawn.json, whose season and
    // episode no longer lead to a row in the gallery.
    const std::vector<Case> cases{
        {"souvenirs/Dawn.json", R"({"episode": 2, "slot": 2})",
         R"(souvenirs/Dawn.json: error: it needs a season, an episode and a slot, such as {"season": 1, )"},
        {"souvenirs/Dawn.json", R"({"season": 1, "episode": 2, "slot": 2, "shade": 1})",
         R"(souvenirs/Dawn.json: error: unknown field "shade"; the fields are season, episode, slot)"},
        {"souvenirs/Dawn.json", R"({"season": 1, "episode": 2, "slot": 3})",
         "the slot is 3, but an episode has slot 1 and slot 2"},
        {"souvenirs/Dawn.json", R"({"season": 1, "episode": 5, "slot": 2})",
         "season 1 and episode 5 make S01E05, but there is no episodes/S01E05.json"},
        {"souvenirs/Dawn.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="40"/>)",
         "souvenirs/Dawn.svg: error: the drawing is 30 × 40, but a souvenir is 1920 high and 1440 or more wide"},
        {"server/GameDB.json", R"({"episodes": [{"season": 1, "episode": 1}]})",
         "souvenirs/Dawn.json: error: the gallery has no row for S01E02, as server/GameDB.json does not list it"},
        {"episodes/S01E02.json", R"({"id": "S01E02", "title": "Side", "sideEpisode": true, "blocks": []})",
         "souvenirs/Dawn.json: error: S01E02 is a side episode, and the gallery shows the souvenirs of the main "
         "episodes only"},
    };
    ASSERT_TRUE(PackWith()) << m_Report;
    for (const Case& fault : cases) {
        // The text has to be read before Author overwrites it. For server/GameDB.json there is
        // nothing to read, as the fixture does not write one, so that file is deleted after its
        // case instead of restored.
        const Result<std::string> before = Files::Read(m_Source / fault.file);
        Author(fault.file, fault.text);
        EXPECT_FALSE(Pack()) << fault.complaint;
        EXPECT_THAT(m_Report, HasSubstr(fault.complaint));
        if (before)
            Author(fault.file, *before);
        else
            ASSERT_TRUE(Files::Delete(m_Source / fault.file));
    }
}

TEST_F(EpisodeStepTest, OfTwoSouvenirsInOneSlotTheNewerIsBlamed)
{
    ASSERT_TRUE(PackWith()) << m_Report;
    Author("souvenirs/Aurora.json", R"({"season": 1, "episode": 2, "slot": 2})");
    Author("souvenirs/Aurora.svg", DAWN);
    // Files written one after the other can have nearly the same time, so Dawn is set an hour
    // before Aurora to make the order certain. By name Aurora would come first and Dawn would get
    // the blame, which the last check rules out.
    const auto earlier = std::filesystem::last_write_time(m_Source / "souvenirs/Aurora.json") - std::chrono::hours(1);
    std::filesystem::last_write_time(m_Source / "souvenirs/Dawn.json", earlier);
    EXPECT_FALSE(Pack());
    EXPECT_THAT(m_Report, HasSubstr("souvenirs/Aurora.json: error: slot 2 of S01E02 is taken by souvenirs/Dawn.json"));
    EXPECT_THAT(m_Report, testing::Not(HasSubstr("Dawn.json: error")));
}

} // namespace

} // namespace Velmora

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

class EpisodeStepTest : public PackTest {
protected:
    EpisodeStepTest()
    {
        Author("characters/Player.json", R"({"isPlayer": true})");
        Author("backgrounds/pier.json", R"({"shipped": false})");
        Author("backgrounds/pier.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="1920"/>)");
        Author("souvenirs/Dawn.json", R"({"episode": 2, "slot": 2})");
        Author("souvenirs/Dawn.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="40"/>)");
    }

    // Packs the episode and its translations with one piece of text replaced.
    bool PackWith(std::string_view from = "@", std::string_view to = "@")
    {
        Author("episodes/S01E02.json", Strings::Replace(EPISODE, from, to));
        Author("episodes/S01E02.csv", Strings::Replace(TRANSLATIONS, from, to));
        return Pack();
    }
};

TEST_F(EpisodeStepTest, AnEpisodeIsPackedWithItsTextsItsNeedsAndItsSouvenir)
{
    ASSERT_TRUE(PackWith(R"("StoryEnd"}]})", R"("StoryEnd"}]}, {"itemId": 9, "name": "Spare"})")) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr("warning: block \"Open\", command 3 (Dialogue): it has no translation into es"));
    EXPECT_THAT(m_Report, HasSubstr("warning: block \"Spare\": nothing leads to it"));

    const auto bundle = Open("download/s01e02");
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
    EXPECT_EQ(bundle->LoadAsset<Sprite>(dawn->imageName)->rect.size(), Vec2(30, 40));

    Author("settings/LeToolSettings.json", R"({"includedStoryNames": ["S01E02"]})");
    Author("settings/VelmoraSettings.json", R"({"includedSouvenirNames": ["Dawn"]})");
    EXPECT_FALSE(Pack());
    EXPECT_THAT(m_Report, HasSubstr("the episode is shipped, but the background \"pier\" is downloaded"));
}

TEST_F(EpisodeStepTest, WhatWouldBreakInPlayIsRefused)
{
    struct Case {
        std::string from, to, complaint;
    };
    const std::string souvenir = R"("ShowSouvenir", "souvenir": "Dawn")";
    const std::string reply = R"("Dialogue", "characterName": "Player", "storyText": "So.", "overridingName": "Me")";
    const std::vector<Case> cases{
        {R"("id": "S01E02")", R"("id": "S01E03")", "the id must be the file's name"},
        {"backgroundName", "background",
         R"(S01E02.json: error: block "Open", command 2: blocks[0].commands[0]: unknown field "background")"},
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
        {"3|Salut", "30|Salut", "S01E02.csv: error: no line or decision has the itemId 30"},
        {"Salut", "Salut ?", R"(command 3 (Dialogue): the fr text has a plain space before "?")"},
        {";Moi;Bon.", ";Moi;Bon?", R"(command 6 (Dialogue): the fr text needs a no-break space before "?")"},
        {R"(["A", "B"])", R"(["A {b}now{/b}", "B"])", "holds a tag, and {catName} is the only one"},
    };
    ASSERT_TRUE(PackWith()) << m_Report;
    for (const Case& fault : cases) {
        EXPECT_FALSE(PackWith(fault.from, fault.to)) << fault.complaint;
        EXPECT_THAT(m_Report, HasSubstr(fault.complaint));
    }
}

} // namespace

} // namespace Velmora

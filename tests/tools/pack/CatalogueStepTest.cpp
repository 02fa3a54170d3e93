/*
 * Checks that a side episode sold on the carousel is packed only when its episode file, texts,
 * picture, price and database entries agree. SUNKEN_BELL is a full set of sources that packs, and
 * PackWith writes the whole set again with one piece of one file changed, then calls Pack. The
 * test packs the unchanged set first and then goes through a table of faults, each of which must
 * make Pack fail and leave its complaint in m_Report. As each run writes every file again, no
 * fault carries over into the next.
 */
#include "engine/core/Strings.h"
#include "tests/support/PackTest.h"

namespace Velmora {
namespace {

using testing::HasSubstr;

// A side episode sold on the carousel, as a writer following the guide makes it.
const std::map<std::string, std::string> SUNKEN_BELL = {
    {"episodes/SunkenBell.json", R"({"id": "SunkenBell", "title": "Side.SunkenBell.Title", "sideEpisode": true,
        "blocks": [{"itemId": 1, "name": "Shore", "commands": [
            {"itemId": 2, "type": "Location", "backgroundName": "shore"},
            {"itemId": 3, "type": "Dialogue", "characterName": "Player", "storyText": "Your bell?"},
            {"itemId": 4, "type": "StoryEnd"}]}]})"},
    {"text/side_episodes/Catalogue.csv", "Key|en|fr|es|zh-Hans\n"
                                         "Side.SunkenBell.Title|The Sunken Bell|La Cloche engloutie|La campana "
                                         "hundida|沉钟\n"
                                         "Side.SunkenBell.Description|It rings below.|Elle sonne en bas.|Suena "
                                         "abajo.|它在水下响。\n"},
    {"server/pictures/side_sunken_bell.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="480"/>)"},
    {"server/GameDB.json", R"({"episodes": [{"season": 1, "episode": 2}],
        "sideEpisodes": [{"id": "SunkenBell", "sideEpisode": true, "title": "Side.SunkenBell.Title",
            "description": "Side.SunkenBell.Description", "thumbnailPath": "side_sunken_bell.webp",
            "requiredSeason": 1, "requiredEpisode": 2}],
        "hcOffers": [{"bundleId": "com.norvane.vlmrtown.sidestory9", "available": true,
            "container": "HomescreenSlideshow", "order": 2, "rewardID": "SunkenBell"}],
        "customVendorProducts": [{"id": "com.norvane.vlmrtown.sidestory9", "price": 20}]})"},
    {"characters/Player.json", R"({"isPlayer": true})"},
    {"backgrounds/shore.json", R"({"shipped": false})"},
    {"backgrounds/shore.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="1920"/>)"},
};

class CatalogueStepTest : public PackTest {
protected:
    // Packs the side episode with one piece of one of its files replaced.
    bool PackWith(const std::string& changed = {}, std::string_view from = "@", std::string_view to = "@")
    {
        // The defaults change nothing, as no file has an empty name and no text holds "@". A name
        // that is not a key of SUNKEN_BELL would change nothing either, so a case has to spell its
        // file just as the map does.
        for (const auto& [file, text] : SUNKEN_BELL)
            Author(file, file == changed ? Strings::Replace(text, from, to) : text);
        return Pack();
    }
};

TEST_F(CatalogueStepTest, WhatTheCarouselSellsIsASideEpisodeWithItsTextsPictureAndPrice)
{
    // The piece in from has to stand in the file character for character, spaces included, while
    // complaint need only be a part of the report.
    struct Case {
        std::string file, from, to, complaint;
    };
    const std::string gameDB = "server/GameDB.json";
    const std::string offer = R"(server/GameDB.json: error: hcOffers[0] ("com.norvane.vlmrtown.sidestory9"): )";
    // Both prefixes quote the id that the faulty entry goes by. The case that blames the entry
    // under its new id SunkenBells therefore spells out its own text instead of using this one.
    const std::string entry = R"(server/GameDB.json: error: sideEpisodes[0] ("SunkenBell"): )";
    // Renaming the entry to SunkenBells breaks two links at once, so that one edit has two cases:
    // the offer's rewardID no longer finds it, and no episode file has the new name. The price is
    // tried twice as well, with the whole product gone and with only its price gone. A thumbnail
    // is named as .webp in the database but drawn as .svg, so side_sunken_bel.webp asks for
    // side_sunken_bel.svg.
    const std::vector<Case> cases{
        {gameDB, R"("rewardID": "SunkenBell")", R"("rewardID": "SunkenBel")",
         offer + R"(its rewardID "SunkenBel" is none of the side episodes of sideEpisodes: SunkenBell)"},
        {gameDB, R"({"id": "SunkenBell", "sideEpisode")", R"({"id": "SunkenBells", "sideEpisode")",
         offer + R"(its rewardID "SunkenBell" is none of the side episodes of sideEpisodes: SunkenBells)"},
        {gameDB, R"({"id": "SunkenBell", "sideEpisode")", R"({"id": "SunkenBells", "sideEpisode")",
         R"(sideEpisodes[0] ("SunkenBells"): there is no side episode episodes/SunkenBells.json)"},
        {gameDB, R"("sideEpisodes": [{)", R"("sideEpisode": [{)",
         R"(unknown field "sideEpisode"; the fields are version,)"},
        {gameDB, R"("title": "Side.SunkenBell.Title")", R"("title": "Side.SunkenBel.Title")",
         entry + R"(its title "Side.SunkenBel.Title" is not a key of text/side_episodes/*.csv)"},
        {"text/side_episodes/Catalogue.csv", "Side.SunkenBell.Description", "Side.SunkenBell.Blurb",
         entry + R"(its description "Side.SunkenBell.Description" is not a key)"},
        {gameDB, R"({"id": "com.norvane.vlmrtown.sidestory9", "price": 20})", "",
         offer + "customVendorProducts needs its price in gems, 1 or more"},
        {gameDB, R"(, "price": 20)", "", offer + "customVendorProducts needs its price in gems"},
        {gameDB, "side_sunken_bell.webp", "side_sunken_bel.webp",
         entry + R"(its thumbnailPath "side_sunken_bel.webp" needs server/pictures/side_sunken_bel.svg)"},
        {gameDB, "side_sunken_bell.webp", "", entry + R"(its thumbnailPath "" needs to be the name of a picture)"},
        {"server/pictures/side_sunken_bell.svg", R"(width="960")", R"(width="900")",
         entry + "its thumbnail server/pictures/side_sunken_bell.svg is 900 × 480, but a card is 960 × 480"},
        {gameDB, R"("requiredEpisode": 2)", R"("requiredEpisode": 3)",
         entry + "requiredSeason and requiredEpisode make S01E03, which is not under episodes"},
        {gameDB, R"("id": "SunkenBell", "sideEpisode": true,)", R"("id": "SunkenBell",)",
         entry + R"(it needs "sideEpisode": true)"},
        {"episodes/SunkenBell.json", R"("sideEpisode": true,)", "",
         R"(SunkenBell.json: error: the id of a main episode has the form S01E02, and a side episode has "sideEpisode": true)"},
        {"episodes/SunkenBell.json", R"({"itemId": 4, "type": "StoryEnd"})",
         R"({"itemId": 5, "type": "ShowSouvenir", "souvenir": "Bell"}, {"itemId": 4, "type": "StoryEnd"})",
         R"(command 5 (ShowSouvenir): a side episode cannot show a souvenir)"},
    };
    // The unchanged set has to pack, or a refusal below could have another cause than the piece
    // that was replaced.
    ASSERT_TRUE(PackWith()) << m_Report;
    for (const Case& fault : cases) {
        EXPECT_FALSE(PackWith(fault.file, fault.from, fault.to)) << fault.complaint;
        EXPECT_THAT(m_Report, HasSubstr(fault.complaint));
    }
}

} // namespace
} // namespace Velmora

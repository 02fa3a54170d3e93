/*
 * Plants mistakes in a small side story that otherwise packs, and checks that the report names the
 * file, the entry and the remedy. BOTTLE holds the story as file names and texts, and PackWith
 * writes all of it out anew, with one piece changed, before it packs. Two tests run through tables
 * of such changes; the other two write the files themselves, because they need a second story or a
 * file taken away. The checks read m_Report, which tells of the latest Pack, so they have to come
 * before the next one.
 */
#include "engine/core/Strings.h"
#include "tests/support/PackTest.h"

#include <fmt/core.h>

namespace Velmora {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr const char* CREATURE_DRAWING = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
    <path id="stool" d="M10 80H90V100H10Z"/><path id="pole" d="M45 80H55V100H45Z"/>
    <path id="body" fill="#f00" d="M30 20H70V80H30Z"/><circle id="at-face" cx="30" cy="40" r="1" opacity="0"/></svg>)";

// A side story as a new writer makes it over a few sources of the game's: Rat and Vole stand on the steps while
// Mouse, who sits on a stand, calls; a decision, a fact, French, a price, an effect and a score.
const std::map<std::string, std::string> BOTTLE = {
    {"episodes/Bottle.json", R"({"id": "Bottle", "title": "Side.Bottle.Title", "sideEpisode": true, "blocks": [
        {"itemId": 1, "name": "Steps", "commands": [
            {"itemId": 2, "type": "Location", "backgroundName": "steps"},
            {"itemId": 3, "type": "CharacterEnter", "characterName": "Rat"},
            {"itemId": 4, "type": "CharacterEnter", "characterName": "Vole"},
            {"itemId": 5, "type": "Dialogue", "characterName": "Rat", "storyText": "A bottle, with a letter in it."},
            {"itemId": 6, "type": "SimpleDecision", "texts": ["Open it.", "Leave it."], "targets": ["Open", "Leave"]}]},
        {"itemId": 7, "name": "Open", "commands": [
            {"itemId": 8, "type": "Dialogue", "characterName": "Player", "storyText": "Let us open it."},
            {"itemId": 9, "type": "SaveFact", "fact": "OpenedBottle"},
            {"itemId": 10, "type": "Link", "targets": ["Call"]}]},
        {"itemId": 11, "name": "Leave", "commands": [
            {"itemId": 12, "type": "Dialogue", "characterName": "Player", "storyText": "Leave it be."},
            {"itemId": 13, "type": "Link", "targets": ["Call"]}]},
        {"itemId": 14, "name": "Call", "commands": [
            {"itemId": 15, "type": "PhoneStart", "characterName": "Mouse"},
            {"itemId": 16, "type": "Dialogue", "characterName": "Mouse", "storyText": "Did you find my bottle?"},
            {"itemId": 17, "type": "PhoneEnds"},
            {"itemId": 18, "type": "TokenResolver", "conditions": [{"tokens": ["OpenedBottle"]}],
             "targets": ["Closed", "Opened"]}]},
        {"itemId": 19, "name": "Closed", "commands": [
            {"itemId": 20, "type": "Dialogue", "characterName": "Rat", "storyText": "She will never know."},
            {"itemId": 21, "type": "StoryEnd"}]},
        {"itemId": 22, "name": "Opened", "commands": [
            {"itemId": 23, "type": "Dialogue", "characterName": "Vole", "storyText": "You read it, then."},
            {"itemId": 24, "type": "StoryEnd"}]}]})"},
    {"episodes/Bottle.csv", "Id|fr|es|zh-Hans\n"
                            "5|Une bouteille, avec une lettre dedans.|Una botella, con una carta dentro.|一个瓶子。\n"
                            "16|Tu as trouvé ma bouteille\u00A0?|¿Has encontrado mi botella?|你找到我的瓶子了吗？\n"
                            "6|L’ouvrir.;La laisser.|Abrirla.;Dejarla.|打开。;别管。\n"
                            "8|Ouvrons-la.|Abrámosla.|打开吧。\n"
                            "12|Laissons-la.|Dejémosla.|别动了。\n"
                            "20|Elle n’en saura rien.|Nunca lo sabrá.|她不会知道的。\n"
                            "23|Tu l’as lue, alors.|La has leído, entonces.|那你读过了。\n"},
    {"text/side_episodes/Catalogue.csv", "Key|en|fr|es|zh-Hans\n"
                                         "Side.Bottle.Title|The Bottle|La Bouteille|La botella|瓶子\n"
                                         "Side.Bottle.Description|A letter.|Une lettre.|Una carta.|一封信。\n"},
    {"text/Characters.csv", "Key|en|fr|es|zh-Hans\n"
                            "Name.Mouse|Mouse|Souris|Ratón|老鼠\nName.Rat|Rat|Rat|Rata|大鼠\nName.Vole|Vole|Campagnol|"
                            "Topillo|田鼠\n"},
    {"server/pictures/side_bottle.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="480">
    <rect width="960" height="480" fill="#234"/></svg>)"},
    {"server/GameDB.json", R"({"episodes": [{"season": 1, "episode": 1}],
        "sideEpisodes": [{"id": "Bottle", "sideEpisode": true, "title": "Side.Bottle.Title",
            "description": "Side.Bottle.Description", "thumbnailPath": "side_bottle.webp"}],
        "hcOffers": [{"bundleId": "com.norvane.vlmrtown.sidestory1", "available": true,
            "container": "HomescreenSlideshow", "order": 2, "rewardID": "Bottle"}],
        "offers": [{"bundleId": "com.norvane.vlmrtown.energy1", "available": true, "container": "SoftCurrency",
            "energy": 10}],
        "customVendorProducts": [{"id": "com.norvane.vlmrtown.sidestory1", "price": 30}]})"},
    {"characters/Player.json", R"({"isPlayer": true})"},
    {"characters/Mouse.json", R"({"firstName": "Name.Mouse", "voiceName": "Mouse", "isShipped": false,
        "models": [{"drawing": "Creature.svg", "rig": "Creature", "stands": ["stool", "pole"]}]})"},
    {"characters/Rat.json", R"({"firstName": "Name.Rat", "isShipped": false,
        "models": [{"drawing": "Creature.svg", "rig": "Creature"}]})"},
    {"characters/Vole.json", R"({"firstName": "Name.Vole", "isShipped": false,
        "models": [{"drawing": "Creature.svg", "rig": "Creature"}]})"},
    {"characters/Creature.svg", CREATURE_DRAWING},
    {"characters/rigs/Creature.rig.json", R"({"parameters": [{"name": "Lean"}], "parts": [{"names": ["body"]}],
        "deformers": [{"parameter": "Lean", "parts": ["body"], "move": [5, 0]}]})"},
    {"characters/rigs/Creature.animator.json", R"({"bools": ["Reaction"],
        "floats": ["UnhappyHead", "NeutralHead", "HappyHead", "SurprisedHead", "SadHead", "ShyHead", "ThinkingHead",
                   "WorriedHead", "Stance1", "Stance2", "Stance3"],
        "triggers": ["Happy", "Unhappy", "Surprised", "Laugh", "Sad", "Shy", "Thinking", "Exasperated", "Custom1",
                     "Custom2", "Worried", "Abort"],
        "clips": [{"name": "Still", "pose": {"Lean": 0}}],
        "layers": [{"states": [{"name": "Idle", "motions": [{"clip": "Still"}]}]}]})"},
    {"backgrounds/steps.json", R"({"shipped": false})"},
    {"backgrounds/steps.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="1920"/>)"},
    {"sound/banks/SB_Bottle.json", R"({"shipped": false, "music": ["Tune"], "effects": ["Clink"],
        "voices": [{"name": "Mouse", "hums": "squeak"}]})"},
    {"sound/music/Tune.abc", "X:1\nM:2/4\nL:1/4\nQ:1/4=240\nK:C\n%%MIDI program 73\nC E | G E |\n"},
    {"sound/effects/Clink.json", R"({"level": -18, "layers": [{"length": 0.1, "pitch": [880], "decay": 0.05}]})"},
    {"sound/voices/squeak/Happy.json", R"({"level": -18, "layers": [{"length": 0.1, "pitch": [1200]}]})"},
    {"sound/voices/squeak/Unhappy.json", R"({"level": -18, "layers": [{"length": 0.1, "pitch": [900]}]})"},
    {"sound/voices/squeak/Surprised.json", R"({"level": -18, "layers": [{"length": 0.1, "pitch": [1500]}]})"},
    {"sound/voices/squeak/Laugh.json",
     R"({"level": -18, "layers": [{"wave": "Glottal", "open": 0.7, "jitter": 0.02, "length": 0.1, "pitch": [1300]}]})"},
    {"sound/voices/squeak/Sad.json", R"({"level": -18, "layers": [{"length": 0.2, "pitch": [800]}]})"},
    {"sound/voices/squeak/Exasperated.json", R"({"level": -18, "layers": [{"length": 0.2, "pitch": [1000]}]})"},
};

// Adds no state of its own: the sources lie in the folder m_Source and the outcome in m_Report,
// both of which come from PackTest. What one call writes is still in that folder at the next call
// of the same test, so PackWith has to overwrite the story's files and remove an added one.
class WriterMistakeTest : public PackTest {
protected:
    // Packs the side story with one piece of one of its files replaced; a file that it does not have is added.
    bool PackWith(const std::string& changed = {}, std::string_view from = "@", std::string_view to = "@")
    {
        // Every file of the story is written on each call, which restores the one that the
        // previous case had changed. Without arguments, changed is empty and equals no file name,
        // so the story goes out as it stands. A piece that does not occur in the text leaves the
        // file as it was, and a case that expects an error then fails because the story packs.
        for (const auto& [file, text] : BOTTLE)
            Author(file, file == changed ? Strings::Replace(text, from, to) : text);
        // For a file that the story lacks, to is the whole text and from is not used, as with
        // souvenirs/Letter.json.
        if (!changed.empty() && !BOTTLE.contains(changed))
            Author(changed, to);
        const bool isPacked = Pack();
        // The added file goes once Pack has read it, or the next case would be packed with it too.
        // EXPECT is used because ASSERT returns without a value, which a function returning bool
        // does not allow.
        if (!changed.empty() && !BOTTLE.contains(changed))
            EXPECT_TRUE(Files::Delete(m_Source / changed));
        return isPacked;
    }
};

// Packs the unchanged story first and then one changed copy for each entry of the table. A
// complaint is looked for as a piece of the report, so a message may go on before and after it.
// The wording itself is checked, so a message reworded in the packer has to be reworded here as
// well.
TEST_F(WriterMistakeTest, WhatAPlayerWouldSeeBrokenIsToldByFileEntryAndWhatWouldDo)
{
    // The first three go to PackWith, and complaint is the text looked for afterwards. packs is
    // the result expected of Pack, so a case that leaves it out expects an error.
    struct Case {
        std::string file, from, to, complaint;
        bool packs = false; // a warning, for what may be meant
    };
    const std::string gameDB = "server/GameDB.json";
    const std::string episode = "episodes/Bottle.json";
    const std::string csv = "episodes/Bottle.csv";
    const std::string laugh = "sound/voices/squeak/Laugh.json";
    // The comma belongs to it, so that another command can be put after it, or in its place with a
    // comma of its own, and the list stays valid JSON.
    const std::string enterVole = R"({"itemId": 4, "type": "CharacterEnter", "characterName": "Vole"},)";
    // Has to equal the text in BOTTLE to the character, with its line break and the spaces that
    // begin the second line. If one of the two is edited alone, nothing is replaced, and the case
    // that uses it packs without its complaint.
    const std::string resolver =
        R"({"itemId": 18, "type": "TokenResolver", "conditions": [{"tokens": ["OpenedBottle"]}],
             "targets": ["Closed", "Opened"]})";
    const std::vector<Case> cases{
        {gameDB, "com.norvane.vlmrtown.energy1", "com.norvane.vlmrtown.sidestory1",
         R"(server/GameDB.json: error: offers[0] ("com.norvane.vlmrtown.sidestory1"): hcOffers[0] has this bundleId )"
         R"(already: each offer needs a bundleId of its own, such as "com.norvane.vlmrtown.sidestory2")"},
        {gameDB, R"([{"season": 1, "episode": 1}])", R"([{"id": "Bottle"}, {"season": 1, "episode": 1}])",
         R"(server/GameDB.json: error: episodes[0] ("Bottle"): Bottle is a side episode, which goes under )"
         R"(sideEpisodes only)"},
        {gameDB, R"("container": "HomescreenSlideshow")", R"("container": "HomeScreenSlideshow")",
         R"(hcOffers[0] ("com.norvane.vlmrtown.sidestory1"): its container "HomeScreenSlideshow" is none that the )"
         R"(game shows, which are SoftCurrency, HardCurrency, OneTimeOffer, HomescreenSlideshow, BingePopup)"},
        {gameDB, R"("container": "HomescreenSlideshow")", R"("container": "HardCurrency")",
         R"(hcOffers[0] ("com.norvane.vlmrtown.sidestory1"): its rewardID "Bottle" is a side episode, which is sold )"
         R"(only on the carousel, whose container is HomescreenSlideshow: the HardCurrency store shows no card)"},
        {"characters/Rat.json", "Name.Rat", "Name.Captain",
         R"(characters/Rat.json: error: its firstName "Name.Captain" is a key of no table of text/)"},
        {"characters/Rat.json", "Name.Rat", "Side.Bottle.Title",
         R"(characters/Rat.json: error: its firstName "Side.Bottle.Title" is a key of no table of text/ or )"},
        {episode, R"("tokens": ["OpenedBottle"])", R"("tokens": ["OpenedBotle"])",
         R"(Bottle.json: error: block "Call", command 18 (TokenResolver): no SaveFact or TokenSave of any episode )"
         R"(records the fact "OpenedBotle" ("OpenedBottle" is))"},
        {episode, R"({"itemId": 9, "type": "SaveFact", "fact": "OpenedBottle"},)", "",
         R"(no SaveFact or TokenSave of any episode records the fact "OpenedBottle")"},
        {episode, R"({"itemId": 13, "type": "Link", "targets": ["Call"]})",
         R"({"itemId": 13, "type": "TokenResolver", "conditions": [{"tokens": ["OpenedBottle"]}], "targets": ["Call", "Call"]})",
         R"(block "Leave", command 13 (TokenResolver): no reader has recorded the fact "OpenedBottle" on coming )"
         R"(here, as this episode records it only after this or on ways that do not lead here)"},
        {episode, resolver,
         R"({"itemId": 18, "type": "AffinityScoreCheck", "characterName": "Rat", "targets": ["Closed", "Opened"]})",
         R"(block "Call", command 18 (AffinityScoreCheck): no AffinityChoice of any episode changes Rat's affinity, )"
         R"(so every reader takes the same target here)"},
        {episode, enterVole,
         enterVole + R"({"itemId": 40, "type": "CharacterEnter", "characterName": "Mouse", "catStandType": "Post"},)",
         R"(block "Steps", command 40 (CharacterEnter): Mouse cannot enter, as Rat and Vole stand in the centre, )"
         R"(which holds two: a CharacterLeave of one of them comes before it)"},
        {episode, enterVole, enterVole + R"({"itemId": 40, "type": "CharacterEnter", "characterName": "Rat"},)",
         R"(block "Steps", command 40 (CharacterEnter): Rat stands in the centre already, on a way to here, and does )"
         R"(not walk in again: the outfit, face and stance change on the spot)",
         true},
        {csv, "5|Une bouteille, avec une lettre dedans.|", R"(5|"Une bouteille, avec ""une lettre"" dedans."|)",
         R"(Bottle.csv: error: line 2: the fr text of itemId 5 is quoted as a spreadsheet saves it, and the game would )"
         R"(show the quotes: write it as it reads, Une bouteille, avec "une lettre" dedans.)"},
        {csv, "5|Une bouteille, avec une lettre dedans.|", R"(5|"Une bouteille, avec une lettre dedans."|)",
         R"(write it as it reads, Une bouteille, avec une lettre dedans.)"},
        {"server/pictures/side_bottle.svg", "</svg>", R"(<image href="bottle.png" width="9" height="9"/></svg>)",
         R"(server/pictures/side_bottle.svg: error: line 2: it refers to "bottle.png", outside the drawing)"},
        {"sound/effects/Clink.json", R"("level": -18)", R"("level": 0)",
         "sound/effects/Clink.json: warning: its level is 0 LUFS, but an effect lies between -21 and -16 LUFS", true},
        {"sound/effects/Clink.json", R"("decay": 0.05)", R"("decay": 0.05, "pan": [0, 1.5])",
         "sound/effects/Clink.json: error: layers[0].pan has 1.5, but a pan goes from -1, all left, to 1, all right"},
        {"sound/music/Tune.abc", "@", "@",
         "sound/music/Tune.abc: warning: it plays 1.0 s before it starts again, but a score lasts two minutes or more",
         true},
        {"characters/Rat.json", R"("firstName": "Name.Rat",)", R"("firstName": "Name.Rat", "voiceName": "Squeak",)",
         R"(characters/Rat.json: error: its voiceName "Squeak" is no voice of sound/banks/, whose voices are Mouse)"},
        {"souvenirs/Letter.json", "", R"({"season": 1, "episode": 1, "slot": 1})",
         "souvenirs/Letter.json: error: the souvenir Letter has no drawing: souvenirs/Letter.svg is missing"},
        {episode, "with a letter in it.", "with a{pause} letter in it.",
         R"(block "Steps", command 5 (Dialogue): the en text holds the tag {pause}, which the game does not know )"
         R"(and leaves out, with what it was to do: a pause is {w} or {w=0.5})"},
        {csv, "avec une lettre", "avec{pause} une lettre",
         R"(Bottle.csv: error: line 2, for block "Steps", command 5 (Dialogue): the fr text holds the tag {pause})"},
        {episode, R"("characterName": "Rat", "storyText": "She will)",
         R"("characterName": "Mouse", "storyText": "She will)",
         R"(Bottle.json: warning: block "Closed", command 20 (Dialogue): Mouse speaks, but on a way to here has not )"
         R"(entered, waits in no wing and is not on the phone)",
         true},
        {episode, enterVole, R"({"itemId": 4, "type": "CharacterEnter", "characterName": "Mouse"},)",
         R"(block "Steps", command 4 (CharacterEnter): Mouse keeps the stand of the last time, the commode at first)",
         true},
        {"characters/Creature.svg", "</svg>", R"(<image href="face.png" width="9" height="9"/></svg>)",
         R"(characters/Rat.json: error: models[0].drawing, Creature.svg: line 3: it refers to "face.png", outside )"},
        {csv, "avec une lettre", "avec{w=0,5} une lettre",
         R"(Bottle.csv: error: line 2, for block "Steps", command 5 (Dialogue): the fr text holds the tag {w=0,5}, )"
         R"(whose 0,5 is no number to the game, which would take its default instead: numbers are written with "." )"},
        {episode, "with a letter in it.", "with a {b}letter{/B} in it.",
         R"(the en text holds the tag {/B}, which the game does not know and leaves out, with what it was to do: tags )"
         R"(are written in lower case, {/b})"},
        {laugh, R"("level": -18)", R"("level": -5)",
         "sound/voices/squeak/Laugh.json: warning: its level is -5 LUFS, but a voice lies between -19 and -17 LUFS",
         true},
        // A voice's recipes: a throat that cannot be made, one that a plain wave would ignore, a folder or a reaction
        // that is not there.
        {laugh, R"("open": 0.7)", R"("open": 1.2)",
         "sound/voices/squeak/Laugh.json: error: layers[0].open is 1.2, but it goes from 0.3 to 0.95: the share of "
         "each period that the folds stay open"},
        {laugh, R"("jitter": 0.02)", R"("jitter": 5)",
         "sound/voices/squeak/Laugh.json: error: layers[0].jitter is 5, but it goes from 0 to 0.2: the share by which "
         "each period's length strays"},
        {laugh, R"("wave": "Glottal", )", "",
         "sound/voices/squeak/Laugh.json: error: layers[0] sets open, closing or breath, which shape only the folds of "
         "a Glottal wave, but its wave is Tone"},
        {laugh, R"("open": 0.7)", R"("open": 0.7, "partials": [[1, 1], [2, 0.5]])",
         "sound/voices/squeak/Laugh.json: error: layers[0] sets partials, which only a Tone wave has, but its wave is "
         "Glottal"},
        {"sound/banks/SB_Bottle.json", R"("hums": "squeak")", R"("hums": "squeal")",
         "sound/banks/SB_Bottle.json: error: the voice Mouse has its recipes in sound/voices/squeal, but there is no "
         "such folder: the folders of sound/voices/ are squeak"},
        {"sound/voices/squeak/Laughing.json", "", R"({"layers": [{"length": 0.1}]})",
         "sound/voices/squeak/Laughing.json: error: the game plays a voice for the reactions Happy, Unhappy, "
         "Surprised, "
         "Laugh, Sad, Exasperated, so no one would hear Laughing: name the recipe after one of them"},
    };
    // The unchanged story has to pack, or a complaint below could not be put down to the mistake
    // planted. The count after it swaps "warning:" for a line break, which splits the report into
    // one piece more for a single warning: 5 pieces become 6, and 6 - 1 is 5 again. With no
    // warning the two sides would differ by one.
    ASSERT_TRUE(PackWith()) << m_Report;
    // Only that the score is short, which the writer may mean for a draft.
    EXPECT_EQ(Strings::Split(m_Report, '\n').size(),
              Strings::Split(Strings::Replace(m_Report, "warning:", "\n"), '\n').size() - 1)
        << m_Report;
    // The score has four quarter notes at 240 a minute, which is 1.0 s and far short of two
    // minutes.
    EXPECT_THAT(m_Report, HasSubstr("Tune.abc: warning"));
    for (const Case& mistake : cases) {
        // EXPECT lets the cases after a failing one still run, and the complaint is printed to
        // tell which one it was.
        EXPECT_EQ(PackWith(mistake.file, mistake.from, mistake.to), mistake.packs) << mistake.complaint << m_Report;
        // For an error, the report is then read from its first "error:" onwards, as lines about
        // packed files may rightly stand before it. The position is capped at the report's length,
        // because find gives npos when there is no error and substr would throw on that. The empty
        // rest then fails for want of "nothing was written".
        EXPECT_THAT(m_Report, HasSubstr(mistake.complaint));
        // Nothing is written after an error, and nothing says that it was.
        if (!mistake.packs)
            EXPECT_THAT(
                m_Report.substr(std::min(m_Report.find("error:"), m_Report.size())),
                AllOf(Not(HasSubstr("] packed")), Not(HasSubstr("packed, ")), HasSubstr("nothing was written")));
    }
}

// The carousel shows one card for each order, of the offer of highest priority: a story beside another in one order
// could not be bought while the other is on sale, and a story in two orders would have two cards.
TEST_F(WriterMistakeTest, EachStoryOfTheCarouselHasACardOfItsOwn)
{
    for (const auto& [file, text] : BOTTLE)
        Author(file, text);
    // The second story is the first under another id. In gameDB the two share their title,
    // description and picture as well, so nothing but the id and the offers sets them apart.
    Author("episodes/Jar.json",
           Strings::Replace(BOTTLE.at("episodes/Bottle.json"), R"("id": "Bottle")", R"("id": "Jar")"));
    // Makes one entry of hcOffers. The number ends the bundleId, and the calls below keep to 1 and
    // 2, the two products that gameDB gives a price. Doubled braces in the format string come out
    // as single ones.
    const auto offer = [](int number, int order, std::string_view story) {
        return fmt::format(R"({{"bundleId": "com.norvane.vlmrtown.sidestory{}", "available": true,
            "container": "HomescreenSlideshow", "order": {}, "rewardID": "{}"}})",
                           number, order, story);
    };
    // Wraps the offers in a database that is otherwise the same on each call: both stories and
    // both products are listed, whichever of them is sold. A warning that comes or goes between
    // the packs is therefore due to the order or the rewardID of an offer.
    const auto gameDB = [&](std::string_view offers) {
        return fmt::format(R"({{"episodes": [{{"season": 1, "episode": 1}}], "sideEpisodes": [
            {{"id": "Bottle", "sideEpisode": true, "title": "Side.Bottle.Title",
              "description": "Side.Bottle.Description", "thumbnailPath": "side_bottle.webp"}},
            {{"id": "Jar", "sideEpisode": true, "title": "Side.Bottle.Title",
              "description": "Side.Bottle.Description", "thumbnailPath": "side_bottle.webp"}}],
            "hcOffers": [{}], "customVendorProducts": [{{"id": "com.norvane.vlmrtown.sidestory1", "price": 30}},
            {{"id": "com.norvane.vlmrtown.sidestory2", "price": 10}}]}})",
                           offers);
    };
    // Two stories at orders 2 and 3, the arrangement that the two mistakes below depart from.
    Author("server/GameDB.json", gameDB(offer(1, 2, "Bottle") + "," + offer(2, 3, "Jar")));
    ASSERT_TRUE(Pack()) << m_Report;
    // Asks about GameDB.json alone, because the short score of the story brings a warning of its
    // own.
    EXPECT_THAT(m_Report, Not(HasSubstr("GameDB.json: warning")));

    // Both stories now share order 2. The later entry, hcOffers[1], is the one complained of, and
    // the order suggested to it, 3, is one that no offer has. As with the next mistake, Pack still
    // succeeds, so the report is the one place where the clash shows.
    Author("server/GameDB.json", gameDB(offer(1, 2, "Bottle") + "," + offer(2, 2, "Jar")));
    EXPECT_TRUE(Pack()) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr(R"(server/GameDB.json: warning: hcOffers[1] ("com.norvane.vlmrtown.sidestory2"): )"
                                    R"(its order 2 is that of hcOffers[0], which sells Bottle: the carousel shows one )"
                                    R"(card for each order, of its offer of highest priority, so only one of Bottle )"
                                    R"(and Jar can be bought at a time; give it an order of its own, such as 3)"));

    // The orders differ again, but both offers sell Bottle. This shows that a repeated rewardID is
    // enough for a warning even where no two offers share an order.
    Author("server/GameDB.json", gameDB(offer(1, 2, "Bottle") + "," + offer(2, 3, "Bottle")));
    EXPECT_TRUE(Pack()) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr(R"(hcOffers[1] ("com.norvane.vlmrtown.sidestory2"): hcOffers[0] sells Bottle )"
                                    R"(already, in order 2: the carousel would show a card for each)"));
}

TEST_F(WriterMistakeTest, AReactionWithoutItsVoiceIsWarnedOf)
{
    for (const auto& [file, text] : BOTTLE)
        Author(file, text);
    // Comes after the files are written, which would otherwise put the recipe back, and before
    // Pack. ASSERT ends the test if the file cannot be removed, since the check below would then
    // be about a voice that has its recipe.
    ASSERT_TRUE(Files::Delete(m_Source / "sound/voices/squeak/Sad.json"));
    // One missing recipe leaves one reaction silent while the voice keeps its other five, so it is
    // a warning and Pack succeeds. The message gives the path of the recipe to add and what is
    // lost without it.
    EXPECT_TRUE(Pack()) << m_Report;
    EXPECT_THAT(m_Report, HasSubstr("sound/banks/SB_Bottle.json: warning: the voice Mouse has no "
                                    "sound/voices/squeak/Sad.json, so the Sad reaction of its characters is silent"));
}

// Checks what the report leaves out as well as what it says. One mistake can set off further
// complaints that lead a writer away from it: a file saved in the wrong encoding, for one, could
// be told as a missing translation. Each case therefore lists phrases that must be absent.
TEST_F(WriterMistakeTest, AMessagePointsAtTheCause)
{
    struct Case {
        std::string file, from, to, complaint;
        // Looked for in the whole report and not just beside the complaint, so a phrase here must
        // not occur in a message that the case rightly brings, such as the warning of the short
        // score.
        std::vector<std::string> misleading;
        bool packs = false;
        // Left out where one edit is enough. For Open and Leave to lead to each other, the links
        // of both blocks have to change.
        std::string from2, to2; // a second change of the same file
    };
    const std::string episode = "episodes/Bottle.json";
    const std::string csv = "episodes/Bottle.csv";
    // The start that both endless stories share. It puts the blame on Open, where the round
    // begins, and not on Steps, which merely leads into it.
    const std::string round = R"(Bottle.json: error: block "Open": the episode goes round and round )";
    const std::vector<Case> cases{
        {csv, "Id|fr", "\xEF\xBB\xBFId|fr", "", {"first line"}, true},
        {csv,
         "trouvé ma bouteille\u00A0?",
         "trouv\xE9 ma bouteille\xA0?", // as Latin-1 writes them
         R"(Bottle.csv: error: line 3: the file is not UTF-8, as the byte 0xE9 after "16|Tu as trouv" starts no )"
         R"(character: it reads as saved in Latin-1 or Windows-1252; save it as UTF-8)",
         {"no-break", "no translation"}},
        {csv,
         "bouteille\u00A0?",
         "bouteille ?",
         R"(Bottle.csv: error: line 3, for block "Call", command 16 (Dialogue): the fr text has a plain space before )",
         {"Bottle.json: error"}},
        {episode,
         R"({"itemId": 10, "type": "Link", "targets": ["Call"]})",
         R"({"itemId": 10, "type": "Link", "targets": ["Open"]})",
         round + "in this block, which leads back to itself, and never comes to a StoryEnd\n",
         {"for a reader"}},
        {episode,
         R"({"itemId": 10, "type": "Link", "targets": ["Call"]})",
         R"({"itemId": 10, "type": "Link", "targets": ["Leave"]})",
         round + R"(through the blocks "Open" and "Leave", and never comes to a StoryEnd)" + "\n",
         {"Steps\": the"},
         false,
         R"({"itemId": 13, "type": "Link", "targets": ["Call"]})",
         R"({"itemId": 13, "type": "Link", "targets": ["Open"]})"},
        {"sound/music/Tune.abc",
         "C E | G E |",
         "C E G | G E G | C E G | G E G |",
         R"(sound/music/Tune.abc: error: abc2midi finds 3 fault(s) in the score: line 7: Track 0 Bar 1 has 3 time )"
         R"(units while the time signature has 2 (and 2 more like it))",
         {"abc2midi\n", "writing MIDI"}},
        {"server/GameDB.json",
         R"("container": "HomescreenSlideshow")",
         R"("container": "HomeScreenSlideshow")",
         R"(its container "HomeScreenSlideshow" is none that the game shows)",
         {"shows no card for a story"}},
        {"sound/banks/SB_Bottle.json",
         R"("effects": ["Clink"])",
         R"("effects": ["Clink", "Door"])",
         "sound/banks/SB_Bottle.json: error: there is no effects/Door.json, only Door.wav: the packer makes every "
         "sound from a source that it can read",
         {"cannot read"}},
    };
    for (const Case& mistake : cases) {
        // The Door case needs a file besides the one it edits: a recording where the bank expects
        // a recipe. The case is recognised by its complaint, so another one whose complaint holds
        // the word Door would be given the file too.
        if (mistake.complaint.find("Door") != std::string::npos)
            Author("sound/effects/Door.wav", "RIFF....WAVE");
        // at throws for a name that BOTTLE lacks, so this table can change files of the story but
        // cannot add one through PackWith.
        const std::string text = BOTTLE.at(mistake.file);
        const std::string changed = Strings::Replace(text, mistake.from, mistake.to);
        // PackWith makes a single replacement, so both edits are made here and it is given the old
        // text as a whole to replace with the new one. The second edit works on the result of the
        // first.
        EXPECT_EQ(PackWith(mistake.file, text,
                           mistake.from2.empty() ? changed : Strings::Replace(changed, mistake.from2, mistake.to2)),
                  mistake.packs)
            << mistake.complaint << m_Report;
        EXPECT_THAT(m_Report, HasSubstr(mistake.complaint));
        for (const std::string& misleading : mistake.misleading)
            EXPECT_THAT(m_Report, Not(HasSubstr(misleading))) << mistake.complaint;
        // PackWith removes just the file that it added itself, so this one is deleted here. Left
        // behind, it would be among the sources of whichever case came next.
        if (mistake.complaint.find("Door") != std::string::npos)
            ASSERT_TRUE(Files::Delete(m_Source / "sound/effects/Door.wav"));
    }
}

} // namespace
} // namespace Velmora

/*
 * Runs small stories written as JSON and checks the order in which their commands start, how
 * branches and jumps are taken, and how far blocks lie from each other. It also checks the
 * exchange of texts and the ids, names and menu entries for an editor. In the order tests the
 * story is loaded, then watched, then executed: watching hooks the commands that exist at that
 * moment, and the ids gather in one list as they start. The localization rows and the command menu
 * are tested without a story.
 */
#include "player/Stats.h"
#include "story/CommandType.h"
#include "story/Localization.h"
#include "tests/support/StoryTest.h"

namespace Velmora {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class StoryLoopTest : public StoryTest {
protected:
    // Notes the id of each command that starts.
    void Watch(const Story& story)
    {
        // Disabled commands are hooked as well, so one that wrongly started would show up in the
        // list.
        for (Command* command : story.object().GetComponentsInChildren<Command>())
            command->onCommandStart += [this](Command& started) { m_Started.push_back(started.itemId); };
    }

    // Blocks that do nothing but lead to others: {"P", {"Q", "R"}}.
    static Story& LoadGraph(const std::vector<std::pair<std::string, std::vector<std::string>>>& graph)
    {
        // The comma goes in only from the second block on. A block with no targets still gets its
        // Link, with an empty list, and so ends the way.
        std::string blocks;
        for (const auto& [name, targets] : graph) {
            blocks += fmt::format(R"({}{{"name": "{}", "commands": [{{"type": "Link", "targets": {}}}]}})",
                                  blocks.empty() ? "" : ",", name, ToJson(targets));
        }
        return Load(blocks);
    }

    std::vector<int32_t> m_Started;
};

TEST_F(StoryLoopTest, CommandsThatHandBackAtOnceRunInOneFrameAndAJumpComesLater)
{
    Story& story = Load(R"(
        {"name": "P", "commands": [{"itemId": 1, "type": "AllowNotif"}, {"itemId": 2, "type": "AllowNotif", "enabled": false},
                                   {"itemId": 3, "type": "Link", "targets": ["Q"]}, {"itemId": 4, "type": "AllowNotif"}]},
        {"name": "Q", "commands": [{"itemId": 5, "type": "AllowNotif"}]})");
    EXPECT_EQ(story.ID(), "S01E01_A {0}");
    Watch(story);
    story.firstNode()->Execute();
    // Execute only sets the story going; no command has started when it returns.
    EXPECT_THAT(m_Started, ElementsAre());

    ASSERT_TRUE(RunUntil([this] { return !m_Started.empty(); }));
    // Command 2 is disabled and skipped. The Link in 3 does not cut its block short: 4 still
    // starts in the same frame, and 5, behind the jump, comes later.
    EXPECT_THAT(m_Started, ElementsAre(1, 3, 4));
    RunSeconds(1);
    EXPECT_THAT(m_Started, ElementsAre(1, 3, 4, 5));
    EXPECT_EQ(story.executingCommand(), nullptr);
    // Four commands have started and the count is four, so the disabled one adds nothing.
    EXPECT_EQ(Stats::flurryXP(), 4);
    EXPECT_EQ(story.stepNumber(), 0);
}

TEST_F(StoryLoopTest, APendingJumpTakesOverWhenTheRunningCommandHandsBack)
{
    Story& story = Load(R"(
        {"name": "P", "commands": [{"itemId": 1, "type": "Link", "targets": ["Q"]}, {"itemId": 2, "type": "PhoneEnds"},
                                   {"itemId": 3, "type": "AllowNotif"}]},
        {"name": "Q", "commands": [{"itemId": 4, "type": "AllowNotif"}]})");
    Watch(story);
    story.firstNode()->Execute();
    RunSeconds(0.5f);
    // PhoneEnds takes a while, so the jump asked for by command 1 is pending: 2 still runs while
    // the story already names 4 as its next. When 2 hands back the jump wins, and 3 never starts.
    EXPECT_EQ(runningId(), 2);
    EXPECT_EQ(story.executingCommand()->itemId, 4);
    RunSeconds(1);
    EXPECT_THAT(m_Started, ElementsAre(1, 2, 4));
}

TEST_F(StoryLoopTest, WhatTheContentLacksIsLoggedAndTheStoryGoesOn)
{
    Story& story = Load(R"({"name": "P", "commands": [
        {"itemId": 1, "type": "Juggle"},
        {"itemId": 2, "type": "Location", "backgroundName": "void"},
        {"itemId": 3, "type": "CharacterEnter", "characterName": "Nobody"},
        {"itemId": 4, "type": "ReactionAnimation", "characterName": "Nobody"},
        {"itemId": 5, "type": "PhoneStart", "characterName": "Nobody"},
        {"itemId": 6, "type": "ShowSouvenir", "souvenir": "Nothing"},
        {"itemId": 7, "type": "AffinityScoreCheck", "characterName": "Nobody"},
        {"itemId": 8, "type": "TokenResolver"},
        {"itemId": 9, "type": "CrucialChoice", "texts": ["A"], "targets": ["Nowhere"]},
        {"itemId": 10, "type": "AllowNotif"}]})");
    Watch(story);
    story.firstNode()->Execute();
    ASSERT_TRUE(RunUntil([this] { return m_Started.size() == 9; }));
    // Matches each missing name anywhere in an error, in any order and with other errors allowed,
    // so the wording may change as long as the name stays in it.
    EXPECT_THAT(TakeLog(Log::Level::Error),
                testing::IsSupersetOf({HasSubstr("Juggle"), HasSubstr("Nowhere"), HasSubstr("void"),
                                       HasSubstr("Nobody"), HasSubstr("Nothing")}));
}

TEST_F(StoryLoopTest, TheConditionWithTheMostFactsChoosesTheBranch)
{
    // The first target is for no condition met, and the others follow the conditions in order. The
    // first round has no facts and goes to None, which saves P and a lower-case q. That q does not
    // count as Q, so the second round goes to One, which saves Q. In the third both conditions
    // hold, and the one with two tokens wins over the one with a single token.
    Story& story = Load(R"(
        {"name": "Ask", "commands": [{"itemId": 1, "type": "TokenResolver", "targets": ["None", "One", "Two"],
                                      "conditions": [{"tokens": ["P"]}, {"tokens": ["P", "Q"]}]}]},
        {"name": "None", "commands": [{"itemId": 2, "type": "TokenSave", "tokensToSave": ["P", "q"]}, {"itemId": 0, "type": "Link", "targets": ["Ask"]}]},
        {"name": "One", "commands": [{"itemId": 3, "type": "SaveFact", "fact": "Q"}, {"itemId": 0, "type": "Link", "targets": ["Ask"]}]},
        {"name": "Two", "commands": [{"itemId": 4, "type": "AllowNotif"}]})");
    Watch(story);
    story.firstNode()->Execute();
    RunSeconds(1);
    EXPECT_THAT(m_Started, ElementsAre(1, 2, 0, 1, 3, 0, 1, 4));
}

TEST_F(StoryLoopTest, DistancesAreTheLongestWaysAndCyclesAreSkipped)
{
    const auto distancesIn = [](const Story& story) {
        // Each node is then printed as its name, the longest way to it and the longest way on from
        // it, in links.
        Story::ComputeLocationProgression(*story.firstNode(), 0);
        std::string distances;
        for (const Node* node : story.object().GetComponentsInChildren<Node>())
            distances += fmt::format("{}{}/{} ", node->nodeName(), node->maxPreviousNode, node->maxNextNode);
        return distances;
    };
    // Q can be reached directly or through R, and the longer way counts: 2 links before it. In the
    // next graph E is first reached over P and Q, 2 links, and stays there when the way over R
    // raises Q to 2, while P still counts 3 links ahead.
    EXPECT_EQ(distancesIn(LoadGraph({{"P", {"Q", "R"}}, {"Q", {}}, {"R", {"Q"}}})), "P0/2 Q2/0 R1/1 ");
    // Q is not gone into again, so E keeps the distance of the first way to it.
    EXPECT_EQ(distancesIn(LoadGraph({{"P", {"Q", "R"}}, {"Q", {"E"}}, {"R", {"Q"}}, {"E", {}}})),
              "P0/3 Q2/1 R1/2 E2/0 ");
    // Clears earlier warnings, so that the one expected below comes from this cycle. The link from
    // Q back to P is skipped, which leaves P with 0 before it and Q with 0 after it.
    TakeLog(Log::Level::Warning);
    EXPECT_EQ(distancesIn(LoadGraph({{"P", {"Q"}}, {"Q", {"P"}}})), "P0/1 Q1/0 ");
    EXPECT_THAT(TakeLog(Log::Level::Warning), ElementsAre("Skipping node in progression computation"));
}

TEST_F(StoryLoopTest, AChainOfTenThousandBlocksLoadsAndResumesAtItsEnd)
{
    // Long enough that a walk calling itself once for each block would go ten thousand calls deep.
    constexpr int LENGTH = 10'000;
    std::string blocks;
    for (int i = 0; i < LENGTH; ++i) {
        // Block i leads to block i + 1. Each ends in a comma, which the block named 10000, added
        // after the loop, needs before it.
        blocks += fmt::format(
            R"({{"name": "{}", "commands": [{{"type": "AllowNotif"}}, {{"type": "Link", "targets": ["{}"]}}]}},)", i,
            i + 1);
    }
    Story& story = Load(blocks + R"({"name": "10000", "commands": [{"itemId": 7, "type": "PhoneEnds"}]})");
    // Starts at the last block by its command id. The distances are computed for the whole chain
    // all the same, as the first block then has all 10,000 links ahead of it.
    story.Play({.commandId = 7});
    EXPECT_EQ(story.firstNode()->maxNextNode, LENGTH);
    EXPECT_TRUE(RunTo(7));
}

TEST_F(StoryLoopTest, TextsGoOutToAnEditorAndComeBack)
{
    Story& story = Load(R"({"name": "P", "commands": [
        {"itemId": 5, "type": "Dialogue", "characterName": "Player", "storyText": "Hi", "overridingName": "Me"},
        {"itemId": 6, "type": "Choice", "texts": ["A", "B"]}]})");
    Localization& texts = *story.GetComponent<Localization>();
    // Entries come sorted by key, each followed by an empty line. The player appears as You in the
    // key, the overriding name stands between semicolons before the text, and the answers are
    // joined by semicolons.
    EXPECT_EQ(texts.GetStandardText(), "#CHOICE.S1E1.6\nA;B\n\n#DIALOGUE.S1E1.5.You\n;Me;Hi\n\n");

    // The new line has no name, so Me is dropped, and the space and empty line at its end are
    // trimmed. C replaces only the first answer and B stays. No command has the id 9, so its entry
    // is not counted and the total is 2.
    texts.SetStandardText("#DIALOGUE.S1E1.5.You\n;One\nTwo \n\n#CHOICE.S1E1.6\nC\n#CHOICE.S1E1.9\nD");
    EXPECT_EQ(texts.notificationText, "Updated 2 standard text items.");
    EXPECT_EQ(texts.GetStandardText(), "#CHOICE.S1E1.6\nC;B\n\n#DIALOGUE.S1E1.5.You\nOne\nTwo\n\n");

    // Commands that no block lists come after all that the blocks do, and only fill the gaps.
    for (const char* stray : {R"({"itemId": 5, "characterName": "Player", "storyText": "Stray"})",
                              R"({"itemId": 8, "characterName": "Player", "storyText": "Alone"})"}) {
        const JsonValue json = *JsonValue::Parse(stray);
        RecordReader fields(json);
        CommandType::Find("Dialogue")->Add(story.object().CreateChild("Stray"), fields);
    }
    // The stray with id 5 loses to the line that the block already has, while id 8 has no text yet
    // and is added.
    EXPECT_EQ(texts.GetStandardText(),
              "#CHOICE.S1E1.6\nC;B\n\n#DIALOGUE.S1E1.5.You\nOne\nTwo\n\n#DIALOGUE.S1E1.8.You\nAlone\n\n");
}

TEST(LocalizationExchangeTest, ACommandRowIsTakenOnlyUnderTheIdItWasGiven)
{
    // The first row finds its id among the items, which keep their own standard text and take only
    // the French; the empty Spanish cell is left out. The choice with id 7 is unknown and dropped.
    // Menu.Title belongs to no command and is taken as it is, without its surplus cell, and a row
    // with nothing but an id adds nothing.
    constexpr std::string_view CSV = "Id|Standard|fr|es\n"
                                     "DIALOGUE.S1E1.5.You|Changed|Salut|\n"
                                     "DIALOGUE.S1E1.6.You|Moved\\nLine|Bougé\\nLigne|Movido\n"
                                     "CHOICE.S1E1.7|A;B|C;D|E;F\n"
                                     "Menu.Title|Title|Titre|Título|Extra\n"
                                     "Lone\n";
    // Maps the id in the rows to the id that the command has now. Only with this map is the row of
    // command 6 taken, and then under 9, with each written backslash and n turned into a line
    // break.
    const std::map<std::string, std::string> changedIds{{"DIALOGUE.S1E1.6.You", "DIALOGUE.S1E1.9.You"}};
    for (const bool withChanges : {false, true}) {
        Localization::TextItems items{{"DIALOGUE.S1E1.5.You", {"Hi", {}}}};
        Localization::AddCSVDataItems(items, CSV, withChanges ? &changedIds : nullptr);

        std::vector<std::string> summary;
        for (const auto& [id, item] : items) {
            summary.push_back(id + "=" + item.standardText);
            for (const auto& [language, text] : item.localizedStrings)
                summary.push_back("  " + language + "=" + text);
        }
        std::vector<std::string> expected{"DIALOGUE.S1E1.5.You=Hi", "  fr=Salut"};
        if (withChanges)
            expected.insert(expected.end(), {"DIALOGUE.S1E1.9.You=Moved\nLine", "  es=Movido", "  fr=Bougé\nLigne"});
        expected.insert(expected.end(), {"Menu.Title=Title", "  es=Título", "  fr=Titre"});
        EXPECT_EQ(summary, expected) << withChanges;
    }
}

TEST_F(StoryLoopTest, AnEditorGetsUniqueIdsAndNamesAndEveryCommandInItsMenu)
{
    Story& story =
        Load(R"({"itemId": 7, "name": "intro", "commands": [{"itemId": 7, "type": "Leave"}]}, {"name": "Intro1"})");
    // The first block and its command share the id 7: the block keeps it and the command gets a
    // new one.
    story.CheckItemIds();
    EXPECT_EQ(story.firstNode()->itemId, 7);
    EXPECT_EQ(story.firstNode()->commandList().front()->itemId, 9);
    // The spaces are trimmed and case is ignored, so both intro and Intro1 count as taken and 2 is
    // the first free number.
    EXPECT_EQ(story.GetUniqueNodeKey(" Intro "), "Intro2");
    // This number has to follow when a command type that the menu lists is added or removed.
    EXPECT_EQ(CommandInfoAttribute::GetFilteredCommandInfoAttribute(CommandType::All()).size(), 37);
}

// The number only makes each probe a type of its own, since every CommandType below is made for a
// different class.
template <int N>
class MenuProbe : public Command {};

TEST(CommandMenuTest, OfOneNameTheFirstOfHighestPriorityIsListedAndANegativeOneNever)
{
    using Mode = StoryEditingMode;
    // The last number is the priority. Three types share Flow and Probe: 3 beats 0, and of the two
    // with 3 the first given stays. The type with -1 is left out, and audio has the same name in
    // another category, so it is listed too.
    static const CommandType low(std::type_identity<MenuProbe<0>>(), {"Flow", "Probe", "", Mode::Full, 0});
    static const CommandType high(std::type_identity<MenuProbe<1>>(), {"Flow", "Probe", "", Mode::Full, 3});
    static const CommandType tie(std::type_identity<MenuProbe<2>>(), {"Flow", "Probe", "", Mode::Full, 3});
    static const CommandType hidden(std::type_identity<MenuProbe<3>>(), {"Audio", "Hidden", "", Mode::Full, -1});
    static const CommandType audio(std::type_identity<MenuProbe<4>>(), {"audio", "Probe", "", Mode::Sound, 0});

    std::vector<CommandInfoAttribute::Entry> menu =
        CommandInfoAttribute::GetFilteredCommandInfoAttribute({&low, &high, &tie, &hidden, &audio});
    // The category audio has to come before Flow, which holds only if case is ignored, as capitals
    // sort first in plain byte order.
    std::ranges::sort(
        menu, [](const auto& a, const auto& b) { return CommandInfoAttribute::CompareCommandAttributes(a, b) < 0; });
    std::vector<const CommandType*> listed;
    for (const auto& [type, info] : menu)
        listed.push_back(type);
    EXPECT_THAT(listed, ElementsAre(&audio, &high));
}

} // namespace

} // namespace Velmora

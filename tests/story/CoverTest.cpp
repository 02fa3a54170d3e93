#include "engine/gfx/Camera.h"
#include "framework/utils/ColorPalette.h"
#include "presentation/effects/Fade.h"
#include "presentation/stage/CameraController.h"
#include "story/Scenery.h"
#include "tests/support/StoryTest.h"

namespace Velmora {
namespace {

struct Opening {
    const char* name;
    std::vector<const char*> commands; // of the first block, up to one that waits for the player
    std::vector<bool> covered;         // as each starts
};

void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << opening.name;
}

constexpr const char* MUSIC = R"({"itemId": 1, "type": "PlayMusic", "event": "Play_M_Chill"})";
constexpr const char* ENTER = R"({"itemId": 2, "type": "CharacterEnter", "characterName": "Ines"})";
constexpr const char* FACT = R"({"itemId": 3, "type": "SaveFact", "fact": "came"})";
constexpr const char* LINE = R"({"itemId": 4, "type": "Dialogue", "characterName": "Ines", "storyText": "Hello."})";
constexpr const char* PLACE = R"({"itemId": 5, "type": "Location", "backgroundName": "quay"})";
constexpr const char* ASK =
    R"({"itemId": 6, "type": "SimpleDecision", "texts": ["Yes", "No"], "targets": ["Next", "Next"]})";
constexpr const char* NAME = R"({"itemId": 7, "type": "EnterPlayerName"})";

// The loader leaves a new episode under its blue screen. The stage may be set under it, but nothing may be shown
// there: the first place takes it over, or the first thing shown lifts it.
class LoaderCover : public StoryTest, public testing::WithParamInterface<Opening> {
protected:
    static bool isCovered()
    {
        const Fade* fade = Camera::main()->object().GetComponentInChildren<Fade>();
        return fade->isScreenOpaque() && fade->alpha() >= 1;
    }
};

TEST_P(LoaderCover, NothingIsShownUnderIt)
{
    std::string commands;
    for (const char* command : GetParam().commands)
        commands += (commands.empty() ? "" : ",") + std::string(command);
    Story& story = Load(fmt::format(R"({{"name": "Open", "commands": [{}, {}]}},
        {{"name": "Next", "commands": [{{"itemId": 90, "type": "Dialogue", "characterName": "Ines",
                                         "storyText": "Later."}}]}})",
                                    commands, R"({"itemId": 8, "type": "Location", "backgroundName": "steps"})"));
    std::vector<bool> covered;
    for (Command* command : story.firstNode()->object().GetComponentsInChildren<Command>())
        command->onCommandStart += [&covered](Command&) { covered.push_back(isCovered()); };

    Scenery::MainCamera().ShowFadeScreen(ColorPalette::BLUE);
    PlayNew(story);
    ASSERT_TRUE(RunUntil([&] { return covered.size() == GetParam().covered.size(); }, 30));
    RunSeconds(1);
    EXPECT_EQ(covered, GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, LoaderCover,
    testing::Values(Opening{"ALine", {LINE}, {false}},
                    Opening{"ALineAfterTheStageIsSet", {MUSIC, ENTER, FACT, LINE}, {true, true, true, false}},
                    Opening{"ADecision", {ASK}, {false}}, Opening{"ANameToEnter", {NAME}, {false}},
                    // A place keeps the screen covered until its camera is in position, and uncovers it its own way.
                    Opening{"APlaceFirst", {MUSIC, PLACE, LINE}, {true, true, false}}),
    [](const testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Velmora

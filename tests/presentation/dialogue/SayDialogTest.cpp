/*
 * Speaks lines through the dialogue box and checks the bubble's shape, its fade, the taps that end
 * a line, the player's names and the fit of long texts. Most tests use Say to start a line and
 * AwaitTyping to wait for its letters, then read the bubble or the writer. The last one works on a
 * bare TextLayout without a scene.
 */
#include "presentation/dialogue/SayDialog.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "player/Player.h"
#include "presentation/stage/Character.h"
#include "tests/support/DialogueTest.h"

namespace Velmora {
namespace {

using Type = SpeechBubble::Type;
using SayDialogTest = DialogueTest;

TEST_F(SayDialogTest, TheBubblePointsAtTheSpeaker)
{
    // The extra 0.6 seconds let the bubble and the characters come to rest before the picture is
    // taken.
    const auto expectBubble = [&](const std::shared_ptr<CharacterData>& speaker, std::string text, Type type) {
        Say(std::move(text), speaker, speaker->name);
        AwaitTyping();
        RunSeconds(0.6f);
        EXPECT_EQ(bubble().type(), type);
        Shot(fmt::format("bubble-{}", static_cast<int>(type)));
    };
    // Ines is not on stage yet, so her bubble points off screen to the left. Tomas is placed off
    // screen on the other side first.
    expectBubble(m_Ines, "Hello?", Type::NPC_OS_Left);
    m_Stage.PlaceCharacterToOffscreenPosition("Tomas", true);
    expectBubble(m_Tomas, "Over here, by the {h}lanterns{/h}!", Type::NPC_OS_Right);
    m_Stage.Show("Ines", true, nullptr);
    expectBubble(m_Ines, "You came back. I told them all that you {b}would{/b}, you know.", Type::NPC);
    m_Stage.Show("Tomas", true, nullptr);
    // With two characters on stage the bubble has to take a side; alone, Ines had the plain NPC
    // one.
    expectBubble(m_Ines, "This is Tomas.", Type::NPC_Left);
    expectBubble(m_Tomas, "I keep the tide tables. Someone has to, after all.", Type::NPC_Right);
    EXPECT_TRUE(m_Stage.GetCharacterInstance("Tomas")->isInForeground());
    EXPECT_FALSE(m_Stage.GetCharacterInstance("Ines")->isInForeground());
    expectBubble(m_Player, "I only came for the keys.", Type::Player);
    // The player has no figure here to bring forward, yet a player's line still sends the last
    // speaker back.
    EXPECT_FALSE(m_Stage.GetCharacterInstance("Tomas")->isInForeground());
    EXPECT_EQ(m_LinesDone, 5); // each was completed by its successor, and none completed that

    // The last argument makes this a thought, for which the bubble is culled.
    Say("Ten years, and the steps still smell of salt and oranges.", m_Player, "You", true);
    AwaitTyping();
    EXPECT_TRUE(bubble().culled);
    Shot("thought");
}

TEST_F(SayDialogTest, EachEntranceIsOpaqueInItsOwnTime)
{
    // The clock starts right after Say, so the result is the length of the fade without the
    // typing.
    const auto opaqueAfter = [&](const std::shared_ptr<CharacterData>& speaker) {
        Say("Hm.", speaker, speaker->name);
        const double start = Time::time();
        EXPECT_TRUE(RunUntil([] { return bubble().canvasGroup()->alpha >= 1; }));
        Shot(fmt::format("opaque-{}", speaker->name));
        return Time::time() - start;
    };
    EXPECT_NEAR(opaqueAfter(m_Player), 0.5, 0.04); // as it ends its growth
    EXPECT_NEAR(opaqueAfter(m_Ines), 0.34, 0.04);
}

// The player's bubble fades in at the pace of its growth, so it is still half clear a quarter second in.
TEST_F(SayDialogTest, ThePlayersBubbleFadesInAsItGrows)
{
    Say("Hm.", m_Player, "You");
    const double start = Time::time();
    ASSERT_TRUE(RunUntil([&] { return Time::time() - start >= 0.25; }));
    EXPECT_NEAR(bubble().canvasGroup()->alpha, 0.5, 0.05);
}

TEST_F(SayDialogTest, OnlyATapOnTheSceneEndsALine)
{
    const auto stroke = [&](Vec2 from, Vec2 to) {
        Touch(TouchPhase::Began, from);
        Touch(TouchPhase::Ended, to);
    };
    Say("Well?", m_Ines, "");
    AwaitTyping();
    // The first stroke travels 40 sideways and the second does not move but lies at height 900,
    // off the scene. Neither ends the line.
    stroke({100, 400}, {140, 400});
    stroke({100, 900}, {100, 900});
    EXPECT_EQ(m_LinesDone, 0);

    // Moves 10 sideways and 200 in height and still counts as a tap, so a long vertical movement
    // does not rule one out.
    stroke({100, 400}, {110, 200});
    EXPECT_EQ(m_LinesDone, 1);
    EXPECT_FALSE(bubble().object().activeSelf());
}

TEST_F(SayDialogTest, ThePlayersNamesAreShownAsTyped)
{
    // The names hold what would otherwise be a writer tag, a rich text tag and a placeholder.
    // InsertNames has to make them plain, or {x} would end the line at its first character, while
    // the {b} of the script itself must keep working.
    Player::Instance().SetName("{x}<b>É猫", "{catName}");
    Say(SayDialog::InsertNames("{b}{firstName}{/b} {lastName}!"), m_Ines, "");
    AwaitTyping();
    EXPECT_EQ(RichText::Strip(writer().text()), "{x}<b>É猫 {catName}!");
}

// The parameter is the window size, which the base fixture needs at construction.
class DialogueFitTest : public DialogueTest, public testing::WithParamInterface<glm::ivec2> {
protected:
    DialogueFitTest() : DialogueTest(GetParam().x, GetParam().y) {}
};

TEST_P(DialogueFitTest, TheLongestTextsFitBelowTheFaces)
{
    // Appends whole strings, because these characters take several bytes in UTF-8 and a repeated
    // char could not hold them.
    const auto repeat = [](std::string_view character, int count) {
        std::string text;
        while (count-- > 0)
            text += character;
        return text;
    };
    m_Stage.Show("Ines", true, nullptr);
    m_Stage.Show("Tomas", true, nullptr);
    Say(repeat("灯", 60), m_Ines, repeat("猫", 13));
    AwaitTyping();
    const Ref<MenuDialog> menu = MenuDialog::GetMenuDialog();
    menu->object().SetActive(true);
    for (const std::string& answer :
         {repeat("海", 30), repeat("W", 30), std::string("Je ne suis jamais partie, moi."), std::string("No.")})
        menu->AddOption(answer, nullptr, 0, nullptr, 1);
    RunSeconds(0.6f);
    Shot(fmt::format("fit-{}x{}", GetParam().x, GetParam().y));

    // Screen heights count from the bottom, so this is the lower 49 percent, up to about 470 of
    // 960. An area equal to its own intersection with it lies wholly inside.
    const Rect lowerHalf{{0, 0}, Screen::size() * Vec2(1, 0.49f)};
    for (const SceneObject* root : {&bubble().object(), &menu->object()}) {
        for (const Text* text : root->GetComponentsInChildren<Text>()) {
            const Rect area = text->rectTransform().screenRect();
            EXPECT_FALSE(text->layout().isClipped()) << text->text();
            EXPECT_EQ(area.Intersection(lowerHalf), area) << text->text();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogueFitTest,
                         testing::Values(glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(720, 960)),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

// A name that the player typed moves whole to the next line rather than break at its hyphen or between its words.
TEST(SayDialogNames, ATypedNameIsNeverSplitOverTwoLines)
{
    Player::Instance().SetName("Marie-Claire", "Le Goff");
    // The texts join the two names with a no-break space.
    const std::string line = SayDialog::InsertNames("Bonjour {firstName}\u00A0{lastName}.");
    // The glyph index counts characters of the text without its tags, so the line is stripped and
    // decoded before a letter is looked up.
    const std::u32string plain = Utf8::Decode(RichText::Strip(line));
    const auto lineOf = [&](const TextLayout& layout, char32_t letter) {
        const int index = static_cast<int>(plain.find(letter));
        const auto glyph =
            std::ranges::find_if(layout.glyphs(), [&](const GlyphQuad& quad) { return quad.index == index; });
        // A letter without a glyph gives -1, which fails the comparison instead of reading past
        // the end.
        return glyph == layout.glyphs().end() ? -1 : glyph->line;
    };
    // Wide enough for the text before each break that the plain words would allow, and for the whole name.
    for (std::string_view before : {"Bonjour Marie-", "Bonjour Marie-Claire Le "}) {
        SCOPED_TRACE(before);
        // In the first round the line has room for "Bonjour Marie-", so a layout that broke at the
        // hyphen would leave that part above. The second measure makes sure that the whole name
        // fits on a line of its own.
        const float width =
            std::max(TextLayout::Measure(before, {}).x, TextLayout::Measure("Marie-Claire Le Goff.", {}).x) + 1;
        TextLayout layout;
        layout.SetText(line, {});
        layout.SetBox({{0, 0}, {width, 1000}});
        EXPECT_EQ(layout.lineCount(), 2);
        // Lines count from 0, so both the first name and the last are on the second line.
        EXPECT_EQ(lineOf(layout, U'M'), 1);
        EXPECT_EQ(lineOf(layout, U'G'), 1);
    }
}

} // namespace
} // namespace Velmora

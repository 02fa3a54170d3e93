/*
 * Types lines into a text component and checks what is legible, when the writer waits for input
 * and when it reports completion. Write starts a line that adds to m_Completions when it ends, and
 * Tap stands in for the player's touch. Timing is read from the engine clock.
 */
#include "presentation/dialogue/Writer.h"

#include "engine/core/Time.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

class WriterTest : public EngineTest {
protected:
    WriterTest() { RunFrames(2); }

    void Write(std::string_view line)
    {
        m_Writer.Write(line, true, true, [this] { ++m_Completions; });
    }
    std::string Legible() const { return RichText::Legible(m_Text.text(), Color32(Color::WHITE)); }

    void Tap()
    {
        m_Writer.OnNextLineEvent();
        RunFrames(2);
    }

    Text& m_Text = Spawn<Text>();
    Writer& m_Writer = m_Text.object().AddComponent<Writer>();
    int m_Completions = 0;
};

TEST_F(WriterTest, TypesWholeCharactersOverTheLaidOutLine)
{
    Write("É猫 says {b}hello{/b} to you");
    EXPECT_THAT(Legible(), testing::AnyOf("É猫", "É猫 "));
    // The whole line is in the text from the start, with the rest hidden, so words do not jump to
    // another row while typing.
    EXPECT_EQ(RichText::Strip(m_Text.text()), "É猫 says hello to you");

    RunSeconds(0.4f);
    EXPECT_EQ(m_Text.text(), "É猫 says <b>hello</b> to you");
    EXPECT_TRUE(m_Writer.isWaitingForInput());
}

TEST_F(WriterTest, TagsAndPunctuationSetThePace)
{
    // Speed 0 types without delay, which leaves the pauses: 0.25 seconds after a full stop or
    // comma, but none at the end of the line. With {wp=1} the first comma takes 1 second and the
    // one after {/wp} 0.25, together 1.25. At speed 10 the first of ten digits is immediate and
    // nine gaps of 0.1 follow. A wait that is no number counts as 1 second.
    const std::pair<const char*, double> cases[] = {
        {"{s=0}At once.", 0}, {"{s=0}One. Two.", 0.25}, {"{s=0}{wp=1}One, two{/wp}, three", 1.25},
        {"{w=0.5}", 0.5},     {"{w=soon}", 1},          {"{s=10}0123456789", 0.9},
    };
    for (const auto& [line, seconds] : cases) {
        const double start = Time::time();
        Write(line);
        ASSERT_TRUE(RunUntil([&] { return m_Writer.isWaitingForInput(); }));
        EXPECT_NEAR(Time::time() - start, seconds, 0.1) << line;
        Tap();
    }
}

TEST_F(WriterTest, OneTapShowsTheRestAndTheNextGoesOn)
{
    Write("A long line, {w=9}in two parts.{wc} The second.{x} Never.");
    // This tap also skips the 9 second wait, but stops at {wc}, which needs a tap of its own.
    Tap();
    EXPECT_EQ(Legible(), "A long line, in two parts.");
    EXPECT_EQ(m_Completions, 0);

    // Clears the first part and types the second. {x} then completes the line, so "Never." is not
    // shown.
    Tap();
    RunSeconds(1);
    EXPECT_EQ(m_Text.text(), "The second.");
    EXPECT_EQ(m_Completions, 1);
}

TEST_F(WriterTest, ANewTextReplacesAllOfTheOldOne)
{
    // One line is replaced while it is being typed and the other while it waits at {wi}. In both
    // cases nothing of the old line may follow.
    for (const char* line : {"{s=10}Still being typed", "Wait{wi} and the old rest"}) {
        Write(line);
        RunSeconds(0.3f);
        m_Writer.OverwriteText("Tout {i}autre{/i}{w}");
        RunSeconds(0.3f);
        EXPECT_TRUE(m_Writer.isWaitingForInput());

        Tap();
        EXPECT_EQ(m_Text.text(), "Tout <i>autre</i>");
        EXPECT_FALSE(m_Writer.isTextDisplayed());
    }
    // One completion for each line, so the replacement neither lost the callback nor ran it twice.
    EXPECT_EQ(m_Completions, 2);
}

TEST_F(WriterTest, CanRevealWholeWords)
{
    m_Writer.writeWholeWords = true;
    Write("Harbour lights");
    // The word comes with the space behind it in one step.
    EXPECT_EQ(Legible(), "Harbour ");
    RunFrames(8);
    EXPECT_EQ(Legible(), "Harbour lights");
}

} // namespace
} // namespace Velmora

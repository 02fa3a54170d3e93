/*
 * Feeds lines to Tokenize and compares the resulting tokens, then checks that unknown tags leave a
 * warning in the log and no token.
 */
#include "presentation/dialogue/TextTagParser.h"

#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using namespace TextTagParser;
using enum TokenType;
using TextTagParserTest = EngineTest;

TEST_F(TextTagParserTest, CutsALineIntoWordsAndTags)
{
    // Values lose their outer spaces and are cut at the first equals sign, so a=b stays whole.
    // Blanks right after {c} or {wc} vanish, but not once another tag stands between. Empty braces
    // disappear, while an unclosed brace or one with a line break stays as words.
    const std::pair<std::string, std::vector<Token>> cases[] = {
        {"", {}},
        {"A {b}word{/b}.", {{Words, "A "}, {BoldStart}, {Words, "word"}, {BoldEnd}, {Words, "."}}},
        {"{w= 0.5 }{wp}{wi}{s=2}", {{Wait, "0.5"}, {WaitOnPunctuationStart}, {WaitForInputNoClear}, {SpeedStart, "2"}}},
        {"{audio=a=b}{audioloop=Rain}{vpunch}", {{Audio, "a=b"}, {AudioLoop, "Rain"}, {VerticalPunch}}},
        {"{c} \tone{wc} two", {{Clear}, {Words, "one"}, {WaitForInputAndClear}, {Words, "two"}}},
        {"{c}{i} kept", {{Clear}, {ItalicStart}, {Words, " kept"}}},
        {"a{}b{", {{Words, "a"}, {Words, "b{"}}},
        {"{b\n}{x}", {{Words, "{b\n}"}, {Exit}}},
    };
    for (const auto& [line, tokens] : cases)
        EXPECT_EQ(Tokenize(line), tokens) << line;
    EXPECT_THAT(TakeLog(Log::Level::Warning), testing::IsEmpty());
}

TEST_F(TextTagParserTest, DropsUnknownTagsWithAWarning)
{
    // Tag names are case sensitive and allow no space before the equals sign.
    EXPECT_THAT(Tokenize("{B}{w = 1}{shake=1}"), testing::IsEmpty());
    EXPECT_THAT(TakeLog(Log::Level::Warning),
                testing::ElementsAre("Invalid text tag B", "Invalid text tag w = 1", "Invalid text tag shake=1"));
}

} // namespace
} // namespace Velmora

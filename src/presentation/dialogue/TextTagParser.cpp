#include "presentation/dialogue/TextTagParser.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Velmora::TextTagParser {
namespace {

using enum TokenType;

struct Rule {
    std::string_view text;
    TokenType type;
};

constexpr Rule WHOLE_TAGS[] = {
    {"b", BoldStart},
    {"/b", BoldEnd},
    {"i", ItalicStart},
    {"/i", ItalicEnd},
    {"h", HighlightStart},
    {"/h", HighlightEnd},
    {"/a", LinkEnd},
    {"/color", ColorEnd},
    {"wi", WaitForInputNoClear},
    {"wc", WaitForInputAndClear},
    {"wp", WaitOnPunctuationStart},
    {"/wp", WaitOnPunctuationEnd},
    {"w", Wait},
    {"c", Clear},
    {"s", SpeedStart},
    {"/s", SpeedEnd},
    {"x", Exit},
};

constexpr Rule TAG_BEGINNINGS[] = {
    {"color=", ColorStart},
    {"a=", LinkStart},
    {"wp=", WaitOnPunctuationStart},
    {"w=", Wait},
    {"s=", SpeedStart},
    {"m=", Message},
    {"vpunch", VerticalPunch},
    {"hpunch", HorizontalPunch},
    {"punch", Punch},
    {"flash", Flash},
    {"audio=", Audio},
    {"audioloop=", AudioLoop},
    {"audiopause=", AudioPause},
    {"audiostop=", AudioStop},
};

void TrimAfterClears(std::vector<Token>& tokens)
{
    for (size_t i = 1; i < tokens.size(); ++i) {
        if (tokens[i].type == Words && tokens[i - 1].clearsText())
            tokens[i].param.erase(0, tokens[i].param.find_first_not_of(" \t\r\n"));
    }
}

} // namespace

TokenType TypeOf(std::string_view tag)
{
    for (const Rule& rule : WHOLE_TAGS) {
        if (tag == rule.text)
            return rule.type;
    }
    for (const Rule& rule : TAG_BEGINNINGS) {
        if (tag.starts_with(rule.text))
            return rule.type;
    }
    return Invalid;
}

std::vector<Token> Tokenize(std::string_view storyText)
{
    std::vector<Token> tokens;
    size_t wordsStart = 0;
    for (size_t open = storyText.find('{'); open != storyText.npos;) {
        const size_t close = storyText.find_first_of("}\n", open);
        if (close != storyText.npos && storyText[close] == '}') {
            if (open > wordsStart)
                AddWordsToken(tokens, storyText.substr(wordsStart, open - wordsStart));
            AddTagToken(tokens, storyText.substr(open, close + 1 - open));
            wordsStart = close + 1;
        }
        open = storyText.find('{', close);
    }
    if (wordsStart < storyText.size())
        AddWordsToken(tokens, storyText.substr(wordsStart));

    TrimAfterClears(tokens);
    return tokens;
}

void AddWordsToken(std::vector<Token>& tokens, std::string_view words)
{
    tokens.push_back({Words, std::string(words)});
}

void AddTagToken(std::vector<Token>& tokens, std::string_view tagText)
{
    if (tagText.size() < 3 || !tagText.starts_with('{') || !tagText.ends_with('}'))
        return;

    const std::string_view tag = tagText.substr(1, tagText.size() - 2);
    if (const TokenType type = TypeOf(tag); type != Invalid)
        tokens.push_back({type, std::string(Strings::Trim(ExtractParameter(tag)))});
    else
        Log::Warning("Invalid text tag {}", tag);
}

std::string_view ExtractParameter(std::string_view tag)
{
    const size_t equals = tag.find('=');
    return equals == tag.npos ? std::string_view() : tag.substr(equals + 1);
}

std::string GetTagHelp()
{
    return "\t{b} Bold Text {/b}\n"
           "\t{i} Italic Text {/i}\n"
           "\t{color=red} Color Text (color){/color}\n"
           "\n"
           "\t{s}, {s=60} Writing speed (chars per sec){/s}\n"
           "\t{w}, {w=0.5} Wait (seconds)\n"
           "\t{wi} Wait for input\n"
           "\t{wc} Wait for input and clear\n"
           "\t{wp}, {wp=0.5} Wait on punctuation (seconds){/wp}\n"
           "\t{c} Clear\n"
           "\t{x} Exit, advance to the next command without waiting for input\n"
           "\n"
           "\t{vpunch=0.5} Vertically punch screen (intensity)\n"
           "\t{hpunch=0.5} Horizontally punch screen (intensity)\n"
           "\t{shake=1} Shake screen (intensity)\n"
           "\t{flash=0.5} Flash screen (duration)\n"
           "\n"
           "\t{audio=AudioObjectName} Play Audio Once\n"
           "\t{audioloop=AudioObjectName} Play Audio Loop\n"
           "\t{audiopause=AudioObjectName} Pause Audio\n"
           "\t{audiostop=AudioObjectName} Stop Audio\n";
}

} // namespace Velmora::TextTagParser

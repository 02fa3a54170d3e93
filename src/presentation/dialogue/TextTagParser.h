#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Cuts a line of the story into runs of words and the instructions written between them in braces.
namespace Velmora::TextTagParser {

enum class TokenType : int32_t {
    Invalid,
    Words,
    BoldStart,
    BoldEnd,
    ItalicStart,
    ItalicEnd,
    LinkStart,
    LinkEnd,
    ColorStart,
    ColorEnd,
    HighlightStart,
    HighlightEnd,
    Wait,
    WaitForInputNoClear,
    WaitForInputAndClear,
    WaitOnPunctuationStart,
    WaitOnPunctuationEnd,
    Clear,
    SpeedStart,
    SpeedEnd,
    Exit,
    Message,
    VerticalPunch,
    HorizontalPunch,
    Punch,
    Flash,
    Audio,
    AudioLoop,
    AudioPause,
    AudioStop,
};

struct Token {
    TokenType type = TokenType::Invalid;
    std::string param{}; // the words, or what follows a tag's "="

    bool clearsText() const { return type == TokenType::Clear || type == TokenType::WaitForInputAndClear; }
    bool operator==(const Token&) const = default;
};

// What a tag, without its braces, does; Invalid for one that the parser does not know.
TokenType TypeOf(std::string_view tag);

// An unknown tag is left out, with a warning. A brace that is not closed on its line is text.
std::vector<Token> Tokenize(std::string_view storyText);

void AddWordsToken(std::vector<Token>& tokens, std::string_view words);
void AddTagToken(std::vector<Token>& tokens, std::string_view tagText); // with its braces
std::string_view ExtractParameter(std::string_view tag);

std::string GetTagHelp();

} // namespace Velmora::TextTagParser

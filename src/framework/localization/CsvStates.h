#pragma once

#include <string>
#include <vector>

namespace Velmora {

// What CsvParser::Parse has read so far.
class ParserContext {
public:
    void AddChar(char character) { m_CurrentValue += character; }
    void AddValue();
    void AddLine();
    std::vector<std::vector<std::string>> GetAllLines();

private:
    std::string m_CurrentValue;
    std::vector<std::string> m_CurrentLine;
    std::vector<std::vector<std::string>> m_Lines;
};

// A state of that reader. Each event returns the next one. The base behaves as within a plain value.
class ParserState {
public:
    static const ParserState& LINE_START;
    static const ParserState& VALUE_START;
    static const ParserState& VALUE;
    static const ParserState& QUOTED_VALUE;
    static const ParserState& QUOTE;

    virtual const ParserState& AnyChar(char character, ParserContext& context) const;
    virtual const ParserState& Comma(ParserContext& context) const;
    virtual const ParserState& Quote(ParserContext& context) const = 0;
    virtual const ParserState& EndOfLine(ParserContext& context) const;

protected:
    ~ParserState() = default;
};

} // namespace Velmora

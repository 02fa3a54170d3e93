#include "framework/localization/CsvStates.h"

#include "framework/localization/CsvParser.h"

#include <utility>

namespace Velmora {
namespace {

struct LineStartState : ParserState {
    const ParserState& Quote(ParserContext&) const override { return QUOTED_VALUE; }

    const ParserState& EndOfLine(ParserContext& context) const override
    {
        context.AddLine();
        return LINE_START;
    }
};

struct ValueStartState final : LineStartState {
    const ParserState& EndOfLine(ParserContext& context) const override { return VALUE.EndOfLine(context); }
};

struct ValueState final : ParserState {
    const ParserState& Quote(ParserContext& context) const override
    {
        return AnyChar(CsvParser::QuoteCharacter, context);
    }
};

struct QuotedValueState final : ParserState {
    const ParserState& AnyChar(char character, ParserContext& context) const override
    {
        context.AddChar(character);
        return QUOTED_VALUE;
    }

    const ParserState& Comma(ParserContext& context) const override
    {
        return AnyChar(CsvParser::CommaCharacter, context);
    }

    const ParserState& Quote(ParserContext&) const override { return QUOTE; }

    const ParserState& EndOfLine(ParserContext& context) const override
    {
        context.AddChar('\r');
        return AnyChar('\n', context);
    }
};

// After a quote within a quoted value: it was the closing one, or the first of a pair.
struct QuoteState final : ParserState {
    const ParserState& AnyChar(char character, ParserContext& context) const override
    {
        return QUOTED_VALUE.AnyChar(character, context);
    }

    const ParserState& Quote(ParserContext& context) const override
    {
        return AnyChar(CsvParser::QuoteCharacter, context);
    }
};

} // namespace

const ParserState& ParserState::LINE_START = LineStartState();
const ParserState& ParserState::VALUE_START = ValueStartState();
const ParserState& ParserState::VALUE = ValueState();
const ParserState& ParserState::QUOTED_VALUE = QuotedValueState();
const ParserState& ParserState::QUOTE = QuoteState();

const ParserState& ParserState::AnyChar(char character, ParserContext& context) const
{
    context.AddChar(character);
    return VALUE;
}

const ParserState& ParserState::Comma(ParserContext& context) const
{
    context.AddValue();
    return VALUE_START;
}

const ParserState& ParserState::EndOfLine(ParserContext& context) const
{
    context.AddValue();
    context.AddLine();
    return LINE_START;
}

void ParserContext::AddValue()
{
    m_CurrentLine.push_back(std::exchange(m_CurrentValue, {}));
}

void ParserContext::AddLine()
{
    m_Lines.push_back(std::exchange(m_CurrentLine, {}));
}

std::vector<std::vector<std::string>> ParserContext::GetAllLines()
{
    if (!m_CurrentValue.empty())
        AddValue();
    if (!m_CurrentLine.empty())
        AddLine();
    return m_Lines;
}

} // namespace Velmora

#include "framework/localization/CsvParser.h"

#include "engine/core/Strings.h"
#include "framework/localization/CsvStates.h"

namespace Velmora {
namespace {

bool Skip(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

LocalizedTexts::LocalizedTexts(std::string_view table, std::string_view language, size_t capacity) : m_Rest(table)
{
    m_Field.reserve(capacity);
    bool found = false;
    for (bool rowEnded = false; !rowEnded;) {
        rowEnded = ReadField();
        found = found || m_Field == language;
        m_Column += found ? 0 : 1;
    }
    if (m_Column == 0) // the ids' own column
        m_Rest = {};
}

std::optional<LocalizedTexts::Entry> LocalizedTexts::Next()
{
    while (!m_Rest.empty() || m_NextField > 0) {
        const size_t field = m_NextField;
        m_NextField = ReadField() ? 0 : field + 1;
        if (field == 0)
            m_Id = m_Field;
        else if (field == m_Column)
            return Entry(m_Id, m_Field);
    }
    return std::nullopt;
}

bool LocalizedTexts::ReadField()
{
    m_Field.clear();
    while (!m_Rest.empty() && !Skip(m_Rest, "\n") && !Skip(m_Rest, "\r\n")) {
        if (Skip(m_Rest, "\\n")) {
            m_Field += '\n';
            continue;
        }
        const char byte = m_Rest.front();
        m_Rest.remove_prefix(1);
        if (byte == CsvParser::SEPARATOR)
            return false;
        m_Field += byte;
    }
    return true;
}

void CsvParser::ParseLocalizationCSV(std::string_view csvData, std::string_view language, TextMap& map, bool clear,
                                     size_t capacity)
{
    if (clear)
        map.clear();
    for (const auto& [id, text] : ParseLocalizationCSV(csvData, language, capacity))
        map[id] = text;
}

LocalizedTexts CsvParser::ParseLocalizationCSV(std::string_view csvData, std::string_view language, size_t capacity)
{
    return {csvData, language, capacity};
}

std::vector<CsvParser::Row> CsvParser::Parse(std::string_view csvData)
{
    ParserContext context;
    const ParserState* state = &ParserState::LINE_START;
    for (const std::string& line : Strings::Split(Strings::Replace(csvData, "\r\n", "\n"), '\n')) {
        if (line.empty())
            continue;
        for (const char byte : line)
            state = byte == SEPARATOR ? &state->Comma(context) : &state->AnyChar(byte, context);
        state = &state->EndOfLine(context);
    }
    return context.GetAllLines();
}

std::string CSVSupport::Escape(std::string_view text)
{
    return Strings::Replace(text, "\n", "\\n");
}

std::string CSVSupport::Unescape(std::string_view field)
{
    return Strings::Replace(field, "\\n", "\n");
}

} // namespace Velmora

#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Velmora {

// The (id, text) pairs of one language of a table, in file order, read as they are asked for.
// The table's text must outlive it.
class LocalizedTexts {
public:
    using Entry = std::pair<std::string, std::string>;

    struct Iterator {
        LocalizedTexts* source;
        std::optional<Entry> entry;

        const Entry& operator*() const { return *entry; }
        void operator++() { entry = source->Next(); }
        bool operator==(std::default_sentinel_t) const { return !entry; }
    };

    LocalizedTexts(std::string_view table, std::string_view language, size_t capacity);

    std::optional<Entry> Next();

    Iterator begin() { return {this, Next()}; }
    std::default_sentinel_t end() const { return {}; }

private:
    // Reads into m_Field; true if that was the last field of its row.
    bool ReadField();

    std::string_view m_Rest;
    std::string m_Field;
    std::string m_Id;
    size_t m_Column = 0;
    size_t m_NextField = 0;
};

// Reads text tables: rows end at LF or CR LF, fields are separated by "|", and nothing is quoted. The first row names
// the languages; the first field of every other row is an id. A backslash and "n" stand for a line break.
class CsvParser {
public:
    using TextMap = std::unordered_map<std::string, std::string>;
    using Row = std::vector<std::string>;

    static constexpr char CommaCharacter = ',';
    static constexpr char QuoteCharacter = '"';
    static constexpr char SEPARATOR = '|';
    static constexpr size_t FIELD_CAPACITY = 300;

    static void ParseLocalizationCSV(std::string_view csvData, std::string_view language, TextMap& map, bool clear,
                                     size_t capacity = FIELD_CAPACITY);
    static LocalizedTexts ParseLocalizationCSV(std::string_view csvData, std::string_view language,
                                               size_t capacity = FIELD_CAPACITY);

    // Every row that is not empty, with its fields as they are written.
    static std::vector<Row> Parse(std::string_view csvData);
};

namespace CSVSupport {

inline constexpr std::string_view QUOTE = "\"";
inline constexpr std::string_view ESCAPED_QUOTE = "\"\"";

std::string Escape(std::string_view text);
std::string Unescape(std::string_view field);

} // namespace CSVSupport
} // namespace Velmora

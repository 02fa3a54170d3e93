#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

class Packer;

// Tables of texts, as authors write them and as the game reads them.
namespace TextTable {

inline constexpr std::string_view HEADER = "Key|en|fr|es|zh-Hans";
inline constexpr std::array LANGUAGES = {"en", "fr", "es", "zh-Hans"};
inline constexpr char SEPARATOR = '|';

struct Row {
    int lineNumber = 0;
    std::vector<std::string> fields; // as many as the header has; the first is never empty
};

// The rows below the header, which must be the given one. A faulty row is reported and left out; a file that is not
// UTF-8 is reported once, and gives none.
std::optional<std::vector<Row>> Read(Packer& packer, const std::filesystem::path& file,
                                     std::string_view header = HEADER);

// A finished table with its name tags spelt as the game reads them.
std::string Repaired(std::string_view table);

// The languages whose text the game would take apart into another number of pieces than the English one, for a row
// of texts in the order of LANGUAGES. The first is the English one.
std::vector<std::string> SeparatorMismatches(const std::vector<std::string>& texts);
// Tells the author of the row of `subject` which texts those are, and what the English one holds.
std::string MismatchMessage(std::string_view subject, const std::vector<std::string>& texts,
                            const std::vector<std::string>& languages);

// Why a French text breaks its typography, which wants a no-break space before ! ? : and inside « »; empty if it does
// not. Tags and markup are passed over, and a colon between numbers, as in a time, is not punctuation.
std::string FrenchSpacingFault(std::string_view text);

} // namespace TextTable

} // namespace Velmora

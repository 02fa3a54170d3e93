#pragma once

#include <array>
#include <filesystem>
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

// The rows below the header, which must be the given one. A faulty row is reported and left out.
std::vector<Row> Read(Packer& packer, const std::filesystem::path& file, std::string_view header = HEADER);

// A finished table with its name tags repaired. Texts whose ";" differ from the English ones are warned of.
std::string Validated(Packer& packer, const std::filesystem::path& source, std::string_view table);

// Why a French text breaks its typography, which wants a no-break space before ! ? : and inside « »; empty if it does
// not. Tags and markup are passed over, and a colon between numbers, as in a time, is not punctuation.
std::string FrenchSpacingFault(std::string_view text);

} // namespace TextTable

} // namespace Velmora

#pragma once

#include "engine/device/Files.h"
#include "framework/utils/UnicodeCharacters.h"

#include <array>
#include <vector>

// For those who write the texts; the game calls none of it.
namespace Velmora::LocalizationUtils {

// Between the answers of one choice text, whichever the translator typed.
inline constexpr std::array CHOICE_SEPARATORS{U';', UnicodeCharacters::FULLWIDTH_SEMICOLON};

// The commands of the translators' database tool, which is installed apart. Each waits for it, and logs its failure.
void CreateEpisodeCSVFromQuillon(const std::vector<std::string>& episodeNames = {});
void UpdateEpisodeQuillonFromCSV(const std::vector<std::string>& episodeNames = {});
void CreateGeneralCSVFromQuillon();
void CreateDlcCSVFromQuillon();
void DownloadSideEpisodesMeta(const std::string& path);
void ExecuteQuillonApp(std::vector<std::string> arguments);

struct CheckedTable {
    std::string text;                    // with {firstname}, {lastname} and {catname} spelt as the game reads them
    std::vector<std::string> mismatches; // one for each text with other alternatives than the first language's
};

CheckedTable ValidateLocalization(std::string_view table, std::string_view name);
// The same for a file, which is replaced if it needed repair. The outcome goes to the log.
void ValidateLocalization(const Path& file);

} // namespace Velmora::LocalizationUtils

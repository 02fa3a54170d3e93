// Text tables: the .csv files of a folder are joined into one table.

#include "engine/core/Strings.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"

#include <array>
#include <fmt/core.h>
#include <sstream>

namespace Velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view HEADER = "Key|en|fr|es|zh-Hans";
constexpr std::array LANGUAGES = {"en", "fr", "es", "zh-Hans"};
constexpr char SEPARATOR = '|';

// Joins tables. One joiner sees all of them, because the game merges them into one set of keys.
class TableJoiner {
public:
    explicit TableJoiner(Packer& packer) : m_Packer(packer) {}

    std::string Join(std::string_view folder)
    {
        std::string table = fmt::format("{}\n", HEADER);
        for (const fs::path& file : m_Packer.Sources(folder, ".csv"))
            table += RowsOf(file);
        return table;
    }

private:
    std::string RowsOf(const fs::path& file)
    {
        std::istringstream lines(ReadSource(file));
        std::string rows;
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.ends_with('\r'))
                line.pop_back();
            if (++number == 1 && line != HEADER)
                m_Packer.Error(file, fmt::format("the first line must be {}", HEADER));
            else if (number > 1 && !line.empty())
                rows += CheckedRow(file, number, Strings::Split(line, SEPARATOR));
        }
        return rows;
    }

    // A missing translation gets the English text, so that the player never sees a gap.
    std::string CheckedRow(const fs::path& file, int number, std::vector<std::string> fields)
    {
        const std::string key = fields.front();
        if (key.empty() || fields.size() > 1 + LANGUAGES.size()) {
            m_Packer.Error(file, fmt::format("line {}: a row is {}", number, HEADER));
            return {};
        }
        if (const auto [first, isNew] = m_FileOfKey.emplace(key, file.filename()); !isNew)
            m_Packer.Error(file, fmt::format("line {}: the key {} is already in {}", number, key, first->second));
        m_Packer.Declare(TEXT_KEY, key, BundleId::Resources());

        fields.resize(1 + LANGUAGES.size());
        std::string row = key;
        for (size_t language = 0; language < LANGUAGES.size(); ++language) {
            const std::string& text = fields[1 + language];
            if (text.empty())
                m_Packer.Warning(file, fmt::format("line {}: {} has no {} text", number, key, LANGUAGES[language]));
            row += SEPARATOR + (text.empty() ? fields[1] : text);
        }
        return row + '\n';
    }

    Packer& m_Packer;
    std::map<std::string, std::string> m_FileOfKey;
};

void PackTexts(Packer& packer)
{
    TableJoiner joiner(packer);
    packer.AddText(BundleId::Resources(), "Localization", joiner.Join("text"));
    packer.AddText(BundleId::Downloaded("dlc_souvenirs"), "DLCLocalization.csv", joiner.Join("text/downloaded"));
    packer.AddFile("download/side_episodes_meta.csv", joiner.Join("text/side_episodes"));
}

const Step STEP(PackPhase::Basics, &PackTexts);

} // namespace

} // namespace Velmora

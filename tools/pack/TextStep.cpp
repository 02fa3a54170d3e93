// Text tables: the .csv files of a folder are joined into one table.

#include "engine/core/Strings.h"
#include "tools/pack/Packer.h"
#include "tools/pack/Step.h"
#include "tools/pack/TextTable.h"

#include <fmt/core.h>

namespace Velmora {

namespace fs = std::filesystem;

namespace {

using TextTable::LANGUAGES;

// Joins tables. One joiner sees all of them, because the game merges them into one set of keys.
class TableJoiner {
public:
    explicit TableJoiner(Packer& packer) : m_Packer(packer) {}

    // Each key is also declared as a thing of `kind`, if there is one, for the checks of later phases.
    std::string Join(std::string_view folder, std::string_view kind = {})
    {
        std::string table = fmt::format("{}\n", TextTable::HEADER);
        for (const fs::path& file : m_Packer.Sources(folder, ".csv")) {
            for (const TextTable::Row& row : TextTable::Read(m_Packer, file).value_or(std::vector<TextTable::Row>())) {
                table += CheckedRow(file, row.lineNumber, row.fields);
                if (!kind.empty())
                    m_Packer.Declare(kind, row.fields.front(), BundleId::Resources());
            }
        }
        return TextTable::Repaired(table);
    }

private:
    static std::string FaultOf(std::string_view text, std::string_view language)
    {
        return language == "fr" ? TextTable::FrenchSpacingFault(text) : "";
    }

    // A missing translation gets the English text, so that the player never sees a gap.
    std::string CheckedRow(const fs::path& file, int number, const std::vector<std::string>& fields)
    {
        const std::string& key = fields.front();
        if (const auto [first, isNew] = m_FileOfKey.emplace(key, file.filename()); !isNew)
            m_Packer.Error(file, fmt::format("line {}: the key {} is already in {}", number, key, first->second));
        m_Packer.Declare(TEXT_KEY, key, BundleId::Resources());

        std::string row = key;
        for (size_t language = 0; language < LANGUAGES.size(); ++language) {
            const std::string& text = fields[1 + language];
            if (text.empty())
                m_Packer.Warning(file, fmt::format("line {}: {} has no {} text", number, key, LANGUAGES[language]));
            else if (const std::string fault = FaultOf(text, LANGUAGES[language]); !fault.empty())
                m_Packer.Error(file,
                               fmt::format("line {}: the {} text of {} {}", number, LANGUAGES[language], key, fault));
            row += TextTable::SEPARATOR + (text.empty() ? fields[1] : text);
        }
        const std::vector<std::string> texts(fields.begin() + 1, fields.end());
        if (const std::vector<std::string> odd = TextTable::SeparatorMismatches(texts); !odd.empty())
            m_Packer.Warning(file, fmt::format("line {}: {}", number, TextTable::MismatchMessage(key, texts, odd)));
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
    packer.AddFile("download/side_episodes_meta.csv", joiner.Join("text/side_episodes", CATALOGUE_TEXT_KEY));
}

const Step STEP(PackPhase::Basics, &PackTexts);

} // namespace

} // namespace Velmora

#include "tools/pack/TextTable.h"

#include "engine/core/Strings.h"
#include "framework/localization/LocalizationUtils.h"
#include "tools/pack/Packer.h"

#include <fmt/core.h>

namespace Velmora {

std::vector<TextTable::Row> TextTable::Read(Packer& packer, const std::filesystem::path& file, std::string_view header)
{
    const std::vector<std::string> lines = Strings::Split(Strings::Replace(ReadSource(file), "\r\n", "\n"), '\n');
    if (lines.front() != header)
        packer.Error(file, fmt::format("the first line must be {}", header));

    const size_t columnCount = Strings::Split(header, SEPARATOR).size();
    std::vector<Row> rows;
    for (size_t index = 1; index < lines.size(); ++index) {
        if (lines[index].empty())
            continue;
        Row row{static_cast<int>(index) + 1, Strings::Split(lines[index], SEPARATOR)};
        if (row.fields.front().empty() || row.fields.size() > columnCount) {
            packer.Error(file, fmt::format("line {}: a row is {}", row.lineNumber, header));
            continue;
        }
        row.fields.resize(columnCount);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TextTable::Validated(Packer& packer, const std::filesystem::path& source, std::string_view table)
{
    LocalizationUtils::CheckedTable checked = LocalizationUtils::ValidateLocalization(table, "as packed");
    for (const std::string& mismatch : checked.mismatches)
        packer.Warning(source, mismatch);
    return std::move(checked.text);
}

} // namespace Velmora

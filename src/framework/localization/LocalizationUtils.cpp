#include "framework/localization/LocalizationUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/device/Folders.h"
#include "engine/device/Process.h"

#include <algorithm>
#include <array>

namespace Velmora::LocalizationUtils {
namespace {

constexpr const char* TOOL_FILE = "../../Tools/VlmrQuillon/bin/Release/VlmrQuillon.exe";
constexpr std::array NAME_TAGS{"{firstName}", "{lastName}", "{catName}"};

void RunOnEpisodes(std::string command, const std::vector<std::string>& episodeNames)
{
    std::vector<std::string> arguments{std::move(command), Folders::shipped() / "Game"};
    arguments.insert(arguments.end(), episodeNames.begin(), episodeNames.end());
    ExecuteQuillonApp(std::move(arguments));
}

ptrdiff_t SeparatorCount(std::string_view text)
{
    return std::ranges::count_if(
        Utf8::Decode(text), [](char32_t character) { return std::ranges::count(CHOICE_SEPARATORS, character) > 0; });
}

} // namespace

void CreateEpisodeCSVFromQuillon(const std::vector<std::string>& episodeNames)
{
    RunOnEpisodes("CreateCSV", episodeNames);
}

void UpdateEpisodeQuillonFromCSV(const std::vector<std::string>& episodeNames)
{
    RunOnEpisodes("UpdateQuillon", episodeNames);
}

void CreateGeneralCSVFromQuillon()
{
    ExecuteQuillonApp({"CreateCommon"});
}

void CreateDlcCSVFromQuillon()
{
    ExecuteQuillonApp({"CreateDLC"});
}

void DownloadSideEpisodesMeta(const std::string& path)
{
    ExecuteQuillonApp({"DownloadSideEpisodesMetaData", path});
}

void ExecuteQuillonApp(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), (Folders::shipped() / TOOL_FILE).lexically_normal());
    if (const Result<int> exitCode = Process::Run(arguments); !exitCode)
        Log::Error("{}", exitCode.error());
    else if (*exitCode != 0)
        Log::Error("{} ended with the code {}", arguments.front(), *exitCode);
}

CheckedTable ValidateLocalization(std::string_view table, std::string_view name)
{
    CheckedTable checked;
    std::vector<std::string> lines = Strings::Split(table, '\n');
    for (size_t index = 1; index < lines.size(); ++index) {
        const std::vector<std::string> fields = Strings::Split(lines[index], '|');
        if (fields.size() <= 2)
            continue;
        for (size_t column = 2; column < fields.size(); ++column) {
            if (SeparatorCount(fields[column]) != SeparatorCount(fields[1]))
                checked.mismatches.push_back(
                    fmt::format("Separator count mismatch at line: {} ({})\n{}", index + 1, name, fields[1]));
        }
        for (const char* tag : NAME_TAGS)
            lines[index] = Strings::Replace(lines[index], Strings::ToLowerAscii(tag), tag);
    }
    checked.text = Strings::Join(lines, "\n");
    return checked;
}

void ValidateLocalization(const Path& file)
{
    if (!Files::Exists(file))
        return Log::Error("The text table {} is missing.", file.string());
    const Result<std::string> table = Files::Read(file);
    if (!table)
        return Log::Error("{}", table.error());

    const CheckedTable checked = ValidateLocalization(*table, file.filename().string());
    for (const std::string& mismatch : checked.mismatches)
        Log::Error("{}", mismatch);
    if (checked.text != *table) {
        if (const Result<> written = Files::Write(file, checked.text); !written)
            return Log::Error("{}", written.error());
    }
    if (checked.mismatches.empty())
        Log::Info("Loc ok for: {}", file.string());
}

} // namespace Velmora::LocalizationUtils

#include "engine/device/TwinRecord.h"

#include "engine/core/Log.h"

#include <fmt/core.h>

#include <set>

namespace Velmora {
namespace {

using Sqlite::Found;

constexpr const char* JOURNAL_SUFFIX = "-journal";

std::string Format(std::string_view statement, std::string_view schema)
{
    return fmt::format(fmt::runtime(statement), schema);
}

// Anything but a file where a journal should be is no journal, and would stop every write.
void ClearJournalPlace(const Path& file)
{
    const Path journal = Path(file) += JOURNAL_SUFFIX;
    std::error_code unknown;
    const auto status = std::filesystem::symlink_status(journal, unknown);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return;
    Log::Warning("{} is not a journal, and was removed", journal.string());
    if (const Result<> deleted = Files::Delete(journal); !deleted)
        throw std::runtime_error(deleted.error());
}

void SetAsideWhole(const Path& file)
{
    Files::SetAside(file);
    // What cannot be renamed, a folder over an older one, cannot stay either: the record must be made there.
    if (const Result<> deleted = Files::Delete(file); !deleted)
        throw std::runtime_error(deleted.error());
    // A journal left beside it belongs to it, and would be played into the new file.
    if (const Result<> deleted = Files::Delete(Path(file) += JOURNAL_SUFFIX); !deleted)
        throw std::runtime_error(deleted.error());
}

bool HasTable(Sqlite::Connection& connection, std::string_view schema, std::string_view table)
{
    return connection.QueryInteger(
               Format("SELECT count(*) FROM {}.sqlite_master WHERE type = 'table' AND name = ?", schema), {table})
           > 0;
}

bool HasChecksum(Sqlite::Connection& connection, std::string_view schema, std::string_view table)
{
    return connection.QueryInteger("SELECT count(*) FROM pragma_table_info(?, ?) WHERE name = 'checksum'",
                                   {table, schema})
           > 0;
}

// A table of an earlier version without checksums takes its rows at their word.
// Returns whether the table was changed.
bool AddChecksums(Sqlite::Connection& connection, std::string_view schema, const TwinRecord::Table& table)
{
    if (!HasTable(connection, schema, table.name) || HasChecksum(connection, schema, table.name))
        return false;
    connection.Execute(fmt::format("ALTER TABLE {}.{} ADD COLUMN checksum INTEGER", schema, table.name));
    connection.Execute(fmt::format("UPDATE {0}.{1} SET checksum = checksum({2})", schema, table.name, table.fields));
    return true;
}

// Returns whether it was made.
bool MakeTable(Sqlite::Connection& connection, std::string_view schema, const TwinRecord::Table& table)
{
    if (HasTable(connection, schema, table.name))
        return false;
    const std::string constraints = table.constraints.empty() ? "" : fmt::format(", {}", table.constraints);
    connection.Execute(
        fmt::format("CREATE TABLE {}.{} ({}, checksum INTEGER{})", schema, table.name, table.columns, constraints));
    return true;
}

// Drops the rows that fail their checksum or cannot be true, and returns their keys.
std::set<std::string> DropDamagedRows(Sqlite::Connection& connection, std::string_view schema,
                                      const TwinRecord::Table& table)
{
    const std::string isDamaged =
        fmt::format("checksum IS NOT checksum({}) OR ({}) IS NOT 1", table.fields, table.isTrue);
    std::set<std::string> keys;
    for (const Sqlite::Row& row :
         connection.Query(fmt::format("SELECT {} FROM {}.{} WHERE {}", table.key, schema, table.name, isDamaged)))
        keys.insert(row.at(0));
    if (keys.empty())
        return keys;
    Log::Warning("{} rows of {} in {} are damaged, and are taken from the other file where it holds them", keys.size(),
                 table.name, schema);
    connection.Execute(fmt::format("DELETE FROM {}.{} WHERE {}", schema, table.name, isDamaged));
    return keys;
}

// Each file takes the rows that only the other holds.
void TakeMissingRows(Sqlite::Connection& connection, const TwinRecord::Table& table)
{
    for (const auto& [to, from] : {std::pair{"main", "copy"}, {"copy", "main"}}) {
        connection.Execute(fmt::format("INSERT INTO {0}.{2} ({4}, checksum) SELECT {4}, checksum FROM {1}.{2} "
                                       "WHERE ({3}) NOT IN (SELECT {3} FROM {0}.{2}) ORDER BY rowid",
                                       to, from, table.name, table.key, table.fields));
    }
}

} // namespace

TwinRecord::TwinRecord(std::unique_ptr<Sqlite::Connection> connection, bool wasLost)
    : m_Connection(std::move(connection)), m_WasLost(wasLost)
{
}

Result<TwinRecord> TwinRecord::Open(const Path& folder, const Design& design)
{
    try {
        if (const Result<> created = Files::CreateFolder(folder); !created)
            return Failure{created.error()};
        TwinRecord record(nullptr, false);
        record.OpenFiles(folder, design);
        return record;
    } catch (const std::exception& error) {
        return Failure{error.what()};
    }
}

void TwinRecord::OpenFiles(const Path& folder, const Design& design)
{
    bool isAnyGood = false;
    bool isAnyDamaged = false;
    for (const char* name : design.files) {
        const Path file = folder / name;
        ClearJournalPlace(file);
        const Found found = Sqlite::Inspect(file);
        isAnyGood = isAnyGood || found == Found::Good;
        if (found == Found::Damaged) {
            isAnyDamaged = true;
            SetAsideWhole(file);
        }
    }

    m_Connection = std::make_unique<Sqlite::Connection>(folder / design.files[0]);
    Sqlite::Connection& connection = *m_Connection;
    connection.Attach(folder / design.files[1], SCHEMAS[1]);
    for (const char* schema : SCHEMAS) {
        connection.Execute(Format("PRAGMA {}.journal_mode = DELETE", schema));
        connection.Execute(Format("PRAGMA {}.synchronous = FULL", schema));
    }

    Sqlite::Transaction writing(connection);
    const int64_t changesBefore = connection.totalChanges();
    bool hasChangedTables = false; // which the count of changed rows does not tell
    // A file that holds no table yet is as new as a missing one: a kill while the record was being made leaves that.
    bool isNew = true;
    std::vector<std::set<std::string>> damagedKeys;
    for (const Table& table : design.tables) {
        std::set<std::string>& keys = damagedKeys.emplace_back();
        for (const char* schema : SCHEMAS) {
            hasChangedTables = AddChecksums(connection, schema, table) || hasChangedTables;
            const bool isMade = MakeTable(connection, schema, table);
            isNew = isNew && isMade;
            hasChangedTables = isMade || hasChangedTables;
            keys.merge(DropDamagedRows(connection, schema, table));
        }
    }
    for (const Table& table : design.tables) {
        TakeMissingRows(connection, table);
    }
    if (design.reconcile)
        design.reconcile(connection);

    // A row damaged in one file and missing or damaged in the other is gone.
    m_WasLost = !isAnyGood && isAnyDamaged;
    for (size_t index = 0; index < design.tables.size(); ++index) {
        const Table& table = design.tables[index];
        for (const std::string& key : damagedKeys[index]) {
            const auto query = fmt::format("SELECT count(*) FROM main.{} WHERE ({}) = ?", table.name, table.key);
            m_WasLost = m_WasLost || connection.QueryInteger(query, {key}) == 0;
        }
    }
    m_WasNew = isNew;
    for (std::string_view seed : design.seeds)
        RunInBoth(seed);
    if (m_WasLost) {
        Log::Warning("{} was damaged past repair", design.files[0]);
        if (design.noteLoss)
            design.noteLoss(*this);
    } else if (isNew && design.fill) {
        design.fill(*this);
    }

    // Even a commit of nothing over two files writes, and fails on a full disk: one that repaired nothing is rolled
    // back.
    if (hasChangedTables || connection.totalChanges() != changesBefore)
        writing.Commit();
}

void TwinRecord::RunInBoth(std::string_view statement, Sqlite::Values values)
{
    for (const char* schema : SCHEMAS)
        m_Connection->Run(Format(statement, schema), values);
}

} // namespace Velmora

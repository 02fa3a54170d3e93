#include "server/Database.h"

#include "engine/core/Log.h"
#include "engine/device/Files.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <stdexcept>

namespace Velmora::Server {

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr const char* COPY_SUFFIX = ".last-good";
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm"};

int Bind(sqlite3_stmt* statement, int index, int64_t value)
{
    return sqlite3_bind_int64(statement, index, value);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view value)
{
    // A null pointer would bind NULL rather than the empty text.
    const char* text = value.empty() ? "" : value.data();
    return sqlite3_bind_text64(statement, index, text, value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Database::Row ReadRow(sqlite3_stmt* statement)
{
    Database::Row row(static_cast<size_t>(sqlite3_column_count(statement)));
    for (int column = 0; std::string & value : row) {
        if (const auto* text = sqlite3_column_text(statement, column))
            value.assign(text, text + sqlite3_column_bytes(statement, column));
        ++column;
    }
    return row;
}

void Check(sqlite3* connection, int status)
{
    if (status != SQLITE_OK && status != SQLITE_DONE)
        throw std::runtime_error(std::string("Database error: ") + sqlite3_errmsg(connection));
}

std::unique_ptr<sqlite3, int (*)(sqlite3*)> Open(const Path& file)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> owned(connection, sqlite3_close);
    Check(connection, status);
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    return owned;
}

bool IsDamaged(sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    int status = sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    bool isDamaged = false;
    if (status == SQLITE_OK && (status = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        isDamaged = !result || std::string_view(result) != "ok";
    }
    const int error = sqlite3_errcode(connection);
    sqlite3_finalize(statement);
    if (status == SQLITE_ROW)
        return isDamaged;
    // A full disk or a busy file says nothing against the data.
    if (error != SQLITE_CORRUPT && error != SQLITE_NOTADB)
        Check(connection, status);
    return true;
}

// How many changes the file has seen: it only grows. A file whose log was cut short opens well, but on an older state.
int64_t SerialOf(sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    int64_t serial = 0;
    if (sqlite3_prepare_v2(connection, "SELECT serial FROM progress", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        serial = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return serial;
}

// Missing, damaged or not a database at all, it is no copy to go back to.
bool IsGoodCopy(const Path& file)
{
    return Files::Exists(file) && !IsDamaged(Open(file).get());
}

void Copy(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        Check(to, sqlite3_errcode(to));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    Check(to, stepped == SQLITE_DONE ? finished : stepped);
}

// SQLite cannot use a folder, or anything else that is not a plain file, where it keeps one.
void RequirePlainFile(const Path& file)
{
    std::error_code unknown;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, unknown)) && !is_regular_file(file, unknown))
        throw std::runtime_error(fmt::format(
            "{} is not a file. The services keep their accounts there: move it out of the way, then start again.",
            file.string()));
}

} // namespace

Database::Database(const std::filesystem::path& file)
    : m_File(file),
      m_CopyFile(Path(file) += COPY_SUFFIX),
      m_Connection(nullptr, sqlite3_close),
      m_CopySource(nullptr, sqlite3_close),
      m_Copy(nullptr, sqlite3_close)
{
    if (const Result<> created = Files::CreateFolder(file.parent_path()); !created)
        throw std::runtime_error(
            fmt::format("The accounts cannot be kept in {}: {}", file.parent_path().string(), created.error()));
    RequirePlainFile(m_File);
    for (const char* suffix : SIDE_FILE_SUFFIXES)
        RequirePlainFile(Path(m_File) += suffix);
    RequirePlainFile(m_CopyFile);
    try {
        OpenChecked();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format(
            "The accounts in {} cannot be read and written ({}). Check that this user may write that file, the files "
            "beside it whose names begin the same, and their folder; or start with --data-dir naming another folder.",
            file.string(), error.what()));
    }
}

Database::~Database() = default;

void Database::OpenChecked()
{
    m_Connection = Open(m_File);
    if (IsDamaged(m_Connection.get()) || IsBehindItsCopy())
        Restore();
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
    RequireWritable();
    Execute("CREATE TABLE IF NOT EXISTS progress (serial INTEGER NOT NULL)");
    Execute("INSERT INTO progress SELECT 0 WHERE NOT EXISTS (SELECT * FROM progress)");

    // A copy that is no good could not even be written over.
    if (!IsGoodCopy(m_CopyFile)) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            if (const Result<> deleted = Files::Delete(Path(m_CopyFile) += suffix); !deleted)
                throw std::runtime_error(deleted.error());
        }
    }
    m_CopySource = Open(m_File);
    m_Copy = Open(m_CopyFile);
    Check(m_Copy.get(), sqlite3_exec(m_Copy.get(), "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr));
    MakeCopy();
}

bool Database::IsBehindItsCopy() const
{
    return IsGoodCopy(m_CopyFile) && SerialOf(Open(m_CopyFile).get()) > SerialOf(m_Connection.get());
}

void Database::Restore()
{
    // The log goes with it, and before closing would write it into the file.
    for (const Path& part : {Path(m_File) += "-wal", m_File}) {
        if (Files::Exists(part))
            Files::SetAside(part);
    }
    m_Connection.reset();
    m_Connection = Open(m_File);

    m_Damage = Damage::Emptied;
    if (!IsGoodCopy(m_CopyFile)) {
        Log::Warning("There is no good copy of the accounts to go back to in {}", m_CopyFile.string());
        return;
    }
    Copy(Open(m_CopyFile).get(), m_Connection.get());
    m_Damage = Damage::Restored;
}

void Database::RequireWritable()
{
    // An immutable file opens, but for reading only, and the first request to change anything would fail.
    if (sqlite3_db_readonly(m_Connection.get(), "main") == 1)
        throw std::runtime_error("the file can only be read");
    Execute("BEGIN IMMEDIATE");
    Execute("CREATE TABLE IF NOT EXISTS starts (serial INTEGER PRIMARY KEY)");
    Execute("INSERT INTO starts DEFAULT VALUES");
    Execute("DELETE FROM starts");
    Execute("COMMIT");
}

void Database::Transact(const std::function<void()>& work)
{
    uint64_t commit = 0;
    {
        const std::lock_guard lock(m_Mutex);
        const int64_t changesBefore = sqlite3_total_changes64(m_Connection.get());
        Execute("BEGIN IMMEDIATE");
        try {
            work();
            if (sqlite3_total_changes64(m_Connection.get()) != changesBefore) {
                Execute("UPDATE progress SET serial = serial + 1");
                commit = ++m_Commits;
            }
            Execute("COMMIT");
        } catch (...) {
            // Some failures, a full disk among them, have rolled the transaction back already.
            if (!sqlite3_get_autocommit(m_Connection.get()))
                Execute("ROLLBACK");
            throw;
        }
    }
    if (commit > 0)
        CopyUpTo(commit);
}

void Database::MakeCopy()
{
    Copy(m_CopySource.get(), m_Copy.get());
    // The copy takes the WAL mode of the file with its first page, and its changes would then wait in a log of its own,
    // which could be lost apart from it.
    Check(m_Copy.get(), sqlite3_exec(m_Copy.get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr));
}

void Database::CopyUpTo(uint64_t commit)
{
    const std::lock_guard lock(m_CopyMutex);
    // A copy begun after this commit holds it already.
    if (m_CopiedCommits >= commit)
        return;
    const uint64_t covered = m_Commits;
    try {
        MakeCopy();
        m_CopiedCommits = covered;
    } catch (const std::runtime_error& error) {
        Log::Warning("The last good copy of the accounts was not made: {}", error.what());
    }
}

std::vector<Database::Row> Database::Query(const char* statement, Parameters parameters)
{
    sqlite3_stmt* prepared = nullptr;
    Check(m_Connection.get(), sqlite3_prepare_v2(m_Connection.get(), statement, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(prepared, sqlite3_finalize);

    for (int index = 1; const auto& parameter : parameters)
        Check(m_Connection.get(), std::visit([&](auto value) { return Bind(prepared, index++, value); }, parameter));

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW)
        rows.push_back(ReadRow(prepared));
    Check(m_Connection.get(), status);
    return rows;
}

std::optional<std::string> Database::QueryValue(const char* statement, Parameters parameters)
{
    std::vector<Row> rows = Query(statement, parameters);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front().front());
}

bool Database::Execute(const char* statement, Parameters parameters)
{
    Query(statement, parameters);
    return sqlite3_changes(m_Connection.get()) > 0;
}

} // namespace Velmora::Server

#include "server/Database.h"

#include "engine/core/Log.h"
#include "engine/device/Files.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace Velmora::Server {

namespace {

using namespace std::chrono_literals;

constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr const char* COPY_SUFFIX = ".last-good";
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm"};
constexpr const char* COPY_SUFFIXES[] = {"", "-journal", "-wal", "-shm"};

// At most one copy begins in so long, and the copying takes at most a share of the time, however large the file:
// under a steady load each copy holds a burst of changes, and a lone change is copied at once.
constexpr auto COPY_INTERVAL = 1s;
constexpr int COPY_TIME_SHARE = 20; // one part copying to so many parts rest
// A copy that failed (a full disk) is tried again after a while, not at every change.
constexpr auto COPY_RETRY = 10s;
// Each step reads a few pages and yields, so that the copy never takes more than a sliver of the disk and the CPU.
constexpr int PAGES_PER_STEP = 64;
constexpr auto STEP_PAUSE = 1ms;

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

// At once and whole, for a start, when nothing else uses either file.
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

void Exec(sqlite3* connection, const char* statement)
{
    Check(connection, sqlite3_exec(connection, statement, nullptr, nullptr, nullptr));
}

// An immutable file opens, but for reading only, and the first request to change anything would fail.
void RequireWritable(sqlite3* connection)
{
    if (sqlite3_db_readonly(connection, "main") == 1)
        throw std::runtime_error("the file can only be read");
    Exec(connection, "BEGIN IMMEDIATE");
    Exec(connection, "CREATE TABLE IF NOT EXISTS starts (serial INTEGER PRIMARY KEY)");
    Exec(connection, "INSERT INTO starts DEFAULT VALUES");
    Exec(connection, "DELETE FROM starts");
    Exec(connection, "COMMIT");
}

int64_t ModifiedMilliseconds(const Path& file)
{
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::seconds(status.st_mtim.tv_sec)
                                                                 + std::chrono::nanoseconds(status.st_mtim.tv_nsec))
        .count();
}

// Of the files that the accounts are kept in, the first that this user may not write, which an open names too vaguely.
Path UnwritablePart(const Path& file, const Path& copyFile)
{
    for (const Path& part :
         {file, Path(file) += "-wal", Path(file) += "-shm", copyFile, Path(copyFile) += "-journal"}) {
        if (Files::Exists(part) && access(part.c_str(), W_OK) != 0)
            return part;
    }
    if (access(file.parent_path().c_str(), W_OK) != 0)
        return file.parent_path();
    return file;
}

} // namespace

Database::Database(const std::filesystem::path& file, bool keepsCopy)
    : m_File(file),
      m_CopyFile(Path(file) += COPY_SUFFIX),
      m_KeepsCopy(keepsCopy),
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
    for (const char* suffix : COPY_SUFFIXES)
        RequirePlainFile(Path(m_CopyFile) += suffix);
    try {
        OpenChecked();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format(
            "The accounts cannot be kept: {} cannot be read and written ({}). Check that this user may write it and "
            "its folder; or start with --data-dir naming another folder.",
            UnwritablePart(m_File, m_CopyFile).string(), error.what()));
    }
}

Database::~Database()
{
    if (!m_Copier.joinable())
        return;
    // A clean stop leaves a copy that holds everything.
    FinishCopy();
    {
        const std::lock_guard lock(m_CopyMutex);
        m_IsStopping = true;
    }
    m_CopyWanted.notify_all();
    m_Copier.join();
}

void Database::OpenChecked()
{
    m_Connection = Open(m_File);
    if (IsDamaged(m_Connection.get()) || IsBehindItsCopy())
        Restore();
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
    RequireWritable(m_Connection.get());
    Execute("CREATE TABLE IF NOT EXISTS progress (serial INTEGER NOT NULL)");
    Execute("INSERT INTO progress SELECT 0 WHERE NOT EXISTS (SELECT * FROM progress)");
    // The log of the last run goes into the file, so that this run's log holds only its own changes.
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    if (m_KeepsCopy)
        StartCopying();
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
    m_CopyTime = ModifiedMilliseconds(m_CopyFile);
    Copy(Open(m_CopyFile).get(), m_Connection.get());
    m_Damage = Damage::Restored;
}

void Database::StartCopying()
{
    // A copy that is no good could not even be written over.
    if (!IsGoodCopy(m_CopyFile)) {
        for (const char* suffix : COPY_SUFFIXES) {
            if (const Result<> deleted = Files::Delete(Path(m_CopyFile) += suffix); !deleted)
                throw std::runtime_error(deleted.error());
        }
    }
    m_CopySource = Open(m_File);
    m_Copy = Open(m_CopyFile);
    Exec(m_Copy.get(), "PRAGMA synchronous = FULL");
    RequireWritable(m_Copy.get());
    // The copy may be older than the file: it is brought up to date at once, though in the background.
    m_Commits = 1;
    m_Copier = std::thread(&Database::KeepCopying, this);
}

void Database::Transact(const std::function<void()>& work)
{
    bool hasChanged = false;
    {
        const std::lock_guard lock(m_Mutex);
        const int64_t changesBefore = sqlite3_total_changes64(m_Connection.get());
        Execute("BEGIN IMMEDIATE");
        try {
            work();
            hasChanged = sqlite3_total_changes64(m_Connection.get()) != changesBefore;
            if (hasChanged)
                Execute("UPDATE progress SET serial = serial + 1");
            Execute("COMMIT");
        } catch (...) {
            // Some failures, a full disk among them, have rolled the transaction back already.
            if (!sqlite3_get_autocommit(m_Connection.get()))
                Execute("ROLLBACK");
            throw;
        }
    }
    if (!hasChanged || !m_Copier.joinable())
        return;
    {
        const std::lock_guard lock(m_CopyMutex);
        ++m_Commits;
    }
    m_CopyWanted.notify_one();
}

void Database::FinishCopy()
{
    std::unique_lock lock(m_CopyMutex);
    if (!m_Copier.joinable())
        return;
    const uint64_t wanted = m_Commits;
    const uint64_t attempts = m_CopyAttempts;
    m_IsHurried = true;
    m_CopyWanted.notify_all();
    // One more attempt is enough: a copy that fails now would fail again.
    m_CopyDone.wait(lock, [&] { return m_CopiedCommits >= wanted || m_CopyAttempts > attempts + 1; });
    m_IsHurried = false;
}

void Database::KeepCopying()
{
    std::unique_lock lock(m_CopyMutex);
    while (!m_IsStopping) {
        m_CopyWanted.wait(lock, [this] { return m_IsStopping || m_Commits > m_CopiedCommits; });
        if (m_IsStopping)
            return;
        m_CopyWanted.wait_until(lock, m_NextCopy, [this] { return m_IsStopping || m_IsHurried; });
        // Changes counted by now are in the snapshot that the copy is about to take.
        const uint64_t covered = m_Commits;
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        const bool isCopied = CopyInSteps();
        const auto end = std::chrono::steady_clock::now();
        lock.lock();
        m_NextCopy = std::max(start + COPY_INTERVAL, end + (end - start) * COPY_TIME_SHARE);
        ++m_CopyAttempts;
        if (isCopied)
            m_CopiedCommits = covered;
        m_CopyDone.notify_all();
        if (!isCopied)
            m_CopyWanted.wait_for(lock, COPY_RETRY, [this] { return m_IsStopping || m_IsHurried; });
    }
}

bool Database::CopyInSteps()
{
    sqlite3* source = m_CopySource.get();
    sqlite3* copy = m_Copy.get();
    try {
        // A read held over all the steps keeps one snapshot: writers go on past it, and do not start the copy over.
        Exec(source, "BEGIN");
        SerialOf(source);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup)
            throw std::runtime_error(sqlite3_errmsg(copy));
        int stepped = SQLITE_OK;
        while (stepped == SQLITE_OK || stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) {
            stepped = sqlite3_backup_step(backup, PAGES_PER_STEP);
            std::this_thread::sleep_for(STEP_PAUSE);
        }
        const int finished = sqlite3_backup_finish(backup);
        Exec(source, "COMMIT");
        Check(copy, stepped == SQLITE_DONE ? finished : stepped);
        // The copy takes the WAL mode of the file with its first page, and its changes would then wait in a log of its
        // own, which could be lost apart from it.
        Exec(copy, "PRAGMA journal_mode = DELETE");
        return true;
    } catch (const std::runtime_error& error) {
        if (!sqlite3_get_autocommit(source))
            sqlite3_exec(source, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Warning("The safety copy of the accounts was not brought up to date: {}", error.what());
        return false;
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

#include "server/Database.h"

#include "engine/core/Log.h"
#include "engine/device/Files.h"

#include <fmt/core.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace Velmora::Server {

namespace {

using namespace std::chrono_literals;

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

std::unique_ptr<Sqlite::Connection> Open(const Path& file)
{
    return std::make_unique<Sqlite::Connection>(file);
}

// How many changes the file has seen: it only grows. A file whose log was cut short opens well, but on an older state.
int64_t SerialOf(Sqlite::Connection& connection)
{
    try {
        return connection.QueryInteger("SELECT serial FROM progress");
    } catch (const Sqlite::Error&) {
        return 0;
    }
}

// Missing, damaged or not a database at all, it is no copy to go back to.
bool IsGoodCopy(const Path& file)
{
    return Files::Exists(file) && !Sqlite::IsDamaged(*Open(file));
}

// At once and whole, for a start, when nothing else uses either file.
void Copy(Sqlite::Connection& from, Sqlite::Connection& to)
{
    if (!Sqlite::Backup(from, to).Step())
        throw std::runtime_error("the copy was busy");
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

// An immutable file opens, but for reading only, and the first request to change anything would fail.
void RequireWritable(Sqlite::Connection& connection)
{
    if (connection.isReadOnly())
        throw std::runtime_error("the file can only be read");
    Sqlite::Transaction writing(connection);
    connection.Execute("CREATE TABLE IF NOT EXISTS starts (serial INTEGER PRIMARY KEY)");
    connection.Execute("INSERT INTO starts DEFAULT VALUES");
    connection.Execute("DELETE FROM starts");
    writing.Commit();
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
    : m_File(file), m_CopyFile(Path(file) += COPY_SUFFIX), m_KeepsCopy(keepsCopy)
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
    if (Sqlite::IsDamaged(*m_Connection) || IsBehindItsCopy())
        Restore();
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
    RequireWritable(*m_Connection);
    Execute("CREATE TABLE IF NOT EXISTS progress (serial INTEGER NOT NULL)");
    Execute("INSERT INTO progress SELECT 0 WHERE NOT EXISTS (SELECT * FROM progress)");
    // The log of the last run goes into the file, so that this run's log holds only its own changes.
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    if (m_KeepsCopy)
        StartCopying();
}

bool Database::IsBehindItsCopy() const
{
    return IsGoodCopy(m_CopyFile) && SerialOf(*Open(m_CopyFile)) > SerialOf(*m_Connection);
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
    Copy(*Open(m_CopyFile), *m_Connection);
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
    m_Copy->Execute("PRAGMA synchronous = FULL");
    RequireWritable(*m_Copy);
    // The copy may be older than the file: it is brought up to date at once, though in the background.
    m_Commits = 1;
    m_Copier = std::thread(&Database::KeepCopying, this);
}

void Database::Transact(const std::function<void()>& work)
{
    bool hasChanged = false;
    {
        const std::lock_guard lock(m_Mutex);
        const int64_t changesBefore = m_Connection->totalChanges();
        Sqlite::Transaction writing(*m_Connection);
        work();
        hasChanged = m_Connection->totalChanges() != changesBefore;
        if (hasChanged)
            Execute("UPDATE progress SET serial = serial + 1");
        writing.Commit();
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
    Sqlite::Connection& source = *m_CopySource;
    try {
        // A read held over all the steps keeps one snapshot: writers go on past it, and do not start the copy over.
        source.Execute("BEGIN");
        SerialOf(source);
        {
            Sqlite::Backup backup(source, *m_Copy);
            while (!backup.Step(PAGES_PER_STEP))
                std::this_thread::sleep_for(STEP_PAUSE);
        }
        source.Execute("COMMIT");
        // The copy takes the WAL mode of the file with its first page, and its changes would then wait in a log of its
        // own, which could be lost apart from it.
        m_Copy->Execute("PRAGMA journal_mode = DELETE");
        return true;
    } catch (const std::runtime_error& error) {
        source.Abandon();
        Log::Warning("The safety copy of the accounts was not brought up to date: {}", error.what());
        return false;
    }
}

std::vector<Database::Row> Database::Query(const char* statement, Parameters parameters)
{
    return m_Connection->Query(statement, parameters);
}

std::optional<std::string> Database::QueryValue(const char* statement, Parameters parameters)
{
    return m_Connection->QueryValue(statement, parameters);
}

bool Database::Execute(const char* statement, Parameters parameters)
{
    return m_Connection->Run(statement, parameters);
}

} // namespace Velmora::Server

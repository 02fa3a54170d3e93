#pragma once

#include "engine/device/Sqlite.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace Velmora::Server {

// One SQLite file in WAL mode with full syncs, which keeps every committed change through a kill or a power cut. Beside
// it, unless switched off, a safety copy ("<file>.last-good") that a thread of its own brings up to date in small steps
// a little after changes, so that no request ever waits for it; it is there for a file that the disk itself damages.
// Every failure throws std::runtime_error; SQLite's own are a Sqlite::Error.
class Database {
public:
    using Parameters = Sqlite::Values;
    using Row = Sqlite::Row;

    // A file that is damaged, or that holds fewer changes than its safety copy (a log cut short opens well, on an older
    // state), is set aside, and the copy takes its place, or an empty database when there is none. A file that cannot
    // be used at all throws, with a message that names it and says what to do.
    explicit Database(const std::filesystem::path& file, bool keepsCopy = true);
    ~Database();

    // How this start found the file.
    enum class Damage {
        None,
        // Damaged or behind, and the safety copy took its place: what changed after copyTime() is not in it.
        Restored,
        // Damaged, with no good copy: every account is lost.
        Emptied,
    };
    Damage damage() const { return m_Damage; }
    // When the copy that was restored had last been brought up to date, in milliseconds since 1970.
    int64_t copyTime() const { return m_CopyTime; }

    // Runs work alone and as a whole: it is on disk when this returns, and undone when work throws.
    void Transact(const std::function<void()>& work);

    // Values only ever reach a statement through its "?" parameters.
    std::vector<Row> Query(const char* statement, Parameters parameters = {});

    // The first column of the first row.
    std::optional<std::string> QueryValue(const char* statement, Parameters parameters = {});

    // Returns whether a row was changed.
    bool Execute(const char* statement, Parameters parameters = {});

    // Waits until the safety copy holds every change committed so far. For a clean stop and for tests; never called
    // while a request waits.
    void FinishCopy();

private:
    using Connection = std::unique_ptr<Sqlite::Connection>;

    void OpenChecked();
    bool IsBehindItsCopy() const;
    void Restore();
    void StartCopying();
    void KeepCopying();
    bool CopyInSteps();

    std::filesystem::path m_File;
    std::filesystem::path m_CopyFile;
    bool m_KeepsCopy;
    Connection m_Connection;
    std::mutex m_Mutex;
    Damage m_Damage = Damage::None;
    int64_t m_CopyTime = 0;

    // The copy is read through a connection of its own, on a snapshot that writers go on past.
    Connection m_CopySource;
    Connection m_Copy;
    std::mutex m_CopyMutex;
    std::condition_variable m_CopyWanted;
    std::condition_variable m_CopyDone;
    uint64_t m_Commits = 0;                           // guarded by m_CopyMutex
    uint64_t m_CopiedCommits = 0;                     // guarded by m_CopyMutex
    uint64_t m_CopyAttempts = 0;                      // guarded by m_CopyMutex
    bool m_IsHurried = false;                         // guarded by m_CopyMutex
    bool m_IsStopping = false;                        // guarded by m_CopyMutex
    std::chrono::steady_clock::time_point m_NextCopy; // guarded by m_CopyMutex
    std::thread m_Copier;
};

} // namespace Velmora::Server

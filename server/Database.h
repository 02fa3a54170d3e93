#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Velmora::Server {

// One SQLite file, and a last good copy of it beside it. Every failure throws std::runtime_error.
class Database {
public:
    using Parameters = std::initializer_list<std::variant<int64_t, std::string_view>>;
    using Row = std::vector<std::string>;

    // A file that is damaged, or that has lost changes that its last good copy holds, is set aside, and that copy takes
    // its place, or an empty database when there is none. A file that cannot be used at all throws, with a message
    // that names it and says what to do.
    explicit Database(const std::filesystem::path& file);
    ~Database();

    // How this start found the file.
    enum class Damage {
        None,
        // Damaged or behind, and the last good copy took its place: only what changed after that copy is lost.
        Restored,
        // Damaged, with no good copy: every account is lost.
        Emptied,
    };
    Damage damage() const { return m_Damage; }

    // Runs work alone and as a whole: it is on disk when this returns, and undone when work throws. What it changed is
    // in the last good copy too by then, though the copying holds up no other work.
    void Transact(const std::function<void()>& work);

    // Values only ever reach a statement through its "?" parameters.
    std::vector<Row> Query(const char* statement, Parameters parameters = {});

    // The first column of the first row.
    std::optional<std::string> QueryValue(const char* statement, Parameters parameters = {});

    // Returns whether a row was changed.
    bool Execute(const char* statement, Parameters parameters = {});

private:
    using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    void OpenChecked();
    bool IsBehindItsCopy() const;
    void Restore();
    void RequireWritable();
    void MakeCopy();
    void CopyUpTo(uint64_t commit);

    std::filesystem::path m_File;
    std::filesystem::path m_CopyFile;
    Connection m_Connection;
    std::mutex m_Mutex;
    Damage m_Damage = Damage::None;

    // The copy is read through a connection of its own, so that writers go on while it is made.
    Connection m_CopySource;
    Connection m_Copy;
    std::mutex m_CopyMutex;
    std::atomic<uint64_t> m_Commits = 0;
    uint64_t m_CopiedCommits = 0; // guarded by m_CopyMutex
};

} // namespace Velmora::Server

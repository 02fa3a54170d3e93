#pragma once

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

// One SQLite file. Every failure throws std::runtime_error.
class Database {
public:
    using Parameters = std::initializer_list<std::variant<int64_t, std::string_view>>;
    using Row = std::vector<std::string>;

    // A file that is damaged is set aside, and an empty database takes its place.
    explicit Database(const std::filesystem::path& file);

    bool wasDamaged() const { return m_WasDamaged; }

    // Runs work alone and as a whole: it is on disk when this returns, and undone when work throws.
    void Transact(const std::function<void()>& work);

    // Values only ever reach a statement through its "?" parameters.
    std::vector<Row> Query(const char* statement, Parameters parameters = {});

    // The first column of the first row.
    std::optional<std::string> QueryValue(const char* statement, Parameters parameters = {});

    // Returns whether a row was changed.
    bool Execute(const char* statement, Parameters parameters = {});

private:
    void Open(const std::filesystem::path& file);
    bool IsDamaged();
    void Check(int status) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection;
    std::mutex m_Mutex;
    bool m_WasDamaged = false;
};

} // namespace Velmora::Server

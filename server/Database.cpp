#include "server/Database.h"

#include "engine/device/Files.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <stdexcept>

namespace Velmora::Server {

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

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

} // namespace

Database::Database(const std::filesystem::path& file) : m_Connection(nullptr, sqlite3_close)
{
    if (const Result<> created = Files::CreateFolder(file.parent_path()); !created)
        throw std::runtime_error(
            fmt::format("The accounts cannot be kept in {}: {}", file.parent_path().string(), created.error()));
    Open(file);
    m_WasDamaged = IsDamaged();
    if (m_WasDamaged) {
        // The log goes with it, and before closing would write it into the file.
        for (const Path& part : {Path(file) += "-wal", file}) {
            if (Files::Exists(part))
                Files::SetAside(part);
        }
        m_Connection.reset();
        Open(file);
    }
    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
}

void Database::Open(const std::filesystem::path& file)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(file.c_str(), &connection);
    m_Connection.reset(connection);
    Check(status);
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
}

bool Database::IsDamaged()
{
    try {
        return QueryValue("PRAGMA quick_check(1)") != "ok";
    } catch (const std::runtime_error&) {
        // A full disk or a busy file says nothing against the data.
        const int status = sqlite3_errcode(m_Connection.get());
        if (status != SQLITE_CORRUPT && status != SQLITE_NOTADB)
            throw;
        return true;
    }
}

void Database::Transact(const std::function<void()>& work)
{
    const std::lock_guard lock(m_Mutex);
    Execute("BEGIN IMMEDIATE");
    try {
        work();
        Execute("COMMIT");
    } catch (...) {
        // Some failures, a full disk among them, have rolled the transaction back already.
        if (!sqlite3_get_autocommit(m_Connection.get()))
            Execute("ROLLBACK");
        throw;
    }
}

std::vector<Database::Row> Database::Query(const char* statement, Parameters parameters)
{
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(m_Connection.get(), statement, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(prepared, sqlite3_finalize);

    for (int index = 1; const auto& parameter : parameters)
        Check(std::visit([&](auto value) { return Bind(prepared, index++, value); }, parameter));

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW)
        rows.push_back(ReadRow(prepared));
    Check(status);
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

void Database::Check(int status) const
{
    if (status != SQLITE_OK && status != SQLITE_DONE)
        throw std::runtime_error(std::string("Database error: ") + sqlite3_errmsg(m_Connection.get()));
}

} // namespace Velmora::Server

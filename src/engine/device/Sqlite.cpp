/*
 * Wraps SQLite's C interface in owning types that throw Error when a call fails. A Connection runs
 * its queries through Statement, which binds values in order and steps through the rows, and it
 * gives every connection the SQL function checksum. A Transaction destroyed without Commit rolls
 * back. IsDamaged and Inspect build on this to sort files into good, damaged and missing, and rely
 * on Error::isDamage to tell a broken file from a passing failure such as a lock.
 */
#include "engine/device/Sqlite.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <xxhash.h>

#include <bit>

namespace Velmora::Sqlite {
namespace {

bool IsDamageStatus(int status)
{
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT. SQLITE_ERROR counts too, as it is what a query gets when a table
    // or column it names is missing.
    const int primary = status & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

[[noreturn]] void Throw(sqlite3* connection, int status)
{
    // An open that failed for want of memory leaves no connection to ask, so the text then comes
    // from the status alone.
    throw Error(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(status), status);
}

void Check(sqlite3* connection, int status)
{
    if (status != SQLITE_OK && status != SQLITE_DONE)
        Throw(connection, status);
}

// Each value goes in with its type and its length, so that ("ab", "c") and ("a", "bc") differ.
void Checksum(sqlite3_context* context, int count, sqlite3_value** values)
{
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    for (int index = 0; index < count; ++index) {
        const int type = sqlite3_value_type(values[index]);
        const auto tag = static_cast<unsigned char>(type);
        // The type goes in first, so the integer 1 and the text "1" differ. A NULL adds nothing
        // beyond this tag.
        XXH3_64bits_update(state, &tag, 1);
        if (type == SQLITE_INTEGER) {
            const int64_t integer = sqlite3_value_int64(values[index]);
            XXH3_64bits_update(state, &integer, sizeof integer);
        } else if (type != SQLITE_NULL) {
            // The blob is asked for before its length: a value that is neither text nor blob is
            // converted by the first call, and the length has to be that of the converted bytes.
            const auto* bytes = sqlite3_value_blob(values[index]);
            const int64_t length = sqlite3_value_bytes(values[index]);
            XXH3_64bits_update(state, &length, sizeof length);
            if (length > 0)
                XXH3_64bits_update(state, bytes, static_cast<size_t>(length));
        }
    }
    // SQLite's integers are signed, so the 64 bits are kept as they are and may read as a negative
    // number.
    sqlite3_result_int64(context, std::bit_cast<int64_t>(XXH3_64bits_digest(state)));
    XXH3_freeState(state);
}

} // namespace

Error::Error(std::string message, int status)
    : std::runtime_error(std::move(message)), status(status), isDamage(IsDamageStatus(status))
{
}

Connection::Connection(const Path& file, Mode mode) : m_Connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int flags =
        mode == Mode::ReadWriteCreate ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
    const int status = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
    // SQLite usually gives a handle even when opening fails. Owned before the check, it is closed
    // when Check throws.
    m_Connection.reset(connection);
    Check(connection, status);
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    // The -1 accepts any number of arguments, so one function serves tables of different widths.
    // It belongs to this connection only: SQL that names checksum fails on a connection opened
    // elsewhere.
    Check(connection, sqlite3_create_function_v2(connection, "checksum", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                 nullptr, Checksum, nullptr, nullptr, nullptr));
}

void Connection::Execute(std::string_view statements)
{
    // sqlite3_exec needs a terminating zero, which a string_view does not promise. It runs several
    // statements in turn and stops at the first that fails.
    const std::string text(statements);
    Check(get(), sqlite3_exec(get(), text.c_str(), nullptr, nullptr, nullptr));
}

bool Connection::Run(std::string_view statement, Values values)
{
    Statement prepared(*this, statement);
    for (const Value& value : values)
        prepared.Bind(value);
    while (prepared.Step()) {
    }
    // Meaningful after an INSERT, UPDATE or DELETE only; other statements leave the earlier count
    // of sqlite3_changes in place.
    return sqlite3_changes(get()) > 0;
}

std::vector<Row> Connection::Query(std::string_view statement, Values values)
{
    Statement prepared(*this, statement);
    for (const Value& value : values)
        prepared.Bind(value);
    std::vector<Row> rows;
    while (prepared.Step())
        rows.push_back(prepared.Columns());
    return rows;
}

std::optional<std::string> Connection::QueryValue(std::string_view statement, Values values)
{
    std::vector<Row> rows = Query(statement, values);
    // Only a missing row gives nullopt. A NULL in the first column comes back as an empty string,
    // because Text turns it into one.
    if (rows.empty() || rows.front().empty())
        return std::nullopt;
    return std::move(rows.front().front());
}

int64_t Connection::QueryInteger(std::string_view statement, Values values)
{
    Statement prepared(*this, statement);
    for (const Value& value : values)
        prepared.Bind(value);
    return prepared.Step() ? prepared.Integer(0) : 0;
}

void Connection::Attach(const Path& file, std::string_view schema)
{
    // The schema is pasted into the statement, so it has to be a plain name from the code. The
    // path is bound as a value and may hold quotes.
    Run(fmt::format("ATTACH DATABASE ? AS {}", schema), {file.string()});
}

void Connection::Abandon() noexcept
{
    // Some failures, a full disk among them, have rolled the transaction back already.
    if (isInTransaction())
        sqlite3_exec(get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int64_t Connection::totalChanges() const
{
    return sqlite3_total_changes64(get());
}

bool Connection::isInTransaction() const
{
    return sqlite3_get_autocommit(get()) == 0;
}

bool Connection::isReadOnly(std::string_view schema) const
{
    // SQLite answers -1 for a schema that it does not know, which counts as not read-only here.
    return sqlite3_db_readonly(get(), std::string(schema).c_str()) == 1;
}

Statement::Statement(const Connection& connection, std::string_view sql) : m_Connection(connection.get())
{
    // The length is passed along, so the text needs no terminating zero. Only the first statement
    // in it is compiled; several at once need Connection::Execute.
    Check(sqlite3_prepare_v2(m_Connection, sql.data(), static_cast<int>(sql.size()), &m_Statement, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(m_Statement);
}

Statement& Statement::Bind(const Value& value)
{
    // SQLite numbers parameters from 1, so the counter goes up before it is used. Each call fills
    // the next parameter.
    const int index = ++m_Bound;
    if (const auto* integer = std::get_if<int64_t>(&value))
        Check(sqlite3_bind_int64(m_Statement, index, *integer));
    else {
        // A null pointer would bind NULL rather than the empty text.
        const std::string_view text = std::get<std::string_view>(value);
        // SQLITE_TRANSIENT has SQLite copy the text, so the caller's string may go away before the
        // first Step.
        Check(sqlite3_bind_text64(m_Statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
    }
    return *this;
}

bool Statement::Step()
{
    const int status = sqlite3_step(m_Statement);
    if (status == SQLITE_ROW)
        return true;
    if (status != SQLITE_DONE)
        Throw(m_Connection, status);
    return false;
}

int64_t Statement::Integer(int column) const
{
    return sqlite3_column_int64(m_Statement, column);
}

std::string Statement::Text(int column) const
{
    const auto* text = sqlite3_column_text(m_Statement, column);
    // The length is read after the text, when the column is in UTF-8, and keeps any zero bytes
    // inside the value.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Statement, column))
                : std::string();
}

Row Statement::Columns() const
{
    Row row(static_cast<size_t>(sqlite3_column_count(m_Statement)));
    for (int column = 0; std::string & value : row)
        value = Text(column++);
    return row;
}

void Statement::Check(int status) const
{
    if (status != SQLITE_OK)
        Throw(m_Connection, status);
}

Transaction::Transaction(Connection& connection) : m_Connection(&connection)
{
    // Takes the write lock at once instead of at the first write, so what is read inside cannot be
    // changed by another connection before the write.
    connection.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (m_Connection)
        m_Connection->Abandon();
}

void Transaction::Commit()
{
    std::exchange(m_Connection, nullptr)->Execute("COMMIT");
}

Backup::Backup(Connection& from, Connection& to)
    : m_To(to.get()), m_Backup(sqlite3_backup_init(to.get(), "main", from.get(), "main"))
{
    // SQLite notes a failed start of a backup on the destination's connection, so the error is
    // read from there.
    if (!m_Backup)
        Throw(m_To, sqlite3_errcode(m_To));
}

Backup::~Backup()
{
    sqlite3_backup_finish(m_Backup);
}

bool Backup::Step(int pages)
{
    const int status = sqlite3_backup_step(m_Backup, pages);
    if (status == SQLITE_DONE)
        return true;
    // Pages remain, or a lock stood in the way; in either case the same call can be made again
    // later.
    if (status == SQLITE_OK || status == SQLITE_BUSY || status == SQLITE_LOCKED)
        return false;
    Throw(m_To, status);
}

bool IsDamaged(Connection& connection, std::string_view isPlausible)
{
    try {
        // The 1 stops the check at its first finding. A sound database answers with the single row
        // "ok".
        if (connection.QueryValue("PRAGMA quick_check(1)") != "ok")
            return true;
        // The query has to answer exactly 1; an empty one skips this test. A file of zero bytes
        // passes the check above as an empty database, but a query on one of its tables then fails
        // with SQLITE_ERROR and lands below as damage.
        return !isPlausible.empty() && connection.QueryInteger(isPlausible) != 1;
    } catch (const Error& error) {
        if (!error.isDamage)
            throw;
        return true;
    }
}

Found Inspect(const Path& file, std::string_view isPlausible)
{
    std::error_code unknown;
    const auto status = std::filesystem::symlink_status(file, unknown);
    if (!std::filesystem::exists(status))
        return Found::Missing;
    // Links are not followed, so a link is Damaged even if it leads to a good database, as is a
    // folder of that name.
    if (!std::filesystem::is_regular_file(status))
        return Found::Damaged;
    try {
        // Opened without the create flag, so that looking at a file cannot bring a new one into
        // being.
        Connection connection(file, Connection::Mode::ReadWrite);
        return IsDamaged(connection, isPlausible) ? Found::Damaged : Found::Good;
    } catch (const Error& error) {
        if (!error.isDamage)
            throw;
        return Found::Damaged;
    }
}

} // namespace Velmora::Sqlite

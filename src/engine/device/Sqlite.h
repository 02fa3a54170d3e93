#pragma once

#include "engine/device/Files.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_backup;

// SQLite for the services and for the device's records. Every failure throws Sqlite::Error, which says whether it is
// damage (the file is not the database it should be) or a moment's trouble (a full disk, a busy file, no right to
// write), which says nothing against the data.
namespace Velmora::Sqlite {

struct Error : std::runtime_error {
    Error(std::string message, int status);

    int status;
    bool isDamage; // corrupt, not a database, or a table or a column that is not there
};

using Value = std::variant<int64_t, std::string_view>;
using Values = std::initializer_list<Value>;
using Row = std::vector<std::string>;

// A connection, with the function checksum(...) that the records keep beside their rows: XXH3 of every value given,
// their types and their order, as an integer. It tells a flipped bit that SQLite's own checks take for good data.
class Connection {
public:
    enum class Mode { ReadWrite, ReadWriteCreate };

    // Waits so long for a file that another connection holds.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    explicit Connection(const Path& file, Mode mode = Mode::ReadWriteCreate);

    sqlite3* get() const { return m_Connection.get(); }

    // Statements without parameters, any number of them.
    void Execute(std::string_view statements);

    // One statement; values only ever reach it through its "?" parameters. Returns whether a row was changed.
    bool Run(std::string_view statement, Values values = {});

    std::vector<Row> Query(std::string_view statement, Values values = {});
    // The first column of the first row.
    std::optional<std::string> QueryValue(std::string_view statement, Values values = {});
    int64_t QueryInteger(std::string_view statement, Values values = {});

    void Attach(const Path& file, std::string_view schema);

    // Rolls back the transaction that is open, if one is; never throws.
    void Abandon() noexcept;

    // Rows changed over the connection's life: a change between two readings means something was written.
    int64_t totalChanges() const;
    bool isInTransaction() const;
    bool isReadOnly(std::string_view schema = "main") const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection;
};

class Statement {
public:
    Statement(const Connection& connection, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const Value& value);
    // Whether a row came.
    bool Step();

    int64_t Integer(int column) const;
    std::string Text(int column) const;
    Row Columns() const;

private:
    void Check(int status) const;

    sqlite3* m_Connection;
    sqlite3_stmt* m_Statement = nullptr;
    int m_Bound = 0;
};

// Writes alone and as a whole: what is not committed is rolled back when it goes.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Connection* m_Connection;
};

// Copies the main file of one connection over that of another, in steps, so that the source can be written between
// them; a step that finds it busy leaves the rest to the next.
class Backup {
public:
    Backup(Connection& from, Connection& to);
    ~Backup();
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    // Whether all is copied; pages < 0 copies the rest at once.
    bool Step(int pages = -1);

private:
    sqlite3* m_To;
    sqlite3_backup* m_Backup;
};

// The one damage check. A file is damaged when it is not a plain file, not a database, fails quick_check, or when
// isPlausible, a query over it, does not answer 1: a record that reads well but cannot be true is as damaged as one
// that does not read. Throws only for a moment's trouble.
enum class Found { Missing, Damaged, Good };
Found Inspect(const Path& file, std::string_view isPlausible = {});
// The same for a connection's main file.
bool IsDamaged(Connection& connection, std::string_view isPlausible = {});

} // namespace Velmora::Sqlite

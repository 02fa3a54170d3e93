#include "engine/device/PurchaseRecord.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>

namespace Velmora {
namespace {

// Every change is written to both files in one transaction. In a rollback journal, unlike a write-ahead log, SQLite
// commits a transaction over several files as one.
constexpr const char* RECORD_FILES[] = {"Purchases.db", "Purchases.copy.db"};
constexpr const char* SCHEMAS[] = {"main", "copy"};
constexpr const char* JOURNAL_SUFFIX = "-journal";

// The two JSON copies that the record was kept in before: read once, when there is no record yet.
constexpr const char* OLD_FILES[] = {"Purchases.json", "Purchases.copy.json"};

struct OldLedger {
    int64_t purchaseCount = 0;
    std::vector<Transaction> unconsumed;
    int64_t revision = 0;
    bool isLost = false;

    RECORD(purchaseCount, unconsumed, revision, isLost)
};

struct SqlError : std::runtime_error {
    SqlError(sqlite3* connection, int status)
        : std::runtime_error(sqlite3_errmsg(connection)),
          isDamage(status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR)
    {
    }

    bool isDamage; // the file is not a record; SQLITE_ERROR is a table or a column that is not there
};

class Statement {
public:
    Statement(sqlite3* connection, const std::string& sql) : m_Connection(connection)
    {
        Check(sqlite3_prepare_v2(connection, sql.c_str(), -1, &m_Statement, nullptr));
    }
    ~Statement() { sqlite3_finalize(m_Statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(std::string_view text)
    {
        // A null pointer would bind NULL rather than the empty text.
        Check(sqlite3_bind_text64(m_Statement, ++m_Bound, text.empty() ? "" : text.data(), text.size(),
                                  SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }

    // Whether a row came.
    bool Step()
    {
        const int status = sqlite3_step(m_Statement);
        if (status == SQLITE_ROW)
            return true;
        if (status != SQLITE_DONE)
            throw SqlError(m_Connection, status);
        return false;
    }

    int64_t Integer(int column) const { return sqlite3_column_int64(m_Statement, column); }
    std::string Text(int column) const
    {
        const auto* text = sqlite3_column_text(m_Statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_Statement, column))
                    : std::string();
    }

private:
    void Check(int status) const
    {
        if (status != SQLITE_OK)
            throw SqlError(m_Connection, status);
    }

    sqlite3* m_Connection;
    sqlite3_stmt* m_Statement = nullptr;
    int m_Bound = 0;
};

void Execute(sqlite3* connection, const std::string& sql)
{
    if (const int status = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr); status != SQLITE_OK)
        throw SqlError(connection, status);
}

// Runs the statement once for each file.
void ExecuteInBoth(sqlite3* connection, std::string_view sql, std::initializer_list<std::string_view> values = {})
{
    for (const char* schema : SCHEMAS) {
        Statement statement(connection, fmt::format(fmt::runtime(sql), schema));
        for (const std::string_view value : values)
            statement.Bind(value);
        statement.Step();
    }
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection Connect(const Path& file, int flags)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
    Connection owned(connection, sqlite3_close);
    if (status != SQLITE_OK)
        throw SqlError(connection, status);
    return owned;
}

class Writing {
public:
    explicit Writing(sqlite3* connection) : m_Connection(connection) { Execute(connection, "BEGIN IMMEDIATE"); }
    ~Writing()
    {
        if (m_Connection)
            sqlite3_exec(m_Connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() { Execute(std::exchange(m_Connection, nullptr), "COMMIT"); }

private:
    sqlite3* m_Connection;
};

enum class Found { Missing, Damaged, Good };

// A record that reads well but cannot be true is as damaged as one that does not read.
constexpr const char* IS_PLAUSIBLE = R"(
    SELECT (SELECT count(*) FROM notes) = 1
       AND NOT EXISTS (SELECT * FROM notes WHERE isLost IS NOT 0 AND isLost IS NOT 1)
       AND NOT EXISTS (SELECT * FROM payments
                       WHERE typeof(id) != 'text' OR id = '' OR typeof(productId) != 'text' OR productId = ''
                          OR typeof(payload) != 'text' OR (isConsumed IS NOT 0 AND isConsumed IS NOT 1)))";

Found Inspect(const Path& file)
{
    std::error_code unknown;
    const auto status = std::filesystem::symlink_status(file, unknown);
    if (!std::filesystem::exists(status))
        return Found::Missing;
    if (!std::filesystem::is_regular_file(status))
        return Found::Damaged;
    try {
        const Connection connection = Connect(file, SQLITE_OPEN_READWRITE);
        Statement check(connection.get(), "PRAGMA quick_check(1)");
        if (!check.Step() || check.Text(0) != "ok")
            return Found::Damaged;
        Statement plausible(connection.get(), IS_PLAUSIBLE);
        return plausible.Step() && plausible.Integer(0) == 1 ? Found::Good : Found::Damaged;
    } catch (const SqlError& error) {
        if (!error.isDamage)
            throw;
        return Found::Damaged;
    }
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

bool IsPlausible(const OldLedger& ledger)
{
    std::set<std::string> ids;
    const bool areWhole = std::ranges::all_of(ledger.unconsumed, [&](const Transaction& held) {
        return !held.id.empty() && !held.productId.empty() && ids.insert(held.id).second;
    });
    return areWhole && ledger.revision >= 0 && ledger.purchaseCount >= 0
           && ledger.purchaseCount >= static_cast<int64_t>(ledger.unconsumed.size());
}

// The newer of the old copies that read and can be true. A copy that is there but damaged may have held the newer
// payments, so that is told as a loss.
OldLedger ReadOldLedger(const Path& folder)
{
    std::optional<OldLedger> newest;
    bool isAnyDamaged = false;
    for (const char* name : OLD_FILES) {
        const Path file = folder / name;
        std::error_code unknown;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, unknown)))
            continue;
        const Result<std::string> text = Files::Read(file);
        std::optional<OldLedger> ledger;
        if (text) {
            if (auto read = FromJson<OldLedger>(*text); read && IsPlausible(*read))
                ledger = *std::move(read);
        }
        if (!ledger) {
            Log::Warning("{} is damaged: a payment that only it held may be lost", file.string());
            isAnyDamaged = true;
        } else if (!newest || ledger->revision > newest->revision) {
            newest = std::move(ledger);
        }
    }
    OldLedger ledger = newest.value_or(OldLedger{});
    ledger.isLost = ledger.isLost || isAnyDamaged;
    return ledger;
}

void TakeOverOldLedger(sqlite3* connection, const Path& folder)
{
    const OldLedger ledger = ReadOldLedger(folder);
    for (const Transaction& held : ledger.unconsumed) {
        ExecuteInBoth(connection, "INSERT OR IGNORE INTO {}.payments (id, productId, payload) VALUES (?, ?, ?)",
                      {held.id, held.productId, held.payload});
    }
    if (ledger.isLost)
        ExecuteInBoth(connection, "UPDATE {}.notes SET isLost = 1");
}

// Fills a file made anew from the other. Otherwise the two differ only when one was changed from outside, as by putting
// back an older copy: the union keeps every payment, and a payment consumed in either stays consumed.
// Two files that agree are not changed at all, so that a full disk still lets the payments be read.
void Reconcile(sqlite3* connection)
{
    Execute(connection, R"(
        INSERT OR IGNORE INTO main.payments (id, productId, payload, isConsumed)
            SELECT id, productId, payload, isConsumed FROM copy.payments ORDER BY rowid;
        INSERT OR IGNORE INTO copy.payments (id, productId, payload, isConsumed)
            SELECT id, productId, payload, isConsumed FROM main.payments ORDER BY rowid;
        UPDATE main.payments SET isConsumed = 1
            WHERE isConsumed = 0 AND id IN (SELECT id FROM copy.payments WHERE isConsumed = 1);
        UPDATE copy.payments SET isConsumed = 1
            WHERE isConsumed = 0 AND id IN (SELECT id FROM main.payments WHERE isConsumed = 1);
        UPDATE main.notes SET isLost = 1 WHERE isLost = 0 AND (SELECT isLost FROM copy.notes) = 1;
        UPDATE copy.notes SET isLost = 1 WHERE isLost = 0 AND (SELECT isLost FROM main.notes) = 1;)");
}

void MakeSchemas(sqlite3* connection)
{
    ExecuteInBoth(connection, "CREATE TABLE IF NOT EXISTS {}.payments (id TEXT PRIMARY KEY NOT NULL, productId TEXT "
                              "NOT NULL, payload TEXT NOT NULL, isConsumed INTEGER NOT NULL DEFAULT 0)");
    ExecuteInBoth(connection, "CREATE TABLE IF NOT EXISTS {}.notes (isLost INTEGER NOT NULL)");
    ExecuteInBoth(connection, "INSERT INTO {0}.notes SELECT 0 WHERE NOT EXISTS (SELECT * FROM {0}.notes)");
}

template <class Step>
auto Guarded(std::string_view what, Step step) -> Result<decltype(step())>
{
    try {
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            return {};
        } else {
            return step();
        }
    } catch (const std::exception& error) {
        return Failure{fmt::format("The record of payments could not be {}: {}", what, error.what())};
    }
}

} // namespace

Result<PurchaseRecord> PurchaseRecord::Open(const Path& folder)
{
    return Guarded("opened", [&] {
        if (const Result<> created = Files::CreateFolder(folder); !created)
            throw std::runtime_error(created.error());
        bool isAnyGood = false;
        bool isAnyDamaged = false;
        for (const char* name : RECORD_FILES) {
            const Path file = folder / name;
            ClearJournalPlace(file);
            const Found found = Inspect(file);
            isAnyGood = isAnyGood || found == Found::Good;
            if (found == Found::Damaged) {
                isAnyDamaged = true;
                SetAsideWhole(file);
            }
        }

        Connection connection = Connect(folder / RECORD_FILES[0], SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Statement attach(connection.get(), "ATTACH DATABASE ? AS copy");
        attach.Bind((folder / RECORD_FILES[1]).string()).Step();
        for (const char* schema : SCHEMAS) {
            Execute(connection.get(), fmt::format("PRAGMA {}.journal_mode = DELETE", schema));
            Execute(connection.get(), fmt::format("PRAGMA {}.synchronous = FULL", schema));
        }

        Writing writing(connection.get());
        const sqlite3_int64 changesBefore = sqlite3_total_changes64(connection.get());
        MakeSchemas(connection.get());
        if (!isAnyGood && isAnyDamaged) {
            Log::Warning("The record of payments is damaged past repair");
            ExecuteInBoth(connection.get(), "UPDATE {}.notes SET isLost = 1");
        } else if (!isAnyGood) {
            TakeOverOldLedger(connection.get(), folder);
        }
        Reconcile(connection.get());
        // Even a commit of nothing over two files writes, and fails on a full disk: one that repaired nothing is
        // rolled back. A file made anew has at least its note added, so it is always committed.
        if (sqlite3_total_changes64(connection.get()) != changesBefore)
            writing.Commit();

        // Only now is all that they held in the record.
        for (const char* name : OLD_FILES) {
            if (const Result<> deleted = Files::Delete(folder / name); !deleted)
                Log::Warning("{}", deleted.error());
        }
        return PurchaseRecord(connection.release());
    });
}

PurchaseRecord::PurchaseRecord(sqlite3* connection) : m_Connection(connection, sqlite3_close) {}
PurchaseRecord::PurchaseRecord(PurchaseRecord&&) noexcept = default;
PurchaseRecord& PurchaseRecord::operator=(PurchaseRecord&&) noexcept = default;
PurchaseRecord::~PurchaseRecord() = default;

std::vector<Transaction> PurchaseRecord::Unconsumed() const
{
    std::vector<Transaction> unconsumed;
    const Result<> read = Guarded("read", [&] {
        Statement rows(m_Connection.get(), "SELECT id, productId, payload FROM payments WHERE isConsumed = 0 "
                                           "ORDER BY rowid");
        while (rows.Step())
            unconsumed.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
    });
    if (!read)
        Log::Warning("{}", read.error());
    return unconsumed;
}

Result<Transaction> PurchaseRecord::Add(const std::string& productId, const std::string& payload)
{
    return Guarded("written", [&] {
        Writing writing(m_Connection.get());
        Statement count(m_Connection.get(), "SELECT count(*) FROM payments");
        count.Step();
        // With the date in it, an id is not given out again even if the record is lost.
        const Transaction payment{fmt::format("sandbox-{}-{}", Time::UnixMilliseconds(), count.Integer(0) + 1),
                                  productId, payload};
        ExecuteInBoth(m_Connection.get(), "INSERT INTO {}.payments (id, productId, payload) VALUES (?, ?, ?)",
                      {payment.id, payment.productId, payment.payload});
        writing.Commit();
        return payment;
    });
}

Result<> PurchaseRecord::Consume(const std::string& transactionId)
{
    return Guarded("written", [&] {
        Writing writing(m_Connection.get());
        ExecuteInBoth(m_Connection.get(), "UPDATE {}.payments SET isConsumed = 1 WHERE id = ?", {transactionId});
        writing.Commit();
    });
}

bool PurchaseRecord::isLost() const
{
    const Result<bool> lost = Guarded("read", [&] {
        Statement note(m_Connection.get(), "SELECT isLost FROM notes");
        return note.Step() && note.Integer(0) == 1;
    });
    if (!lost)
        Log::Warning("{}", lost.error());
    return lost && *lost;
}

Result<> PurchaseRecord::ForgetLoss()
{
    return Guarded("written", [&] {
        Writing writing(m_Connection.get());
        ExecuteInBoth(m_Connection.get(), "UPDATE {}.notes SET isLost = 0");
        writing.Commit();
    });
}

} // namespace Velmora

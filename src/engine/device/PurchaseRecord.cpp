/*
 * Keeps the sandbox's payments in SQLite, through a TwinRecord that is given the tables, their
 * validity rules and the steps for merging and first filling. Open builds that design, and only
 * after it has succeeded deletes the older JSON copies. Each later change runs inside a
 * Sqlite::Transaction and goes through RunInBoth, with the row's checksum set in the same
 * statement. SQLite's exceptions end at Guarded, which turns them into a Failure for the public
 * methods to return or log.
 */
#include "engine/device/PurchaseRecord.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/TwinRecord.h"

#include <fmt/core.h>

#include <set>

namespace Velmora {
namespace {

// Each write sets the row's checksum.
constexpr const char* INSERT_PAYMENT =
    "INSERT OR IGNORE INTO {}.payments (id, productId, payload, isConsumed, checksum) "
    "VALUES (?1, ?2, ?3, 0, checksum(?1, ?2, ?3, 0))";
constexpr const char* NOTE_LOSS = "UPDATE {}.notes SET isLost = 1, checksum = checksum(1)";

// The two JSON copies that the record was kept in before: read once, when there is no record yet.
constexpr const char* OLD_FILES[] = {"Purchases.json", "Purchases.copy.json"};

// What one old JSON copy holds. It lists only payments not yet consumed; of the consumed ones it
// has no more than their share in purchaseCount.
struct OldLedger {
    int64_t purchaseCount = 0;
    std::vector<Transaction> unconsumed;
    int64_t revision = 0;
    bool isLost = false;

    RECORD(purchaseCount, unconsumed, revision, isLost)
};

// Tells whether a ledger that parsed can also be true: ids present and unique, products named, and
// no more payments held than were ever made. Two held payments with a purchaseCount of 1 are
// refused, for example. An empty payload is allowed.
bool IsPlausible(const OldLedger& ledger)
{
    std::set<std::string> ids;
    // insert(...).second is false when the id is in the set already, which is how a duplicate
    // fails the check.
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
        // symlink_status does not follow links, so a link that leads nowhere counts as a file that
        // is there. It then fails to read and is told as damage, while a copy that is simply
        // absent is skipped.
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
            // Remembered even if the other copy reads well: with one copy at revision 7 and the
            // other unreadable, the result is revision 7 with isLost set.
            isAnyDamaged = true;
        } else if (!newest || ledger->revision > newest->revision) {
            // Only a higher revision replaces the first find, so at equal revisions the copy named
            // first in OLD_FILES stays.
            newest = std::move(ledger);
        }
    }
    // With neither file there, this is an empty ledger with no loss, and the record starts out
    // blank.
    OldLedger ledger = newest.value_or(OldLedger{});
    ledger.isLost = ledger.isLost || isAnyDamaged;
    return ledger;
}

void TakeOverOldLedger(TwinRecord& record, const Path& folder)
{
    const OldLedger ledger = ReadOldLedger(folder);
    for (const Transaction& held : ledger.unconsumed) {
        // INSERT OR IGNORE leaves a payment alone whose id is in the table already, so going
        // through the same ledger twice adds nothing.
        record.RunInBoth(INSERT_PAYMENT, {held.id, held.productId, held.payload});
    }
    if (ledger.isLost)
        record.RunInBoth(NOTE_LOSS);
}

// Two files that both hold a payment differ only when one was put back from outside, older: a payment consumed in
// either stays consumed, and a loss noted in either stays noted. The server's list of what it granted settles the rest.
void Reconcile(Sqlite::Connection& connection)
{
    // The pairs work in both directions. If payment A is consumed only in the copy and B only in
    // main, the first statement marks A in main and the second marks B in the copy, after which
    // both agree. Each checksum is computed anew because isConsumed is part of it. Payments that
    // only one file holds are not touched here.
    connection.Execute(R"(
        UPDATE main.payments SET isConsumed = 1, checksum = checksum(id, productId, payload, 1)
            WHERE isConsumed = 0 AND id IN (SELECT id FROM copy.payments WHERE isConsumed = 1);
        UPDATE copy.payments SET isConsumed = 1, checksum = checksum(id, productId, payload, 1)
            WHERE isConsumed = 0 AND id IN (SELECT id FROM main.payments WHERE isConsumed = 1);
        UPDATE main.notes SET isLost = 1, checksum = checksum(1)
            WHERE isLost = 0 AND (SELECT isLost FROM copy.notes) = 1;
        UPDATE copy.notes SET isLost = 1, checksum = checksum(1)
            WHERE isLost = 0 AND (SELECT isLost FROM main.notes) = 1;)");
}

TwinRecord::Design DesignOf(const Path& folder)
{
    // The fields stand in the order in which the checksum(...) calls in this file take their
    // values; the hash depends on that order, so a new column has to be added to all of them
    // alike. The isTrue rules test typeof because SQLite lets a column hold values of another type
    // than the declared one. The seed adds a row to notes only while that table is empty, which
    // keeps it at a single row. The fill step holds its own copy of folder, as it runs after this
    // function has returned.
    return {
        .files = {"Purchases.db", "Purchases.copy.db"},
        .tables = {{.name = "payments",
                    .columns = "id TEXT PRIMARY KEY NOT NULL, productId TEXT NOT NULL, payload TEXT NOT NULL, "
                               "isConsumed INTEGER NOT NULL DEFAULT 0",
                    .fields = "id, productId, payload, isConsumed",
                    .key = "id",
                    .isTrue = "typeof(id) = 'text' AND id != '' AND typeof(productId) = 'text' AND productId != '' "
                              "AND typeof(payload) = 'text' AND typeof(isConsumed) = 'integer' "
                              "AND isConsumed IN (0, 1)"},
                   {.name = "notes",
                    .columns = "isLost INTEGER NOT NULL",
                    .fields = "isLost",
                    .key = "'note'",
                    .isTrue = "typeof(isLost) = 'integer' AND isLost IN (0, 1)"}},
        .seeds = {"INSERT INTO {0}.notes (isLost, checksum) SELECT 0, checksum(0) "
                  "WHERE NOT EXISTS (SELECT * FROM {0}.notes)"},
        .reconcile = Reconcile,
        .fill = [folder](TwinRecord& record) { TakeOverOldLedger(record, folder); },
        .noteLoss = [](TwinRecord& record) { record.RunInBoth(NOTE_LOSS); },
    };
}

// Runs a step and turns what it throws into a Failure that names the action. A Sqlite::Transaction
// inside the step is destroyed while the exception leaves it, so an uncommitted write has been
// rolled back by the time the caller sees the Failure.
template <class Step>
auto Guarded(std::string_view what, Step step) -> Result<decltype(step())>
{
    try {
        // A void step has no value to put into the Result, so it needs a branch of its own.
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

std::vector<Transaction> ReadPayments(Sqlite::Connection& connection, int64_t isConsumed)
{
    std::vector<Transaction> payments;
    // Without a schema name, SQLite finds main's table before one of an attached file, so the rows
    // come from main. Ordering by rowid lists them as they were inserted.
    Sqlite::Statement rows(connection,
                           "SELECT id, productId, payload FROM payments WHERE isConsumed = ? ORDER BY rowid");
    rows.Bind(isConsumed);
    while (rows.Step())
        payments.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
    return payments;
}

} // namespace

Result<PurchaseRecord> PurchaseRecord::Open(const Path& folder)
{
    Result<TwinRecord> record = TwinRecord::Open(folder, DesignOf(folder));
    if (!record)
        return Failure{fmt::format("The record of payments could not be opened: {}", record.error())};
    // Only now is all that they held in the record.
    for (const char* name : OLD_FILES) {
        // A file that cannot be deleted is only worth a warning, since its payments are in the
        // record by now.
        if (const Result<> deleted = Files::Delete(folder / name); !deleted)
            Log::Warning("{}", deleted.error());
    }
    return PurchaseRecord(std::make_unique<TwinRecord>(*std::move(record)));
}

PurchaseRecord::PurchaseRecord(std::unique_ptr<TwinRecord> record) : m_Record(std::move(record)) {}
// The moves and the destructor are defined here because the header only declares TwinRecord, and
// unique_ptr needs the whole type to delete it.
PurchaseRecord::PurchaseRecord(PurchaseRecord&&) noexcept = default;
PurchaseRecord& PurchaseRecord::operator=(PurchaseRecord&&) noexcept = default;
PurchaseRecord::~PurchaseRecord() = default;

std::vector<Transaction> PurchaseRecord::Unconsumed() const
{
    return Read(0);
}

std::vector<Transaction> PurchaseRecord::Consumed() const
{
    return Read(1);
}

// A failed read is logged and gives an empty list, so to the caller it looks the same as having no
// such payments.
std::vector<Transaction> PurchaseRecord::Read(int64_t isConsumed) const
{
    Result<std::vector<Transaction>> read =
        Guarded("read", [&] { return ReadPayments(m_Record->connection(), isConsumed); });
    if (!read) {
        Log::Warning("{}", read.error());
        return {};
    }
    return *std::move(read);
}

Result<Transaction> PurchaseRecord::Add(const std::string& productId, const std::string& payload)
{
    return Guarded("written", [&] {
        Sqlite::Transaction writing(m_Record->connection());
        // Counted inside the transaction, whose BEGIN IMMEDIATE holds the write lock, so no other
        // connection can add a row before the insert. Consumed payments remain as rows, so the
        // count grows with each payment and two in one millisecond still get different ids: with
        // three rows present, the new id ends in "-4".
        const int64_t count = m_Record->connection().QueryInteger("SELECT count(*) FROM payments");
        // With the date in it, an id is not given out again even if the record is lost.
        const Transaction payment{fmt::format("sandbox-{}-{}", Time::UnixMilliseconds(), count + 1), productId,
                                  payload};
        m_Record->RunInBoth(INSERT_PAYMENT, {payment.id, payment.productId, payment.payload});
        writing.Commit();
        return payment;
    });
}

Result<> PurchaseRecord::Consume(const std::string& transactionId)
{
    return Guarded("written", [&] {
        Sqlite::Transaction writing(m_Record->connection());
        // The checksum takes a literal 1 because expressions in an UPDATE see the row's old
        // values, where isConsumed may still be 0. An id that is not in the table changes no row
        // and is still a success, as is consuming a payment twice.
        m_Record->RunInBoth("UPDATE {}.payments SET isConsumed = 1, checksum = checksum(id, productId, payload, 1) "
                            "WHERE id = ?",
                            {transactionId});
        writing.Commit();
    });
}

bool PurchaseRecord::isLost() const
{
    const Result<bool> lost =
        Guarded("read", [&] { return m_Record->connection().QueryInteger("SELECT isLost FROM notes") == 1; });
    if (!lost)
        Log::Warning("{}", lost.error());
    // A record that cannot be read gives false here, with only the warning to tell it from one
    // without a loss.
    return lost && *lost;
}

Result<> PurchaseRecord::ForgetLoss()
{
    return Guarded("written", [&] {
        Sqlite::Transaction writing(m_Record->connection());
        // Cleared in both files at once: if one kept the note, Reconcile would carry it back into
        // the other.
        m_Record->RunInBoth("UPDATE {}.notes SET isLost = 0, checksum = checksum(0)");
        writing.Commit();
    });
}

} // namespace Velmora

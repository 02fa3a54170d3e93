/*
 * Keeps in an SQLite record with two files what the device still owes the server or must remember
 * about it: refusals, moves, slots to send back, granted payments and a single row of notes. Get
 * opens the record, takes over the older files when it is made, and returns the one shared object.
 * Changes pass through Write, which puts them in a transaction, and queries pass through Read.
 * Neither lets a database error out: a failed change is logged, and a failed query looks like an
 * empty result. The Keep and Note methods add or update entries, and the Settle methods delete
 * them.
 */
#include "player/OwedRecord.h"

#include "player/SaveUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/Folders.h"
#include "engine/device/Preferences.h"

#include <fmt/core.h>

#include <memory>

namespace Velmora {
namespace {

// Get looks for the first of these to tell whether an open record still has its file, and the log
// messages name it too.
constexpr const char* RECORD_FILES[] = {"Owed.db", "Owed.copy.db"};

// What kept all this before the record: read once, when the record is made, then removed.
constexpr const char* OLD_PROMISES = "Promises.json";
constexpr const char* OLD_GRANTED = "GrantedPayments.json";
constexpr const char* OLD_RESCUE_KEY = "RescueSlots";
constexpr const char* OLD_NOTICE_KEY = "AccountLostNotice";
constexpr const char* OLD_RESTORED_TIME_KEY = "AccountRestoredTime";

// Each write sets the row's checksum over its fields, in the order of the table.
constexpr const char* INSERT_DECLINE = "INSERT OR IGNORE INTO {}.declines (account, type, offerId, checksum) "
                                       "VALUES (?1, ?2, ?3, checksum(?1, ?2, ?3))";
// A move replaces the one held for the same account and slot, so only the latest is kept. A
// refusal or a granted payment that is already held stays as it was first written.
constexpr const char* INSERT_MOVE = "INSERT OR REPLACE INTO {}.moves (account, slotNumber, slot, checksum) "
                                    "VALUES (?1, ?2, ?3, checksum(?1, ?2, ?3))";
constexpr const char* INSERT_RETURN = "INSERT OR REPLACE INTO {}.returns (account, slotNumber, slot, checksum) "
                                      "VALUES (?1, ?2, ?3, checksum(?1, ?2, ?3))";
constexpr const char* INSERT_GRANTED =
    "INSERT OR IGNORE INTO {}.granted (account, transactionId, productId, claimType, checksum) "
    "VALUES (?1, ?2, ?3, ?4, checksum(?1, ?2, ?3, ?4))";
// There is no WHERE, because the table has a single row. It must exist already, as an UPDATE of an
// empty table changes nothing; the seed in DesignOf sees to that.
constexpr const char* SET_NOTES = "UPDATE {}.notes SET isRescueRequested = ?1, notice = ?2, restoredTime = ?3, "
                                  "givenBack = ?4, checksum = checksum(?1, ?2, ?3, ?4)";

// Shared by the moves and the returns, which have the same columns. Slot numbers run from 1 to 3,
// so a row for slot 0 or 4 does not pass.
constexpr const char* IS_SLOT = "typeof(account) = 'text' AND typeof(slotNumber) = 'integer' AND slotNumber >= 1 "
                                "AND slotNumber <= 3 AND typeof(slot) = 'text' AND json_valid(slot)";

// The keys join their parts with a line feed, char(10). Without it the account "ab" with the offer
// "c" and the account "a" with the offer "bc" would both give "abc". The fields stand in the order
// in which the statements above pass them to the checksum, and a change to one must be made in the
// other.
const TwinRecord::Table TABLES[] = {
    {.name = "declines",
     .columns = "account TEXT NOT NULL, type TEXT NOT NULL, offerId TEXT NOT NULL",
     .constraints = "PRIMARY KEY (account, offerId)",
     .fields = "account, type, offerId",
     .key = "account || char(10) || offerId",
     .isTrue = "typeof(account) = 'text' AND typeof(type) = 'text' AND typeof(offerId) = 'text' AND offerId != ''"},
    {.name = "moves",
     .columns = "account TEXT NOT NULL, slotNumber INTEGER NOT NULL, slot TEXT NOT NULL",
     .constraints = "PRIMARY KEY (account, slotNumber)",
     .fields = "account, slotNumber, slot",
     .key = "account || char(10) || slotNumber",
     .isTrue = IS_SLOT},
    {.name = "returns",
     .columns = "account TEXT NOT NULL, slotNumber INTEGER NOT NULL, slot TEXT NOT NULL",
     .constraints = "PRIMARY KEY (account, slotNumber)",
     .fields = "account, slotNumber, slot",
     .key = "account || char(10) || slotNumber",
     .isTrue = IS_SLOT},
    {.name = "granted",
     .columns = "account TEXT NOT NULL, transactionId TEXT NOT NULL, productId TEXT NOT NULL, claimType TEXT NOT NULL",
     .constraints = "PRIMARY KEY (account, transactionId)",
     .fields = "account, transactionId, productId, claimType",
     .key = "account || char(10) || transactionId",
     .isTrue = "typeof(account) = 'text' AND typeof(transactionId) = 'text' AND transactionId != '' "
               "AND typeof(productId) = 'text' AND typeof(claimType) = 'text'"},
    {.name = "notes",
     .columns = "isRescueRequested INTEGER NOT NULL, notice INTEGER NOT NULL, restoredTime INTEGER NOT NULL, "
                "givenBack INTEGER NOT NULL",
     .fields = "isRescueRequested, notice, restoredTime, givenBack",
     .key = "'notes'",
     .isTrue = "isRescueRequested IN (0, 1) AND notice IN (0, 1, 2) AND typeof(restoredTime) = 'integer' "
               "AND typeof(givenBack) = 'integer'"},
};

// The notes row in the order of its columns. WriteNotes replaces all four values, so a field that
// a caller leaves out is set back to 0.
struct Notes {
    int64_t isRescueRequested = 0;
    int64_t notice = 0;
    int64_t restoredTime = 0;
    int64_t givenBack = 0;
};

void WriteNotes(TwinRecord& record, const Notes& notes)
{
    record.RunInBoth(SET_NOTES, {notes.isRescueRequested, notes.notice, notes.restoredTime, notes.givenBack});
}

void KeepMoveIn(TwinRecord& record, const PromisedMove& move)
{
    // Slot numbers are bound as integers and the slot as JSON text, the types that IS_SLOT asks
    // for.
    record.RunInBoth(INSERT_MOVE, {move.account, int64_t{move.slotNumber}, ToJson(move.slot)});
}

void KeepDeclineIn(TwinRecord& record, const PromisedDecline& decline)
{
    record.RunInBoth(INSERT_DECLINE, {decline.account, ToString(decline.type), decline.offerId});
}

void NoteGrantedIn(TwinRecord& record, const GrantedPayment& payment)
{
    record.RunInBoth(INSERT_GRANTED, {payment.account, payment.transactionId, payment.productId, payment.claimType});
}

// A damaged old file is set aside, as it always was.
void TakeOverOldFiles(TwinRecord& record)
{
    const Path folder = Folders::data();
    if (const auto promises = SaveUtils::ReadRecordFile<PromisesRecord>(folder / OLD_PROMISES)) {
        for (const PromisedDecline& decline : promises->declines)
            KeepDeclineIn(record, decline);
        for (const PromisedMove& move : promises->moves)
            KeepMoveIn(record, move);
    }
    if (const auto granted = SaveUtils::ReadRecordFile<std::vector<GrantedPayment>>(folder / OLD_GRANTED)) {
        for (const GrantedPayment& payment : *granted)
            NoteGrantedIn(record, payment);
    }
    // Of the rescue key only its presence counts, whatever its value. A restored time that is
    // absent or does not parse becomes 0.
    WriteNotes(record,
               {.isRescueRequested = Preferences::HasKey(OLD_RESCUE_KEY) ? 1 : 0,
                .notice = Preferences::GetInt(OLD_NOTICE_KEY, 0),
                .restoredTime = Strings::Parse<int64_t>(Preferences::GetString(OLD_RESTORED_TIME_KEY)).value_or(0),
                .givenBack = 0});
}

void RemoveOldFiles()
{
    for (const char* name : {OLD_PROMISES, OLD_GRANTED}) {
        if (const Result<> deleted = Files::Delete(Folders::data() / name); !deleted)
            Log::Warning("{}", deleted.error());
    }
    // With none of the three keys left, the preferences are not saved again. This is the usual
    // case, since the function runs after each successful opening.
    if (!Preferences::HasKey(OLD_RESCUE_KEY) && !Preferences::HasKey(OLD_NOTICE_KEY)
        && !Preferences::HasKey(OLD_RESTORED_TIME_KEY))
        return;
    for (const char* key : {OLD_RESCUE_KEY, OLD_NOTICE_KEY, OLD_RESTORED_TIME_KEY})
        Preferences::DeleteKey(key);
    Preferences::Save();
}

TwinRecord::Design DesignOf()
{
    // The seed adds a notes row of zeros only where there is none, so it can run again without
    // touching existing notes.
    return {
        .files = {RECORD_FILES[0], RECORD_FILES[1]},
        .tables = {std::begin(TABLES), std::end(TABLES)},
        .seeds = {"INSERT INTO {0}.notes (isRescueRequested, notice, restoredTime, givenBack, checksum) "
                  "SELECT 0, 0, 0, 0, checksum(0, 0, 0, 0) WHERE NOT EXISTS (SELECT * FROM {0}.notes)"},
        .fill = TakeOverOldFiles,
    };
}

struct Opened {
    Path folder;
    std::unique_ptr<OwedRecord> record;
};

Opened& OpenedRecord()
{
    static Opened opened;
    return opened;
}

// Gives nothing, with a warning, for JSON that does not read as a slot; the callers then treat the
// row as if it were not there.
std::optional<SaveSlotType> SlotOf(const std::string& json)
{
    Result<SaveSlotType> slot = FromJson<SaveSlotType>(json);
    if (!slot) {
        Log::Warning("A slot in {} does not read: {}", RECORD_FILES[0], slot.error());
        return std::nullopt;
    }
    return *std::move(slot);
}

} // namespace

// The object is made on the first call, and made anew after Close, after a change of the data
// folder or when the first file is gone. A reference from an earlier call is no longer valid then,
// so it should be fetched again rather than stored.
OwedRecord& OwedRecord::Get()
{
    Opened& opened = OpenedRecord();
    // A record whose file was removed while it was open, as a test does with its folder, is made anew.
    if (opened.record && opened.folder == Folders::data() && Files::Exists(Folders::data() / RECORD_FILES[0]))
        return *opened.record;
    // The old list of payments has to be examined before the record is opened: opening may take it
    // over, and RemoveOldFiles deletes it afterwards. It counts as a witness only if it exists and
    // parses.
    const Path oldWitness = Folders::data() / OLD_GRANTED;
    const Result<std::string> oldText = Files::Exists(oldWitness) ? Files::Read(oldWitness) : Failure{};
    const bool hasOldWitness = oldText && FromJson<std::vector<GrantedPayment>>(*oldText);
    Result<TwinRecord> record = TwinRecord::Open(Folders::data(), DesignOf());
    // The old files go only once the record is open. If opening fails they stay, and a later
    // opening can still take them over.
    if (record)
        RemoveOldFiles();
    else
        Log::Error("What the device owes the server cannot be kept: {}", record.error());
    // The witness counts as lost when the record cannot be opened, when it was lost, or when it is
    // new and no readable old list preceded it. A first start with no old list therefore gives
    // true, while a new record made from a readable list gives false.
    const bool isWitnessLost = !record || record->wasLost() || (record->wasNew() && !hasOldWitness);
    opened.folder = Folders::data();
    // An object is made even when opening failed. It holds no record, so its writes log an error
    // and its reads return nothing, and callers need no check of their own.
    opened.record.reset(new OwedRecord(record ? std::optional(*std::move(record)) : std::nullopt, isWitnessLost));
    return *opened.record;
}

void OwedRecord::Close()
{
    OpenedRecord().record.reset();
}

OwedRecord::OwedRecord(std::optional<TwinRecord> record, bool isWitnessLost)
    : m_Record(std::move(record)), m_WasLost(m_Record && m_Record->wasLost()), m_IsWitnessLost(isWitnessLost)
{
}

// The text in what begins the log message, as in "A refusal was not kept", so it has to read as
// the subject of a sentence.
void OwedRecord::Write(std::string_view what, const std::function<void(TwinRecord&)>& change)
{
    if (!m_Record)
        return Log::Error("{} was not kept: {} could not be opened", what, RECORD_FILES[0]);
    try {
        // One transaction spans the whole change, in both files and over several statements. An
        // exception skips the Commit.
        Sqlite::Transaction writing(m_Record->connection());
        change(*m_Record);
        writing.Commit();
    } catch (const std::exception& error) {
        Log::Error("{} was not kept in {}: {}", what, RECORD_FILES[0], error.what());
    }
}

// An empty result can mean that no row matched, that the record is not open or that the query
// failed. Callers cannot tell these apart: IsDeclined, for one, answers false in all three cases.
std::vector<Sqlite::Row> OwedRecord::Read(std::string_view statement, Sqlite::Values values) const
{
    if (!m_Record)
        return {};
    try {
        return m_Record->connection().Query(statement, values);
    } catch (const std::exception& error) {
        Log::Error("{} could not be read: {}", RECORD_FILES[0], error.what());
        return {};
    }
}

void OwedRecord::KeepDecline(const PromisedDecline& decline)
{
    Write("A refusal", [&](TwinRecord& record) { KeepDeclineIn(record, decline); });
}

void OwedRecord::SettleDecline(const std::string& account, const std::string& offerId)
{
    Write("A settled refusal", [&](TwinRecord& record) {
        record.RunInBoth("DELETE FROM {}.declines WHERE account = ? AND offerId = ?", {account, offerId});
    });
}

bool OwedRecord::IsDeclined(const std::string& account, const std::string& offerId) const
{
    return !Read("SELECT 1 FROM declines WHERE account = ? AND offerId = ?", {account, offerId}).empty();
}

std::vector<PromisedDecline> OwedRecord::DeclinesOf(const std::string& account) const
{
    std::vector<PromisedDecline> declines;
    // The rowid order gives the refusals in the order in which they were written. A type that does
    // not parse becomes the zero value of ClaimType, so the refusal itself is not dropped.
    for (const Sqlite::Row& row :
         Read("SELECT type, offerId FROM declines WHERE account = ? ORDER BY rowid", {account}))
        declines.push_back({account, ParseEnum<ClaimType>(row[0]).value_or(ClaimType{}), row[1]});
    return declines;
}

void OwedRecord::KeepMove(const PromisedMove& move)
{
    Write("A move to the next episode", [&](TwinRecord& record) { KeepMoveIn(record, move); });
}

void OwedRecord::SettleMove(const std::string& account, uint32_t slotNumber)
{
    Write("A settled move", [&](TwinRecord& record) {
        record.RunInBoth("DELETE FROM {}.moves WHERE account = ? AND slotNumber = ?", {account, int64_t{slotNumber}});
    });
}

// Raises the revision of a held move and never lowers it. A move at revision 5 becomes 8 when
// called with 8, and stays as it is when called with 5 or 3. Without a held move nothing is
// written.
void OwedRecord::RebaseMove(const std::string& account, uint32_t slotNumber, int64_t revision)
{
    std::optional<PromisedMove> move = MoveOf(account, slotNumber);
    if (!move || move->slot.revision >= revision)
        return;
    move->slot.revision = revision;
    KeepMove(*move);
}

std::optional<PromisedMove> OwedRecord::MoveOf(const std::string& account, uint32_t slotNumber) const
{
    const auto rows =
        Read("SELECT slot FROM moves WHERE account = ? AND slotNumber = ?", {account, int64_t{slotNumber}});
    if (rows.empty())
        return std::nullopt;
    const std::optional<SaveSlotType> slot = SlotOf(rows[0][0]);
    // A slot that does not read gives no move, though its row stays until it is settled or
    // replaced.
    return slot ? std::optional(PromisedMove{account, slotNumber, *slot}) : std::nullopt;
}

void OwedRecord::KeepReturn(const ReturnedSlot& slot)
{
    Write("A slot to send back", [&](TwinRecord& record) {
        record.RunInBoth(INSERT_RETURN, {slot.account, int64_t{slot.slotNumber}, ToJson(slot.slot)});
    });
}

void OwedRecord::SettleReturn(const std::string& account, uint32_t slotNumber)
{
    Write("A slot sent back", [&](TwinRecord& record) {
        record.RunInBoth("DELETE FROM {}.returns WHERE account = ? AND slotNumber = ?", {account, int64_t{slotNumber}});
    });
}

// Returns the slots by rising slot number. One that does not read is left out, and the others are
// still returned.
std::vector<ReturnedSlot> OwedRecord::ReturnsOf(const std::string& account) const
{
    std::vector<ReturnedSlot> slots;
    for (const Sqlite::Row& row :
         Read("SELECT slotNumber, slot FROM returns WHERE account = ? ORDER BY slotNumber", {account})) {
        if (const std::optional<SaveSlotType> slot = SlotOf(row[1]))
            slots.push_back({account, Strings::Parse<uint32_t>(row[0]).value_or(0), *slot});
    }
    return slots;
}

void OwedRecord::NoteGranted(const GrantedPayment& payment)
{
    Write("A granted payment", [&](TwinRecord& record) { NoteGrantedIn(record, payment); });
}

std::vector<GrantedPayment> OwedRecord::GrantedMissingFrom(const std::string& account,
                                                           const std::vector<std::string>& granted) const
{
    std::vector<GrantedPayment> missing;
    for (const Sqlite::Row& row : Read("SELECT transactionId, productId, claimType FROM granted WHERE account = ? "
                                       "ORDER BY rowid",
                                       {account})) {
        // Compares by transaction id alone, as the query has already narrowed the rows to the
        // account.
        if (std::ranges::find(granted, row[0]) == granted.end())
            missing.push_back({account, row[0], row[1], row[2]});
    }
    return missing;
}

// Asks for no account, so a payment is found whichever account it was noted for, also after
// MoveAccount.
bool OwedRecord::IsWitnessed(const std::string& transactionId) const
{
    return !Read("SELECT 1 FROM granted WHERE transactionId = ?", {transactionId}).empty();
}

// Moves the rows of all four account tables in one transaction, so that they change accounts
// together. The notes name no account and stay as they are.
void OwedRecord::MoveAccount(const std::string& fromAccount, const std::string& toAccount)
{
    if (fromAccount == toAccount)
        return;
    Write("What the lost account was owed", [&](TwinRecord& record) {
        // A row that the new account holds already gives way.
        record.RunInBoth("UPDATE OR REPLACE {}.declines SET account = ?2, checksum = checksum(?2, type, offerId) "
                         "WHERE account = ?1",
                         {fromAccount, toAccount});
        record.RunInBoth("UPDATE OR REPLACE {}.moves SET account = ?2, checksum = checksum(?2, slotNumber, slot) "
                         "WHERE account = ?1",
                         {fromAccount, toAccount});
        record.RunInBoth("UPDATE OR REPLACE {}.returns SET account = ?2, checksum = checksum(?2, slotNumber, slot) "
                         "WHERE account = ?1",
                         {fromAccount, toAccount});
        record.RunInBoth("UPDATE OR REPLACE {}.granted SET account = ?2, "
                         "checksum = checksum(?2, transactionId, productId, claimType) WHERE account = ?1",
                         {fromAccount, toAccount});
    });
}

void OwedRecord::RequestRescue()
{
    Write("A rescue of the slots", [&](TwinRecord& record) {
        // Sets only the flag and leaves a notice in place. The checksum takes the literal 1
        // because the column still has its old value at that point.
        record.RunInBoth("UPDATE {}.notes SET isRescueRequested = 1, "
                         "checksum = checksum(1, notice, restoredTime, givenBack)");
    });
}

bool OwedRecord::isRescueRequested() const
{
    const auto rows = Read("SELECT isRescueRequested FROM notes");
    // The rows hand their values over as text, hence the comparison with "1".
    return !rows.empty() && rows[0][0] == "1";
}

void OwedRecord::EndRescue()
{
    // Ends the request and puts up the rescue notice in a single write. The restored time and the
    // count of what was given back return to 0.
    Write("The end of a rescue",
          [&](TwinRecord& record) { WriteNotes(record, {.notice = static_cast<int64_t>(Notice::Rescue)}); });
}

void OwedRecord::NoteRestore(int64_t copyTime)
{
    // A notice that is already up stays, with its time and its count. Until DismissNotice clears
    // it, a further restore is not noted.
    if (notice() != Notice::None)
        return;
    Write("The notice of a restore", [&](TwinRecord& record) {
        // WriteNotes replaces the whole row, so a pending rescue request is read first and written
        // back with it.
        WriteNotes(record, {.isRescueRequested = isRescueRequested() ? 1 : 0,
                            .notice = static_cast<int64_t>(Notice::Restore),
                            .restoredTime = copyTime});
    });
}

void OwedRecord::NoteGivenBack(int count)
{
    // The count belongs to a notice, so without one nothing is added. NoteRestore and EndRescue
    // set it to 0, so it has to be added after them.
    if (count <= 0 || notice() == Notice::None)
        return;
    Write("What a restore gave back", [&](TwinRecord& record) {
        // Both expressions see the old count. With 2 held and 3 more, the row stores 5 and its
        // checksum is taken over 5 as well.
        record.RunInBoth("UPDATE {}.notes SET givenBack = givenBack + ?1, "
                         "checksum = checksum(isRescueRequested, notice, restoredTime, givenBack + ?1)",
                         {int64_t{count}});
    });
}

OwedRecord::Notice OwedRecord::notice() const
{
    const auto rows = Read("SELECT notice FROM notes");
    // The cast relies on the table's rule that a notice is 0, 1 or 2. No row, or a value that does
    // not parse, means no notice.
    return rows.empty() ? Notice::None : static_cast<Notice>(Strings::Parse<int>(rows[0][0]).value_or(0));
}

int64_t OwedRecord::restoredTime() const
{
    const auto rows = Read("SELECT restoredTime FROM notes");
    return rows.empty() ? 0 : Strings::Parse<int64_t>(rows[0][0]).value_or(0);
}

int OwedRecord::givenBack() const
{
    const auto rows = Read("SELECT givenBack FROM notes");
    return rows.empty() ? 0 : Strings::Parse<int>(rows[0][0]).value_or(0);
}

void OwedRecord::DismissNotice()
{
    // Clears the notice with its time and count, but carries over a rescue request that is still
    // pending.
    Write("The end of a notice",
          [&](TwinRecord& record) { WriteNotes(record, {.isRescueRequested = isRescueRequested() ? 1 : 0}); });
}

} // namespace Velmora

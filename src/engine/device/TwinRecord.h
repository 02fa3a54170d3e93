#pragma once

#include "engine/device/Sqlite.h"

#include <array>
#include <functional>

namespace Velmora {

// A record of the device kept in two SQLite files of one folder, "main" and "copy", that every change writes in one
// transaction, with full syncs. In a rollback journal, unlike a write-ahead log, SQLite commits a transaction over
// several files as one: a kill leaves both on the old state or both on the new one.
//
// Every row carries a checksum of its fields, which each write sets with the function checksum(...) of the connection:
// "checksum = checksum(id, productId, ...)", the fields in the table's order. When the record is opened,
// a file that does not read is set aside whole, and a row that fails its checksum or cannot be true is dropped from its
// file; then each file takes from the other what it lacks. So one damaged file, or one flipped bit, loses nothing.
class TwinRecord {
public:
    struct Table {
        std::string_view name;
        std::string_view columns;     // their definition; the checksum is added to them
        std::string_view constraints; // of the table, after the columns: "PRIMARY KEY (account, slotNumber)"
        std::string_view fields;      // what the checksum covers, as a list of columns
        std::string_view key;         // what tells one row from another
        std::string_view isTrue;      // a condition that every row that can be true meets
    };

    struct Design {
        std::array<const char*, 2> files; // names in the folder
        std::vector<Table> tables;
        // Statements run in both files once the damage is gone, "{}" standing for the schema: the rows that must be
        // there, for one.
        std::vector<std::string_view> seeds;
        // After the rows that one file lacked were taken from the other: settles rows that both hold but that differ,
        // which only a file put back from outside can leave.
        std::function<void(Sqlite::Connection&)> reconcile;
        // When neither file held the record yet: it is new, and may take over what came before it.
        std::function<void(TwinRecord&)> fill;
        // When something was lost: the record keeps a note of it, in the same transaction as the repair.
        std::function<void(TwinRecord&)> noteLoss;
    };

    // Fails when the files cannot be read or written at all. A full disk still opens a record that needs no repair.
    static Result<TwinRecord> Open(const Path& folder, const Design& design);

    // Both files were damaged in a place where neither could stand for the other: something may be lost.
    bool wasLost() const { return m_WasLost; }
    // Neither file held the record when it was opened.
    bool wasNew() const { return m_WasNew; }

    // Runs the statement once in each file, "{}" standing for the schema, within the caller's transaction.
    void RunInBoth(std::string_view statement, Sqlite::Values values = {});

    // Reads see the main file, which holds what the copy holds.
    Sqlite::Connection& connection() { return *m_Connection; }

    static constexpr const char* SCHEMAS[] = {"main", "copy"};

private:
    TwinRecord(std::unique_ptr<Sqlite::Connection> connection, bool wasLost);
    void OpenFiles(const Path& folder, const Design& design);

    std::unique_ptr<Sqlite::Connection> m_Connection;
    bool m_WasLost = false;
    bool m_WasNew = false;
};

} // namespace Velmora

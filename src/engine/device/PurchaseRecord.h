#pragma once

#include "engine/device/Billing.h"
#include "engine/device/Files.h"

#include <memory>

struct sqlite3;

namespace Velmora {

// The sandbox's payments, as a platform's store would keep them: in the data folder, in two SQLite files that every
// change writes in one transaction, with full syncs. A kill leaves both on the old state or both on the new one, and
// one damaged file is rebuilt from the other when the record is opened. A payment stays listed, consumed or not, so
// that one copy that is behind cannot hand a consumed payment over again.
class PurchaseRecord {
public:
    // Checks both files and repairs what one damage left. Fails only when the files cannot be read or written at all.
    static Result<PurchaseRecord> Open(const Path& folder);

    PurchaseRecord(PurchaseRecord&&) noexcept;
    PurchaseRecord& operator=(PurchaseRecord&&) noexcept;
    ~PurchaseRecord();

    std::vector<Transaction> Unconsumed() const;
    Result<Transaction> Add(const std::string& productId, const std::string& payload);
    Result<> Consume(const std::string& transactionId);

    // Both files were found damaged, so a payment may never be handed over. Kept until it is forgotten.
    bool isLost() const;
    Result<> ForgetLoss();

private:
    explicit PurchaseRecord(sqlite3* connection);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_Connection;
};

} // namespace Velmora

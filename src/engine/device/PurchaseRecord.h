#pragma once

#include "engine/device/Billing.h"
#include "engine/device/Files.h"

#include <memory>

namespace Velmora {

class TwinRecord;

// The sandbox's payments, as a platform's store would keep them: in the data folder, in two SQLite files that every
// change writes in one transaction, with full syncs and a checksum on each row (a TwinRecord). A kill leaves both on
// the old state or both on the new one, and one damaged file or row is rebuilt from the other when the record is
// opened. A payment stays listed, consumed or not, so that one copy that is behind cannot hand a consumed payment over
// again, and so that a payment that the server forgot can be claimed again.
class PurchaseRecord {
public:
    // Checks both files and repairs what one damage left. Fails only when the files cannot be read or written at all.
    static Result<PurchaseRecord> Open(const Path& folder);

    PurchaseRecord(PurchaseRecord&&) noexcept;
    PurchaseRecord& operator=(PurchaseRecord&&) noexcept;
    ~PurchaseRecord();

    std::vector<Transaction> Unconsumed() const;
    // Those that the server granted: it lists them in every save, unless it lost them.
    std::vector<Transaction> Consumed() const;
    Result<Transaction> Add(const std::string& productId, const std::string& payload);
    Result<> Consume(const std::string& transactionId);

    // Both files were found damaged, so a payment may never be handed over. Kept until it is forgotten.
    bool isLost() const;
    Result<> ForgetLoss();

private:
    explicit PurchaseRecord(std::unique_ptr<TwinRecord> record);
    std::vector<Transaction> Read(int64_t isConsumed) const;

    std::unique_ptr<TwinRecord> m_Record;
};

} // namespace Velmora

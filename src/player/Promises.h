#pragma once

#include "player/records/Promise.h"

#include <optional>

namespace Velmora {

// The one keeper of what the device has promised the server: each promise stays in a file of the data folder from
// before it is first sent until an answer of the server's settles it, so that neither a lost answer nor a kill nor a
// restart loses it. Promises are kept for their account, and only the same account sees them.
class Promises {
public:
    void KeepDecline(const PromisedDecline& decline);
    void SettleDecline(const std::string& account, const std::string& offerId);
    bool IsDeclined(const std::string& account, const std::string& offerId) const;
    std::vector<PromisedDecline> DeclinesOf(const std::string& account) const;

    // One move a slot: a newer one replaces it.
    void KeepMove(const PromisedMove& move);
    void SettleMove(const std::string& account, uint32_t slotNumber);
    // The move now follows that revision of its slot.
    void RebaseMove(const std::string& account, uint32_t slotNumber, int64_t revision);
    std::optional<PromisedMove> MoveOf(const std::string& account, uint32_t slotNumber) const;

private:
    const PromisesRecord& held() const;
    void Store();

    mutable std::optional<PromisesRecord> m_Held; // read from the file at the first use
};

} // namespace Velmora

#pragma once

#include "online/records/PostData.h"
#include "player/records/ClaimType.h"

#include <string>

namespace Velmora {
struct DynamicOffer;
}

namespace Velmora::Server {

class Account;
class Catalogue;

// One claim of one player. A claim that was granted before succeeds and grants nothing, because the game repeats a
// request whose answer was lost.
class Claim {
public:
    Claim(Account& account, const Catalogue& catalogue, int64_t now);

    // Changes the account's save, or refuses.
    void Grant(ClaimType type, const std::string& id, const PostClaimEnergyExtraData& extra);

private:
    void GrantEpisodeReward(const std::string& claimId);
    void GrantSouvenirReward(const std::string& episodeId);
    void GrantGift(const std::string& messageId);
    void GrantStartGems();
    void GrantFreePack();
    void SellForGems(const DynamicOffer& offer);
    void GrantPaidOffer(const DynamicOffer& offer, const std::string& transactionId);
    void GrantFreeOffer(const DynamicOffer& offer);
    void Decline(const DynamicOffer& offer);

    // False when the offer was already taken or declined on this occasion.
    bool UseOccasion(const DynamicOffer& offer);
    void HandOver(const DynamicOffer& offer);
    void MarkConsumed(const DynamicOffer& offer);

    Account& m_Account;
    SaveGameDataType& m_Save;
    const Catalogue& m_Catalogue;
    int64_t m_Now;
};

} // namespace Velmora::Server

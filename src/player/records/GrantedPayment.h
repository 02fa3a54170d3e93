#pragma once

#include "engine/core/Record.h"

#include <string>

namespace Velmora {

// A payment that the server answered as granted to an account, as the device keeps it.
struct GrantedPayment {
    std::string account;
    std::string transactionId;
    std::string productId;
    std::string claimType;

    RECORD(account, transactionId, productId, claimType)
};

} // namespace Velmora

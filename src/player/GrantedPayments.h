#pragma once

#include "player/records/GrantedPayment.h"

#include <string>
#include <vector>

// The device is the second witness of its payments: it keeps, in a file of its own, every one that the server answered
// as granted. A server that has gone back to an older state (its log cut short, an older copy of its database put back)
// no longer lists one of them in the save, and is sent its claim once more; it was never granted in the server's
// present, so it is granted then, and only then.
namespace Velmora::GrantedPayments {

// Kept on disk before it returns, and so before the billing consumes the payment.
void Note(const GrantedPayment& payment);

// The account's payments that a save does not list among its grantedTransactions.
std::vector<GrantedPayment> MissingFrom(const std::string& account, const std::vector<std::string>& granted);

// The server lost an account, and a new one takes over what the device had of it.
void MoveTo(const std::string& fromAccount, const std::string& toAccount);

} // namespace Velmora::GrantedPayments

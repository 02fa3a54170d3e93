/*
 * Holds the one billing platform in use, making the sandbox at the first Get if none was set.
 */
#include "engine/device/Billing.h"

#include "engine/device/SandboxBilling.h"

namespace Velmora {
namespace {

std::shared_ptr<Billing> s_Billing;

} // namespace

Billing& Billing::Get()
{
    if (!s_Billing)
        s_Billing = std::make_shared<SandboxBilling>();
    return *s_Billing;
}

void Billing::Set(std::shared_ptr<Billing> billing)
{
    s_Billing = std::move(billing);
}

} // namespace Velmora

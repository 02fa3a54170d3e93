#pragma once

#include "engine/device/Device.h"

namespace Velmora {

// A Linux desktop standing in for a phone.
class DesktopDevice final : public DeviceServices {
public:
    std::string locale() const override;
    std::string model() const override;
    std::string operatingSystem() const override;
    void Open(const std::string& target) override;

    // The services may well be on this very machine, so only a request can tell whether they answer.
    Reachability reachability() const override { return Reachability::Wifi; }
    // A desktop has nothing to shake.
    void Vibrate() override {}
};

} // namespace Velmora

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
    void Notify(const std::string& title, const std::string& text) override;

    // The services may well be on this very machine, so only a request can tell whether they answer.
    Reachability reachability() const override { return Reachability::Wifi; }
    // A desktop has none of a phone's applications, and nothing to shake.
    void OpenInApplication(const std::string&) override {}
    void Vibrate() override {}
};

} // namespace Velmora

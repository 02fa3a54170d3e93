#pragma once

#include "engine/device/Device.h"

namespace Velmora {

// A device that does as it is set, and notes what it was asked to do.
struct SimulatedDevice final : DeviceServices {
    std::string language = "en";
    Reachability network = Reachability::Wifi;
    std::string modelName = "Simulated";
    std::vector<std::string> opened;
    std::vector<std::string> notified;
    int vibrations = 0;

    std::string locale() const override { return language; }
    Reachability reachability() const override { return network; }
    std::string model() const override { return modelName; }
    std::string operatingSystem() const override { return "Simulated 1.0"; }
    void Open(const std::string& target) override { opened.push_back(target); }
    void OpenInApplication(const std::string& link) override { opened.push_back(link); }
    void Notify(const std::string& title, const std::string&) override { notified.push_back(title); }
    void Vibrate() override { ++vibrations; }
};

} // namespace Velmora

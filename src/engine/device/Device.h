#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Enum.h"

#include <memory>

namespace Velmora {

enum class SystemLanguage {
    Unknown,
    English,
    French,
    Spanish,
    German,
    Italian,
    Portuguese,
    Japanese,
    Korean,
    Russian,
    Chinese,
    ChineseSimplified,
    ChineseTraditional
};
ENUM_NAMES(SystemLanguage, Unknown, English, French, Spanish, German, Italian, Portuguese, Japanese, Korean, Russian,
           Chinese, ChineseSimplified, ChineseTraditional)

enum class Reachability { None, Mobile, Wifi };

// What the machine around the game does for it. Playtests and tests put a SimulatedDevice in its place.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual std::string locale() const = 0; // such as "fr_FR" or "zh-Hans"
    virtual Reachability reachability() const = 0;
    virtual std::string model() const = 0;
    virtual std::string operatingSystem() const = 0;

    // Shows an address or a local file in the application that handles it.
    virtual void Open(const std::string& target) = 0;
    // For the application links of the settings only. Nothing happens where that application is not installed.
    virtual void OpenInApplication(const std::string& link) = 0;
    virtual void Notify(const std::string& title, const std::string& text) = 0;
    virtual void Vibrate() = 0;
};

namespace Device {

DeviceServices& services(); // the desktop's, unless others were set
void SetServices(std::shared_ptr<DeviceServices> services);

SystemLanguage systemLanguage();
Reachability reachability();
std::string model();
std::string operatingSystem();

// A random id, made once and kept in the data folder.
std::string uniqueIdentifier();

// A desktop has none, and answers as a phone does whose owner has opted out: with an id of zeros.
void RequestAdvertisingId(const Callback<const std::string&>& onAnswer);

// Opens http and https addresses only: any other is refused with a warning, and gives false.
bool OpenURL(const std::string& url);
void Vibrate();

} // namespace Device
} // namespace Velmora

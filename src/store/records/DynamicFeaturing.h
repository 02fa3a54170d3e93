#pragma once

#include "engine/core/Record.h"
#include "online/records/ZEMLiveLocalizedText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

// A pop-up of the home screen that advertises one of the stores. Times are in milliseconds.
struct DynamicFeaturing : ZEMLiveLocaliziedTextConverter {
    std::vector<ZEMLiveLocalizedText> title;
    std::vector<ZEMLiveLocalizedText> description;
    std::string name;
    std::string type; // "Hard" for the gem store; anything else for the energy store.
    int32_t priority = 0;
    std::string picture;
    std::string icon; // The name of a PopupIcons value, in any case.
    int64_t startTime = 0;
    int64_t duration = 0;
    int64_t periodicity = 0;
    bool available = false;

    RECORD(title, description, name, type, priority, picture, icon, startTime, duration, periodicity, available)
};

} // namespace Velmora

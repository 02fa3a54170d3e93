#pragma once

#include "framework/records/LocalizableString.h"
#include "framework/records/PopupIcons.h"

#include <memory>

namespace Velmora {

struct Sprite;

// A pop-up that a screen or a command describes beforehand.
struct Popup {
    LocalizableString title;
    LocalizableString description;
    PopupIcons icon = PopupIcons::Back;
    bool autoClose = true;
    std::shared_ptr<Sprite> image;
    uint32_t rewardAmount = 0;
    bool isHardCurrencyReward = false;
    bool outlinedReward = false;
    bool centered = false;
    bool outlined = false;
};

} // namespace Velmora

#pragma once

#include "framework/records/PopupIcons.h"
#include "framework/theme/Style.h"

#include <memory>

namespace Velmora {

class Image;
struct Sprite;

namespace theme {

std::shared_ptr<Sprite> IconSprite(PopupIcons icon);

// The plain signs take the colour; the drawn pictures (energy, gems, gifts, packs) keep their own.
void SetIcon(Image& image, PopupIcons icon, Color plainColor = INK);

} // namespace theme
} // namespace Velmora

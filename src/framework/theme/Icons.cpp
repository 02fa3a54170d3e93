/*
 * Finds an icon's sprite by its enum name and sets it on an image with a fitting tint.
 */
#include "framework/theme/Icons.h"

#include "engine/assets/AppResources.h"
#include "engine/ui/Image.h"

namespace Velmora::theme {

std::shared_ptr<Sprite> IconSprite(PopupIcons icon)
{
    return AppResources::Sprite("icons/" + ToString(icon));
}

void SetIcon(Image& image, PopupIcons icon, Color plainColor)
{
    // This rests on the enum's order: values before Gift are tinted, except Energy.
    const bool isPlain = icon < PopupIcons::Gift && icon != PopupIcons::Energy;
    image.sprite = IconSprite(icon);
    image.color = isPlain ? plainColor : Color::WHITE;
}

} // namespace Velmora::theme

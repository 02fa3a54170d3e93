/*
 * Walks the canvases once, bottom to top, and keeps a list of the graphics that can be seen. The
 * constructor leaves out what is faint, culled or clipped away, and a solid graphic removes the
 * earlier entries that it covers whole. Shows, TextOf and Locate only read that list, so a Sight
 * is a snapshot and has to be built anew once the game has moved on. CanTouch does not use the
 * list: it asks the input and event systems at the moment of the call.
 */
#include "tools/playtest/Sight.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/device/Screen.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/animation/InputManager.h"
#include "presentation/dialogue/Writer.h"
#include "presentation/effects/Fade.h"

namespace Velmora::Playtest {
namespace {

constexpr float FAINTEST = 0.05f;

// Anything that may let the background through counts as not solid: a border, soft edges, a
// partial fill, a texture with clear parts, or a fit that can leave margins. An image without a
// sprite is taken as a plain filled rectangle.
bool IsSolid(const Graphic& graphic, float alpha)
{
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || alpha < 1 || image->borderWidth > 0 || image->softness > 0 || image->fillAmount < 1)
        return false;
    return !image->sprite || (image->sprite->texture->isOpaque() && image->fit != Image::Fit::Contain);
}

// A typewriter hides what it has not yet typed in the colour of the paper.
std::string LegibleText(const Text& label)
{
    const Writer* writer = label.GetComponent<Writer>();
    return writer ? RichText::Legible(label.text(), writer->hiddenTextColor.ToColor().WithAlpha(1))
                  : RichText::Legible(label.text());
}

bool IsScreenFadedOut()
{
    const Fade* fade = SceneManager::Find<Fade>();
    return fade && fade->isScreenOpaque() && !fade->isFading();
}

std::optional<Vec2> ParseWindowPoint(const std::string& target)
{
    // "120,300" is a point, while "Well, yes" also has two parts but no numbers, and so remains a
    // text to look for.
    const std::vector<std::string> parts = Strings::Split(target, ',');
    if (parts.size() != 2)
        return std::nullopt;
    const auto x = Strings::Parse<float>(parts[0]);
    const auto y = Strings::Parse<float>(parts[1]);
    return x && y ? std::optional(Screen::FromWindowPoint({*x, *y})) : std::nullopt;
}

const SceneObject* AncestorNamed(const SceneObject* object, std::string_view name)
{
    while (object && object->name() != name)
        object = object->parent();
    return object;
}

} // namespace

Sight::Sight()
{
    if (IsScreenFadedOut())
        return;
    Canvas::VisitAll([this](Graphic& graphic, const Placement& placement) {
        const float alpha = placement.alpha * graphic.renderAlpha * graphic.color.a;
        const auto* label = dynamic_cast<const Text*>(&graphic);
        const Rect area = placement.toScreen.Bounds(placement.rect).Intersection(placement.clip);
        // A clear graphic that takes touches is a button's face all the same.
        const bool isFaded = (graphic.raycastTarget && !label ? placement.alpha : alpha) < FAINTEST;
        if (isFaded || graphic.culled || area.isEmpty())
            return;

        // The intersection equals the lower area only if that lies wholly inside this one. What
        // sticks out stays in the list, even if several solid graphics cover it between them.
        if (IsSolid(graphic, alpha))
            std::erase_if(m_Graphics, [&](const Seen& below) { return area.Intersection(below.area) == below.area; });
        // Characters of the icon font are pictures, not words. The entry is still kept, so Shows
        // finds the icon.
        const bool isWords = label && label->style.font != Font::Icons;
        m_Graphics.push_back({graphic, area, isWords ? LegibleText(*label) : "", alpha});
    });
}

bool Sight::Shows(const SceneObject& object) const
{
    return std::ranges::any_of(m_Graphics, [&](const Seen& seen) { return seen.graphic->object().IsChildOf(object); });
}

std::string Sight::TextOf(const SceneObject& object) const
{
    std::string joined;
    for (const Seen& seen : m_Graphics) {
        if (!seen.text.empty() && seen.graphic->object().IsChildOf(object))
            joined += (joined.empty() ? "" : " ") + seen.text;
    }
    return joined;
}

std::optional<Vec2> Sight::Locate(const std::string& target) const
{
    if (const std::optional<Vec2> point = ParseWindowPoint(target))
        return point;

    // Code point for code point, so that a script can tell a no-break space from a plain one.
    std::optional<Vec2> contained;
    // From the top down, so the uppermost of equal texts wins. A contained match is only
    // remembered, because an exact one further down beats it: "Play" below "Play again" is still
    // the one found for "Play".
    for (auto seen = m_Graphics.rbegin(); seen != m_Graphics.rend(); ++seen) {
        if (target.starts_with('@')) {
            // A name is found only through a visible graphic on or under the object, but the point
            // is the middle of the named object itself.
            const SceneObject* named = AncestorNamed(&seen->graphic->object(), target.substr(1));
            if (const auto* rect = named ? named->GetComponent<RectTransform>() : nullptr)
                return rect->screenRect().center();
            continue;
        }
        if (seen->text == target)
            return seen->area.center();
        if (!contained && seen->text.find(target) != std::string::npos)
            contained = seen->area.center();
    }
    return contained;
}

bool CanTouch(const SceneObject& object)
{
    const auto* rect = object.GetComponent<RectTransform>();
    // The press must land on this very object; one that a child or something on top would take
    // does not count.
    return rect && InputManager::IsInputEnabled()
           && EventSystem::PressTargetAt(rect->screenRect().center()).get() == &object;
}

} // namespace Velmora::Playtest

/*
 * Keeps the places where one named link occurs in a text, and finds which of them a touch hits.
 * Hypertext records the occurrences while it parses and passes in the touched point with its
 * glyphs. A hit recolours the words through the text and raises the click; a miss puts every
 * occurrence back to normal.
 */
#include "presentation/dialogue/Hyperlink.h"

#include "engine/device/Input.h"
#include "presentation/dialogue/Hypertext.h"

#include <utility>

namespace Velmora {
namespace {

constexpr float TOUCH_SLACK = 7; // around the words

bool Touches(const Hyperlink::Link& link, Vec2 point, std::span<const GlyphQuad> glyphs)
{
    // Glyphs are tested one by one, so a link that wraps onto a second line is not hit in the
    // empty space beside its words.
    return std::ranges::any_of(glyphs, [&](const GlyphQuad& glyph) {
        return glyph.sourceIndex >= link.startPos && glyph.sourceIndex <= link.endPos
               && glyph.rect.Expanded(TOUCH_SLACK).Contains(point);
    });
}

} // namespace

void Hyperlink::Initialize(std::string name, Hypertext& text)
{
    m_LinkName = std::move(name);
    m_ParentText = text;
    colors = text.defaultLinkColors;
}

Color Hyperlink::GetColor(SelectionState state) const
{
    const Colors& used = overrideAppearance ? colors : m_ParentText->defaultLinkColors;
    switch (state) {
    case SelectionState::Highlighted: return used.highlighted;
    case SelectionState::Pressed: return used.pressed;
    case SelectionState::Disabled: return used.disabled;
    default: return used.normal;
    }
}

void Hyperlink::ResetStates()
{
    for (Link& link : m_Instances)
        DoStateTransition(link, SelectionState::Normal);
}

bool Hyperlink::Check(Vec2 point, std::span<const GlyphQuad> glyphs)
{
    const auto hit = std::ranges::find_if(m_Instances, [&](const Link& link) { return Touches(link, point, glyphs); });
    if (hit == m_Instances.end()) {
        ResetStates();
        return false;
    }
    // One touch is tested by everybody who asks what lies under it, and still clicks once.
    if (Input::anyTouchBegan() && hit->state != SelectionState::Pressed) {
        // The state changes before the handler runs, so a check made from inside it finds the link
        // pressed already. Nothing reads hit or the glyphs afterwards, as the handler may replace
        // the text.
        DoStateTransition(*hit, SelectionState::Pressed);
        onClick();
    }
    return true;
}

void Hyperlink::DoStateTransition(Link& link, SelectionState state) const
{
    // A new colour rewrites the whole text, so a reset that changes nothing must stop here:
    // Hypertext resets its links in every frame without a touch.
    if (std::exchange(link.state, state) != state)
        m_ParentText->ChangeColor(GetColor(state), link.startPos);
}

} // namespace Velmora

/*
 * Shapes text only when it is needed: measuring, drawing and layout() go through ShapedLayout,
 * which sets the text again only if it or the style has changed. The box is set on each request,
 * without that step.
 */
#include "engine/ui/Text.h"

#include "engine/gfx/Painter.h"
#include "engine/ui/Canvas.h"

namespace Velmora {

void Text::setText(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    m_ShapedStyle.reset();
}

std::optional<Extent> Text::Measure(Axis axis) const
{
    if (axis == AXIS_X)
        return Extent{0, std::ceil(preferredWidth())};
    const float height = std::ceil(preferredHeight());
    return Extent{style.bestFit ? 0 : height, height};
}

void Text::Draw(Painter& painter, const Placement& placement)
{
    const Color tint = Color::WHITE.WithAlpha(TintAt(placement).a * color.a);
    LayoutIn(placement.rect).Draw(painter, placement.toScreen, Canvas::scaleFactor(), tint);
}

TextLayout& Text::ShapedLayout() const
{
    TextStyle wanted = style;
    wanted.color = washedColor().WithAlpha(1); // fading is left to the tint, which costs nothing
    // An empty m_ShapedStyle differs from every style, so resetting it in setText is enough to
    // force new shaping.
    if (wanted != m_ShapedStyle) {
        m_Layout.SetText(m_Text, wanted);
        m_ShapedStyle = wanted;
    }
    return m_Layout;
}

const TextLayout& Text::LayoutIn(const Rect& box) const
{
    ShapedLayout().SetBox(box);
    return m_Layout;
}

} // namespace Velmora

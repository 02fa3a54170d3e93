#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace Velmora {

// A text set in the element's rectangle. Its colour is the graphic's, not the style's.
class Text : public Graphic {
public:
    TextStyle style;

    const std::string& text() const { return m_Text; }
    virtual void setText(const std::string& text);

    // Up to date with the text, the style and the rectangle.
    const TextLayout& layout() const { return LayoutIn(rectTransform().rect()); }

    float preferredWidth() const { return ShapedLayout().preferredWidth(); }
    float preferredHeight() const { return ShapedLayout().PreferredHeight(rectTransform().size().x); }

    std::optional<Extent> Measure(Axis axis) const override;
    void Draw(Painter& painter, const Placement& placement) override;

private:
    TextLayout& ShapedLayout() const;
    const TextLayout& LayoutIn(const Rect& box) const;

    std::string m_Text;
    mutable TextLayout m_Layout;
    mutable std::optional<TextStyle> m_ShapedStyle; // none when the text has changed since
};

} // namespace Velmora

#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/RectTransform.h"

namespace Velmora {

namespace Layout {

// What the element asks for: that of its text or group, or else the size it has, as amended by a LayoutElement.
Extent Measure(const RectTransform& element, Axis axis);

// Lays out the element and all its active children now, even if the element itself is inactive.
void Rebuild(RectTransform& element);

} // namespace Layout

// Overrides what an element asks of its parent's group. A negative value leaves that wish as it is.
class LayoutElement final : public UIBehaviour {
public:
    Vec2 minSize{-1};
    Vec2 preferredSize{-1};
    Vec2 flexible{-1};
    bool ignoreLayout = false; // the group passes the element over
};

// Gives an element the size that its text or its group asks for.
class ContentSizeFitter final : public UIBehaviour {
public:
    bool horizontal = false;
    bool vertical = false;

    void FitSelf(Axis axis) override;
};

// Keeps an element's width at aspectRatio times its height.
class AspectRatioFitter final : public UIBehaviour {
public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    Mode mode = Mode::EnvelopeParent;
    float aspectRatio = 1;

    void FitSelf(Axis axis) override;
};

struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;

    Padding() = default;
    Padding(float all) : Padding(all, all) {}
    Padding(float sides, float ends) : Padding(sides, ends, sides, ends) {}
    Padding(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    float leading(Axis axis) const { return axis == AXIS_X ? left : top; }
    float total(Axis axis) const { return axis == AXIS_X ? left + right : top + bottom; }
};

// Sizes and places its active children, from the top left. It takes over their anchors.
class LayoutGroup : public UIBehaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;

protected:
    template <class Visit>
    void ForEachMember(Visit visit) const;

    // How much of the spare room comes before the children.
    float alignment(Axis axis) const;
    float room(Axis axis) const { return rectTransform().size()[axis] - padding.total(axis); }
    void Place(RectTransform& child, Axis axis, float offset, float size) const;
};

// Children in a line.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool stretchChildren = false; // across the line, all but those whose LayoutElement names a size

    std::optional<Extent> Measure(Axis axis) const override;
    void ArrangeChildren(Axis axis) override;

protected:
    explicit LinearLayoutGroup(Axis direction) : m_Direction(direction) {}

private:
    Extent MeasureMembers(Axis axis) const;
    void ArrangeAlong(Axis axis);
    void ArrangeAcross(Axis axis);

    Axis m_Direction;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(AXIS_X) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(AXIS_Y) {}
};

// Children in cells of one size, row after row.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100};
    Vec2 spacing{0};
    int columns = 1;

    std::optional<Extent> Measure(Axis axis) const override;
    void ArrangeChildren(Axis axis) override;

private:
    float ContentSize(Axis axis) const;
};

} // namespace Velmora

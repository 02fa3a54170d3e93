/*
 * Lays out a tree of elements in two passes, all widths before all heights. In each pass an
 * element fits its own size, then places its children, and then the walk goes down to them. Linear
 * groups and the content fitter learn sizes through Layout::Measure, where a nested group answers
 * by measuring its own members. Results go straight into the RectTransforms, so later steps read
 * what earlier ones wrote.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Canvas.h"

namespace Velmora {
namespace {

const LayoutElement* OverridesOf(const RectTransform& element)
{
    const auto* overrides = element.GetComponent<LayoutElement>();
    return overrides && overrides->enabled() ? overrides : nullptr;
}

void Arrange(const RectTransform& element, Axis axis)
{
    // The order matters: children are placed within this element's size, and each then arranges
    // its own within the size it was given.
    element.ForEachBehaviour([axis](UIBehaviour& behaviour) { behaviour.FitSelf(axis); });
    element.ForEachBehaviour([axis](UIBehaviour& behaviour) { behaviour.ArrangeChildren(axis); });
    element.ForEachChild([axis](const RectTransform& child) { Arrange(child, axis); });
}

} // namespace

Extent Layout::Measure(const RectTransform& element, Axis axis)
{
    const LayoutElement* overrides = OverridesOf(element);
    std::optional<Extent> extent;
    if (overrides && overrides->preferredSize[axis] >= 0)
        extent = {overrides->preferredSize[axis], overrides->preferredSize[axis]};
    // The first component to answer wins, in the order they were added. A preferred size from the
    // LayoutElement keeps them all from being asked.
    element.ForEachBehaviour([&](const UIBehaviour& behaviour) {
        if (!extent)
            extent = behaviour.Measure(axis);
    });

    // A flexible element's present size is what the last layout gave it, and so no wish of its own.
    const bool isFlexible = overrides && overrides->flexible[axis] > 0;
    const float ownSize = isFlexible ? 0 : std::max(element.sizeDelta[axis], 0.0f);
    Extent result = extent.value_or(Extent{ownSize, ownSize});
    if (overrides && overrides->minSize[axis] >= 0)
        result.min = overrides->minSize[axis];
    if (overrides && overrides->flexible[axis] >= 0)
        result.flexible = overrides->flexible[axis];
    // Keeps min from exceeding preferred, which the clamp in ArrangeAcross relies on: a minimum of
    // 80 over a preferred 50 makes both 80.
    result.preferred = std::max(result.preferred, result.min);
    return result;
}

void Layout::Rebuild(RectTransform& element)
{
    Arrange(element, AXIS_X);
    Arrange(element, AXIS_Y);
}

void ContentSizeFitter::FitSelf(Axis axis)
{
    if (axis == AXIS_X ? horizontal : vertical)
        rectTransform().SetSize(axis, Layout::Measure(rectTransform(), axis).preferred);
}

// Sets both sizes in both passes, since the parent's height may change after the first. In a
// parent of 200 by 100 with a ratio of 1, FitInParent gives 100 by 100 and EnvelopeParent 200 by
// 200.
void AspectRatioFitter::FitSelf(Axis)
{
    if (mode == Mode::None || aspectRatio <= 0)
        return;
    RectTransform& self = rectTransform();
    const Vec2 outer = self.parent() ? self.parent()->size() : Canvas::area().size();

    float width = self.size().x;
    if (mode == Mode::HeightControlsWidth)
        width = self.size().y * aspectRatio;
    else if (mode == Mode::FitInParent)
        width = std::min(outer.x, outer.y * aspectRatio);
    else if (mode == Mode::EnvelopeParent)
        width = std::max(outer.x, outer.y * aspectRatio);
    self.SetSize(AXIS_X, width);
    self.SetSize(AXIS_Y, width / aspectRatio);
}

template <class Visit>
void LayoutGroup::ForEachMember(Visit visit) const
{
    rectTransform().ForEachChild([&](RectTransform& child) {
        if (const LayoutElement* overrides = OverridesOf(child); !overrides || !overrides->ignoreLayout)
            visit(child);
    });
}

float LayoutGroup::alignment(Axis axis) const
{
    // A value of 5 gives 1 for X and 0.5 for Y.
    const auto anchor = static_cast<int>(childAlignment); // three rows of three
    return static_cast<float>(axis == AXIS_X ? anchor % 3 : anchor / 3) / 2;
}

void LayoutGroup::Place(RectTransform& child, Axis axis, float offset, float size) const
{
    const float start = padding.leading(axis) + offset;
    // With both anchors at the parent's top left, sizeDelta is the plain size. As y points up,
    // going down is negative: a height of 40 starting at 10 with a pivot of 0.5 gives -10 - 20 =
    // -30.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta[axis] = size;
    child.anchoredPosition[axis] = axis == AXIS_X ? start + size * child.pivot.x : -start - size * (1 - child.pivot.y);
}

std::optional<Extent> LinearLayoutGroup::Measure(Axis axis) const
{
    const Extent members = MeasureMembers(axis);
    // The members' flexible shares are left out, so a group claims spare room from its own parent
    // only through a LayoutElement.
    return Extent{members.min + padding.total(axis), members.preferred + padding.total(axis)};
}

Extent LinearLayoutGroup::MeasureMembers(Axis axis) const
{
    Extent total;
    float gap = 0;
    ForEachMember([&](const RectTransform& child) {
        const Extent extent = Layout::Measure(child, axis);
        if (axis == m_Direction)
            total = {total.min + gap + extent.min, total.preferred + gap + extent.preferred,
                     total.flexible + extent.flexible};
        else
            total = {std::max(total.min, extent.min), std::max(total.preferred, extent.preferred)};
        gap = spacing;
    });
    return total;
}

void LinearLayoutGroup::ArrangeChildren(Axis axis)
{
    if (axis == m_Direction)
        ArrangeAlong(axis);
    else
        ArrangeAcross(axis);
}

void LinearLayoutGroup::ArrangeAlong(Axis axis)
{
    const Extent total = MeasureMembers(axis);
    const float available = room(axis);
    // Between the two totals all members grow by the same fraction: 150 available between 100 and
    // 200 gives 0.5. Spare room goes to flexible members by share, 60 over shares of 1 and 2 being
    // 20 and 40, or else is split by the alignment.
    const float granted = InverseLerp(total.min, total.preferred, available);
    const float spare = available - Lerp(total.min, total.preferred, granted);
    const float perFlexible = total.flexible > 0 ? std::max(spare, 0.0f) / total.flexible : 0;

    float offset = total.flexible > 0 ? 0 : spare * alignment(axis);
    ForEachMember([&](RectTransform& child) {
        const Extent extent = Layout::Measure(child, axis);
        const float size = Lerp(extent.min, extent.preferred, granted) + extent.flexible * perFlexible;
        Place(child, axis, offset, size);
        offset += size + spacing;
    });
}

void LinearLayoutGroup::ArrangeAcross(Axis axis)
{
    const float available = room(axis);
    ForEachMember([&](RectTransform& child) {
        const LayoutElement* overrides = OverridesOf(child);
        const Extent extent = Layout::Measure(child, axis);
        const bool stretches =
            extent.flexible > 0 || (stretchChildren && !(overrides && overrides->preferredSize[axis] >= 0));
        // A member may overflow: 30 available for a minimum of 50 gives an offset of -10 when
        // centred.
        const float size = stretches ? available : std::clamp(available, extent.min, extent.preferred);
        Place(child, axis, (available - size) * alignment(axis), size);
    });
}

float GridLayoutGroup::ContentSize(Axis axis) const
{
    int members = 0;
    ForEachMember([&](const RectTransform&) { ++members; });
    // Rows are rounded up: 7 members in 3 columns take 3. The width counts every column, even an
    // unfilled one. columns must be at least 1, as it divides here.
    const int lines = axis == AXIS_X ? columns : (members + columns - 1) / columns;
    // The last line has no gap after it. Without the max, a grid with no members would have a
    // height of minus the spacing.
    return std::max(static_cast<float>(lines) * (cellSize[axis] + spacing[axis]) - spacing[axis], 0.0f);
}

std::optional<Extent> GridLayoutGroup::Measure(Axis axis) const
{
    const float size = ContentSize(axis) + padding.total(axis);
    return Extent{size, size};
}

void GridLayoutGroup::ArrangeChildren(Axis axis)
{
    const float start = (room(axis) - ContentSize(axis)) * alignment(axis);
    int index = 0;
    ForEachMember([&](RectTransform& child) {
        const int line = axis == AXIS_X ? index % columns : index / columns;
        Place(child, axis, start + static_cast<float>(line) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
        ++index;
    });
}

} // namespace Velmora

/*
 * Does the work behind Widget's chained calls on plain rectangles. Layout components are added
 * when first needed and reused after that, so a call can be repeated without adding a second one.
 */
#include "framework/theme/Widget.h"

namespace Velmora::theme::Arranging {
namespace {

template <class T>
T& Ensure(RectTransform& rect)
{
    T* existing = rect.GetComponent<T>();
    return existing ? *existing : rect.object().AddComponent<T>();
}

} // namespace

void SetSize(RectTransform& rect, Axis axis, float size)
{
    rect.sizeDelta[axis] = size;
    // A row or column goes by preferred sizes, so the size is recorded there too. The element must
    // have a parent, as it is used without a check.
    if (rect.object().parent()->GetComponent<LinearLayoutGroup>())
        Overrides(rect).preferredSize[axis] = size;
}

void Anchor(RectTransform& rect, Vec2 anchorMin, Vec2 anchorMax, Vec2 offset)
{
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // The offset is measured from the matching point of the element: anchored at (0, 0.5) with x =
    // 36, its left edge lies 36 from the parent's.
    rect.pivot = (anchorMin + anchorMax) * 0.5f;
    rect.anchoredPosition = offset;
}

void HangFrom(RectTransform& rect, float height)
{
    Anchor(rect, {0.5f, height}, {0.5f, height}, {0, 0});
    // Anchor has set the pivot to the height's share; this replaces it, so that the top edge meets
    // the line.
    rect.pivot = TOP;
}

void Line(RectTransform& rect, Axis direction, float gap, Padding padding, TextAnchor alignment)
{
    LinearLayoutGroup& group = direction == AXIS_X
                                   ? static_cast<LinearLayoutGroup&>(Ensure<HorizontalLayoutGroup>(rect))
                                   : Ensure<VerticalLayoutGroup>(rect);
    group.spacing = gap;
    group.padding = padding;
    group.childAlignment = alignment;
    group.stretchChildren = direction == AXIS_Y;
}

void Fit(RectTransform& rect, Axis axis)
{
    auto& fitter = Ensure<ContentSizeFitter>(rect);
    (axis == AXIS_X ? fitter.horizontal : fitter.vertical) = true;
}

void Grow(RectTransform& rect, float share)
{
    const Axis axis = rect.object().parent()->GetComponent<VerticalLayoutGroup>() ? AXIS_Y : AXIS_X;
    // With no size of its own, the element gets room by share alone: shares of 1 and 2 split 300
    // free units into 100 and 200.
    Overrides(rect).preferredSize[axis] = 0;
    Overrides(rect).flexible[axis] = share;
}

LayoutElement& Overrides(RectTransform& rect)
{
    return Ensure<LayoutElement>(rect);
}

} // namespace Velmora::theme::Arranging

#pragma once

#include "engine/ui/Layout.h"
#include "framework/theme/Style.h"

namespace Velmora::theme {

// What Widget does, apart from its type.
namespace Arranging {

void SetSize(RectTransform& rect, Axis axis, float size);
void Anchor(RectTransform& rect, Vec2 anchorMin, Vec2 anchorMax, Vec2 offset);
void HangFrom(RectTransform& rect, float height);
void Line(RectTransform& rect, Axis direction, float gap, Padding padding, TextAnchor alignment);
void Fit(RectTransform& rect, Axis axis);
void Grow(RectTransform& rect, float share);
LayoutElement& Overrides(RectTransform& rect);

} // namespace Arranging

// An element in the hands of a layout function. Placing it reads as a chain, and it converts to a Ref to its
// component, its rectangle or its object:
//     view.m_Title = theme::Label(card, "Title", theme::TITLE).Height(96);
template <class T = RectTransform>
class Widget {
public:
    Widget(T& component) : m_Component(&component), m_Rect(&RectTransform::Of(component.object())) {}

    T* operator->() const { return m_Component; }
    T& operator*() const { return *m_Component; }
    RectTransform& rect() const { return *m_Rect; }
    SceneObject& object() const { return m_Rect->object(); }
    operator SceneObject&() const { return object(); }

    template <class U>
        requires(std::derived_from<T, U> || std::same_as<U, RectTransform> || std::same_as<U, SceneObject>)
    operator Ref<U>() const
    {
        if constexpr (std::derived_from<T, U>)
            return m_Component;
        else if constexpr (std::same_as<U, RectTransform>)
            return m_Rect;
        else
            return object();
    }

    template <class C, class... Args>
    C& Add(Args&&... args) const
    {
        return object().template AddComponent<C>(std::forward<Args>(args)...);
    }

    // A fixed size, which a row or column around it respects.
    Widget Size(float width, float height) const { return Width(width).Height(height); }
    Widget Size(float side) const { return Size(side, side); }
    Widget Width(float width) const { return Arranging::SetSize(*m_Rect, AXIS_X, width), *this; }
    Widget Height(float height) const { return Arranging::SetSize(*m_Rect, AXIS_Y, height), *this; }

    // Puts that point of the element at the same point of its parent, and moves it from there (y is up).
    Widget At(Vec2 anchor, float x = 0, float y = 0) const
    {
        return Arranging::Anchor(*m_Rect, anchor, anchor, {x, y}), *this;
    }

    // Its top edge in the middle of a line across the parent, at that share of the parent's height from the bottom.
    Widget HangFrom(float height) const { return Arranging::HangFrom(*m_Rect, height), *this; }

    // As wide as the parent less the side margins, at its TOP, CENTER or BOTTOM.
    Widget Across(Vec2 anchor, float y = 0, float sideMargin = 0) const
    {
        Arranging::Anchor(*m_Rect, {0, anchor.y}, {1, anchor.y}, {0, y});
        m_Rect->sizeDelta.x = -2 * sideMargin;
        return *this;
    }

    // Over the whole parent, less the margins.
    Widget Stretch(Padding margins = {}) const
    {
        return m_Rect->Stretch(margins.left, margins.top, margins.right, margins.bottom), *this;
    }

    // Lays its children out in a line. Those of a column are as wide as it is, unless they are given a Width.
    Widget Row(float gap, Padding padding = {}, TextAnchor alignment = TextAnchor::MiddleCenter) const
    {
        return Arranging::Line(*m_Rect, AXIS_X, gap, padding, alignment), *this;
    }
    Widget Column(float gap, Padding padding = {}, TextAnchor alignment = TextAnchor::MiddleCenter) const
    {
        return Arranging::Line(*m_Rect, AXIS_Y, gap, padding, alignment), *this;
    }

    // As large as its text or its children need. Within a row or a column that is so anyway.
    Widget FitWidth() const { return Arranging::Fit(*m_Rect, AXIS_X), *this; }
    Widget FitHeight() const { return Arranging::Fit(*m_Rect, AXIS_Y), *this; }

    // Takes its share of the room that is left in its row or column.
    Widget Grow(float share = 1) const { return Arranging::Grow(*m_Rect, share), *this; }
    // Keeps its own anchors within a row or a column.
    Widget Floating() const { return Arranging::Overrides(*m_Rect).ignoreLayout = true, *this; }

    Widget Inactive() const { return object().SetActive(false), *this; }

    // For texts. A text that shrinks takes the largest size at which it fits its box.
    Widget Align(TextAnchor alignment) const { return m_Component->style.alignment = alignment, *this; }
    Widget ShrinkToFit() const { return m_Component->style.bestFit = true, *this; }

private:
    T* m_Component;
    RectTransform* m_Rect;
};

} // namespace Velmora::theme

/*
 * Works out sizes and transforms from the anchors on each call, climbing through the parents up to
 * an element that has none and lies on the canvas area. Nothing is cached here, so a change
 * further up shows in the next call on an element below.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace Velmora {

RectTransform& RectTransform::Of(SceneObject& object)
{
    auto* existing = object.GetComponent<RectTransform>();
    return existing ? *existing : object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parent() const
{
    const SceneObject* outer = object().parent();
    return outer ? outer->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const
{
    const RectTransform* outer = parent();
    return outer ? outer->rect() : Canvas::area();
}

void RectTransform::SetSize(Axis axis, float size)
{
    // With the anchors apart, only the difference from the stretched size is stored: 150 across
    // the whole of a parent 200 wide gives -50.
    const float anchorSpan = anchorMax[axis] - anchorMin[axis];
    sizeDelta[axis] = anchorSpan == 0 ? size : size - parentSize()[axis] * anchorSpan;
}

void RectTransform::Stretch(float left, float top, float right, float bottom)
{
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    sizeDelta = -Vec2(left + right, top + bottom);
    // Margins of 10 left and 30 right with a pivot of 0.5 give a sizeDelta of -40 and a position
    // of 10 - 20 = -10.
    anchoredPosition = Vec2(left, bottom) + sizeDelta * pivot;
}

Rect RectTransform::RectWithin(Vec2 parentSize) const
{
    const Vec2 size = SizeWithin(parentSize);
    return Rect::FromSize(-size * pivot, size);
}

Affine RectTransform::ToParent(const Rect& parentRect) const
{
    const Vec2 anchor = parentRect.min + parentRect.size() * glm::mix(anchorMin, anchorMax, pivot);
    return Affine::Compose(anchor + anchoredPosition, transform().localRotation, transform().localScale);
}

Affine RectTransform::localToCanvas() const
{
    const RectTransform* outer = parent();
    return outer ? outer->localToCanvas() * ToParent(outer->rect()) : ToParent(Canvas::area());
}

void RectTransform::setPosition(Vec2 position)
{
    const RectTransform* outer = parent();
    const Vec2 inParent = outer ? outer->localToCanvas().Inverse().Apply(position) : position;
    // Moves by the distance from the pivot's present place to the wanted one, both in the parent's
    // space, so the anchors stay as they are.
    anchoredPosition += inParent - ToParent(parentRect()).origin;
}

Rect RectTransform::screenRect() const
{
    return Canvas::toScreen().Bounds(canvasRect());
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const
{
    return (Canvas::toScreen() * localToCanvas()).Inverse().Apply(screenPoint);
}

void UIBehaviour::OnAttach()
{
    m_RectTransform = RectTransform::Of(object());
    // The order of adding is kept, and decides whose Measure answer a layout takes.
    m_RectTransform->m_Behaviours.emplace_back(this);
}

} // namespace Velmora

/*
 * Walks the trees of UI elements and hands each graphic to a visitor, together with its rectangle,
 * screen transform, clip, alpha and touch blocking. Drawing and touch picking both run on this
 * walk, so they share one order: an element comes before its children, and what comes later lies
 * on top. Each of these values is worked out on the way down from the parent's. A canvas within
 * another is left out of the outer walk and visited on its own.
 */
#include "engine/ui/Canvas.h"

#include "engine/device/Screen.h"
#include "engine/gfx/Painter.h"
#include "engine/ui/Layout.h"

namespace Velmora {
namespace {

void Walk(const RectTransform& element, Placement placement, const Canvas::Visitor& visit)
{
    // Must come first, since it needs the parent's rectangle, which the next line replaces.
    placement.toScreen = placement.toScreen * element.ToParent(placement.rect);
    placement.rect = element.RectWithin(placement.rect.size());
    if (placement.toScreen.isFlat())
        return;

    // Masks and groups are gathered in a pass of their own, so that a group also affects graphics
    // listed before it on the same element. Alphas multiply on the way down: 0.5 within 0.5 gives
    // 0.25.
    bool masks = false;
    element.ForEachBehaviour([&](const UIBehaviour& behaviour) {
        masks |= dynamic_cast<const Mask*>(&behaviour) != nullptr;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(&behaviour)) {
            placement.alpha *= Clamp01(group->alpha);
            placement.blocksRaycasts &= group->blocksRaycasts;
        }
    });
    element.ForEachBehaviour([&](UIBehaviour& behaviour) {
        if (auto* graphic = dynamic_cast<Graphic*>(&behaviour))
            visit(*graphic, placement);
    });

    // Narrowed only after the element's own graphics were visited, so a mask clips its children
    // and not itself.
    if (masks)
        placement.clip = placement.clip.Intersection(placement.toScreen.Bounds(placement.rect));
    element.ForEachChild([&](const RectTransform& child) {
        if (!child.GetComponent<Canvas>())
            Walk(child, placement, visit);
    });
}

} // namespace

float Canvas::scaleFactor()
{
    const Vec2 scale = Screen::size() / REFERENCE_SIZE;
    // The smaller ratio keeps the whole reference area on the screen: 1080 by 2400 pixels give
    // min(1, 1.25) = 1, and so an area of 1080 by 2400 units.
    return std::min(scale.x, scale.y);
}

Rect Canvas::area()
{
    const Vec2 half = Screen::size() / scaleFactor() * 0.5f;
    return {-half, half};
}

Affine Canvas::toScreen()
{
    return Affine::Compose(Screen::size() * 0.5f, 0, Vec2(scaleFactor()));
}

void Canvas::OnAttach()
{
    if (!GetComponent<RectTransform>())
        RectTransform::Of(object()).Stretch();
}

void Canvas::UpdateLayouts()
{
    for (ScreenLayer* layer : Sorted()) {
        if (dynamic_cast<Canvas*>(layer))
            Layout::Rebuild(RectTransform::Of(layer->object()));
    }
}

void Canvas::Visit(const Visitor& visit) const
{
    const RectTransform& root = RectTransform::Of(object());
    // A nested canvas takes only its rectangle and transform from its parent. The clip starts
    // again as the whole screen, so masks around it do not cut it.
    Placement outside{area(), toScreen(), {Vec2(0), Screen::size()}};
    if (const RectTransform* parent = root.parent()) {
        outside.rect = parent->rect();
        outside.toScreen = toScreen() * parent->localToCanvas();
    }
    Walk(root, outside, visit);
}

void Canvas::VisitAll(const Visitor& visit)
{
    for (const ScreenLayer* layer : Sorted()) {
        if (const auto* canvas = dynamic_cast<const Canvas*>(layer))
            canvas->Visit(visit);
    }
}

Ref<Graphic> Canvas::Raycast(Vec2 screenPoint)
{
    std::vector<Ref<Graphic>> underPoint;
    VisitAll([&](Graphic& graphic, const Placement& placement) {
        if (graphic.raycastTarget && placement.blocksRaycasts && placement.clip.Contains(screenPoint)
            && placement.rect.Contains(placement.toScreen.Inverse().Apply(screenPoint)))
            underPoint.emplace_back(graphic);
    });
    // Tried from the top down once the walk is over: a graphic that is gone or declines the point
    // gives way to the one below.
    while (!underPoint.empty() && !(underPoint.back() && underPoint.back()->IsRaycastLocationValid(screenPoint)))
        underPoint.pop_back();
    return underPoint.empty() ? nullptr : underPoint.back();
}

void Canvas::Draw(Painter& painter)
{
    // The clip changes only between graphics that differ in it, so that the others stay in one batch.
    Rect clip = painter.area();
    painter.PushClip(clip);
    Visit([&](Graphic& graphic, const Placement& placement) {
        if (graphic.culled || placement.alpha * graphic.renderAlpha * graphic.color.a <= 0 || placement.clip.isEmpty())
            return;
        if (placement.clip != clip) {
            clip = placement.clip;
            painter.PopClip();
            painter.PushClip(clip);
        }
        graphic.Draw(painter, placement);
    });
    painter.PopClip();
}

} // namespace Velmora

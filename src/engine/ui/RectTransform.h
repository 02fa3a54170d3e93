#pragma once

#include "engine/core/SceneObject.h"

namespace Velmora {

class UIBehaviour;

enum Axis { AXIS_X, AXIS_Y };

// The rectangle of a UI element within its parent's, in canvas units with y up. With no parent rectangle, the parent
// is the whole canvas. Rotation and scale, about the pivot, are those of the object's Transform.
class RectTransform final : public Component {
public:
    // Fractions of the parent. Where they are apart, the rectangle stretches with it.
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};         // a fraction of this rectangle
    Vec2 anchoredPosition{0}; // of the pivot, from its place between the anchors
    Vec2 sizeDelta{0};        // the size, less the distance between the anchors

    // The object's, which gets one if it has none.
    static RectTransform& Of(SceneObject& object);

    RectTransform* parent() const;

    Vec2 size() const { return SizeWithin(parentSize()); }
    void SetSize(Axis axis, float size);
    // In its own space, whose origin is the pivot.
    Rect rect() const { return RectWithin(parentSize()); }

    // Stretches over the parent, inset by these margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // Canvas space has its origin in the middle of the screen.
    Vec2 position() const { return localToCanvas().origin; }
    void setPosition(Vec2 position);
    Affine localToCanvas() const;
    Rect canvasRect() const { return localToCanvas().Bounds(rect()); }
    Rect screenRect() const;
    Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;

    // For walks down the tree, which know the parent's rectangle already.
    Rect RectWithin(Vec2 parentSize) const;
    Affine ToParent(const Rect& parentRect) const;

    // Calls visit for each enabled UI component of this object.
    template <class Visit>
    void ForEachBehaviour(Visit visit) const;

    // Calls visit for the rectangle of each active child.
    template <class Visit>
    void ForEachChild(Visit visit) const
    {
        for (const auto& child : object().children()) {
            if (auto* rect = child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr)
                visit(*rect);
        }
    }

private:
    friend class UIBehaviour;

    Vec2 SizeWithin(Vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }
    Vec2 parentSize() const { return parentRect().size(); }
    Rect parentRect() const;

    std::vector<Ref<UIBehaviour>> m_Behaviours;
};

// What an element asks of a layout along one axis.
struct Extent {
    float min = 0;
    float preferred = 0;
    float flexible = 0; // its share of the room that is left over
};

// Base of the components of a UI element. Adding one gives the object a RectTransform.
class UIBehaviour : public Component {
public:
    RectTransform& rectTransform() const { return *m_RectTransform; }

    // Layout goes down the tree twice a frame: widths, then heights, which may depend on them.
    virtual std::optional<Extent> Measure(Axis) const { return std::nullopt; }
    virtual void FitSelf(Axis) {}
    virtual void ArrangeChildren(Axis) {}

protected:
    void OnAttach() override;

private:
    Ref<RectTransform> m_RectTransform;
};

template <class Visit>
void RectTransform::ForEachBehaviour(Visit visit) const
{
    for (const Ref<UIBehaviour>& entry : m_Behaviours) {
        if (UIBehaviour* behaviour = entry.get(); behaviour && behaviour->enabled())
            visit(*behaviour);
    }
}

} // namespace Velmora

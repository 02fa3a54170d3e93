#pragma once

#include "engine/ui/Pointer.h"

namespace Velmora {

// Moves its content, a child anchored and pivoted at the top left, by finger or by wheel. The content glides on when
// let go, and springs back from beyond its ends. It runs on real time. Add a Mask to hide what lies outside.
class ScrollRect final : public DragHandler {
public:
    Ref<RectTransform> content;
    Axis axis = AXIS_Y;

    // 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const { return 1 - InverseLerp(0, range(), offset()); }
    void setVerticalNormalizedPosition(float position);
    // In units a second, towards the end of the content.
    void setVelocity(float velocity) { m_Velocity = velocity; }

    bool AcceptsDrag(Axis direction) const override { return direction == axis; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { m_Dragging = false; }
    void OnScroll(Vec2 notches) override;

private:
    void OnDisable() override;
    void OnAfterUpdate() override;
    void Glide(float deltaTime);

    // How far the content has moved from its start, and how far it can.
    float offset() const { return content->anchoredPosition[axis] * forward(); }
    void setOffset(float offset) { content->anchoredPosition[axis] = offset * forward(); }
    float range() const { return std::max(content->size()[axis] - rectTransform().size()[axis], 0.0f); }
    float forward() const { return axis == AXIS_Y ? 1 : -1; }

    bool m_Dragging = false;
    float m_DragOffset = 0; // where the finger would have it, were there no ends
    float m_PreviousOffset = 0;
    float m_Velocity = 0;
};

} // namespace Velmora

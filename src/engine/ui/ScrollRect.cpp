/*
 * Scrolls by writing an offset, from 0 to range(), into the content's anchored position. Dragging,
 * the wheel and the setter do so at once; OnAfterUpdate measures the finger's speed during a drag,
 * and Glide carries on with that speed afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace Velmora {
namespace {

constexpr float SPEED_KEPT_PER_SECOND = 0.1f;
constexpr float RESTING_SPEED = 5;
constexpr float SPRING_TIME = 0.1f;
constexpr float GIVE_BEYOND_END = 0.35f;
constexpr float VELOCITY_FOLLOW_RATE = 20;
constexpr float WHEEL_STEP = 140;

} // namespace

void ScrollRect::setVerticalNormalizedPosition(float position)
{
    m_Velocity = 0;
    setOffset((1 - Clamp01(position)) * range());
}

void ScrollRect::OnBeginDrag(const PointerEvent&)
{
    m_Dragging = true;
    m_Velocity = 0;
    m_DragOffset = m_PreviousOffset = offset();
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    m_DragOffset += event.delta[axis] * forward() / Canvas::scaleFactor();
    // Beyond an end the content follows at 35%: a finger 100 past it moves the content 35 past.
    // m_DragOffset keeps the full distance, so a returning finger retraces its way.
    setOffset(Lerp(std::clamp(m_DragOffset, 0.0f, range()), m_DragOffset, GIVE_BEYOND_END));
}

void ScrollRect::OnScroll(Vec2 notches)
{
    m_Velocity = 0;
    setOffset(std::clamp(offset() - notches[axis] * forward() * WHEEL_STEP, 0.0f, range()));
}

void ScrollRect::OnDisable()
{
    m_Dragging = false;
    m_Velocity = 0;
}

void ScrollRect::OnAfterUpdate()
{
    const float deltaTime = std::min(Time::unscaledDeltaTime(), Time::MAX_DELTA_TIME);
    // A zero time would divide by zero in the speed below.
    if (!content || deltaTime <= 0)
        return;
    if (m_Dragging)
        m_Velocity = Lerp(m_Velocity, (offset() - m_PreviousOffset) / deltaTime, VELOCITY_FOLLOW_RATE * deltaTime);
    else
        Glide(deltaTime);
    m_PreviousOffset = offset();
}

void ScrollRect::Glide(float deltaTime)
{
    if (const float inside = std::clamp(offset(), 0.0f, range()); inside != offset()) {
        setOffset(SmoothDamp(offset(), inside, m_Velocity, SPRING_TIME, deltaTime));
        return;
    }
    // The power makes the slowing independent of the frame rate: half a second leaves about 32% of
    // the speed.
    m_Velocity = std::abs(m_Velocity) < RESTING_SPEED ? 0 : m_Velocity * std::pow(SPEED_KEPT_PER_SECOND, deltaTime);
    setOffset(offset() + m_Velocity * deltaTime);
}

} // namespace Velmora

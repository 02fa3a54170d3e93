/*
 * Follows each touch from start to end and passes it to handlers found by searching upwards from
 * the object first touched. Begin opens a contact and sends the press, Continue moves it, and
 * Release closes it, with a click if the finger is still over the same press target. A contact
 * that travels far enough can become a drag, which takes the press away from its target. Handlers
 * may switch input off at any of these points, so the list of contacts and the input flag are kept
 * up to date before they are called.
 */
#include "engine/ui/EventSystem.h"

#include "engine/device/Input.h"
#include "engine/ui/Canvas.h"

#include <utility>

namespace Velmora {
namespace {

constexpr float DRAG_THRESHOLD = 24; // canvas units

// In the order they were enabled. Only the front one handles input, and the next takes over when
// it is disabled.
std::vector<Ref<EventSystem>> s_Enabled;

Ref<SceneObject> ObjectAt(Vec2 screenPoint)
{
    const Ref<Graphic> graphic = Canvas::Raycast(screenPoint);
    return graphic ? &graphic->object() : nullptr;
}

// The first enabled handler from the object upwards that accepts.
template <class Handler, class Accepts>
Handler* FindHandler(const SceneObject* object, Accepts accepts)
{
    for (; object; object = object->parent()) {
        for (const auto& component : object->components()) {
            auto* handler = dynamic_cast<Handler*>(component.get());
            if (handler && handler->isActiveAndEnabled() && accepts(*handler))
                return handler;
        }
    }
    return nullptr;
}

Ref<SceneObject> PressTargetOf(Ref<SceneObject> touched)
{
    const auto* handler = FindHandler<PressHandler>(touched.get(), [](const PressHandler&) { return true; });
    return handler ? &handler->object() : nullptr;
}

DragHandler* DragHandlerOf(Ref<SceneObject> touched, Vec2 movement)
{
    // The longer side decides, and a tie counts as vertical: (30, -10) asks for a handler that
    // accepts AXIS_X.
    const Axis direction = std::abs(movement.x) > std::abs(movement.y) ? AXIS_X : AXIS_Y;
    return FindHandler<DragHandler>(touched.get(),
                                    [=](const DragHandler& handler) { return handler.AcceptsDrag(direction); });
}

void Send(Ref<SceneObject> target, void (PressHandler::*hook)(const PointerEvent&), const PointerEvent& event)
{
    // The target and its component count are checked again on every turn, because a hook may
    // destroy the object or change its components.
    for (size_t i = 0; target && i < target->components().size(); ++i) {
        auto* handler = dynamic_cast<PressHandler*>(target->components()[i].get());
        if (handler && handler->isActiveAndEnabled())
            (handler->*hook)(event);
    }
}

} // namespace

Ref<EventSystem> EventSystem::current()
{
    return s_Enabled.empty() ? nullptr : s_Enabled.front();
}

void EventSystem::OnEnable()
{
    s_Enabled.emplace_back(this);
}

void EventSystem::OnDisable()
{
    ReleaseAll();
    std::erase(s_Enabled, Ref(this));
}

void EventSystem::setInputEnabled(bool enabled)
{
    // Set before the release, so that handlers called by it already find input off.
    m_InputEnabled = enabled;
    if (!enabled)
        ReleaseAll();
}

bool EventSystem::IsPointerOverUI(int fingerId)
{
    const auto touch = std::ranges::find(Input::touches(), fingerId, &Touch::fingerId);
    return touch != Input::touches().end() && Canvas::Raycast(touch->position);
}

Ref<SceneObject> EventSystem::PressTargetAt(Vec2 screenPoint)
{
    return PressTargetOf(ObjectAt(screenPoint));
}

void EventSystem::OnUpdate()
{
    if (current() != this)
        return;
    for (const Touch& touch : Input::touches()) {
        // Checked again for each touch, since the handlers of the one before may have switched
        // input off.
        if (!m_InputEnabled)
            return;
        if (touch.phase == TouchPhase::Began)
            Begin(touch);
        else
            Continue(touch);
    }
    if (m_InputEnabled && Input::wheel() != Vec2(0))
        Scroll();
}

void EventSystem::Begin(const Touch& touch)
{
    Contact contact{touch.fingerId, {touch.position, Vec2(0), touch.position}, ObjectAt(touch.position)};
    contact.pressed = PressTargetOf(contact.touched);
    // Listed before the press is sent: if OnPointerDown switches input off, ReleaseAll finds this
    // contact and sends its OnPointerUp.
    m_Contacts.push_back(contact);
    Send(contact.pressed, &PressHandler::OnPointerDown, contact.event);
}

void EventSystem::Continue(const Touch& touch)
{
    // A touch that began while input was off has no contact and is ignored until it ends.
    const auto found = std::ranges::find(m_Contacts, touch.fingerId, &Contact::fingerId);
    if (found == m_Contacts.end())
        return;

    // Out of the list while the handlers run, since they may switch input off.
    Contact contact = *found;
    m_Contacts.erase(found);
    contact.event.position = touch.position;
    contact.event.delta = touch.deltaPosition;
    if (touch.deltaPosition != Vec2(0))
        Move(contact);

    // When a handler in Move switched input off, ReleaseAll could not see this contact, so it is
    // released here. Only the phase Ended may click.
    if (touch.isLifted() || !m_InputEnabled)
        Release(contact, touch.phase == TouchPhase::Ended);
    else
        m_Contacts.push_back(contact);
}

void EventSystem::Move(Contact& contact)
{
    const Vec2 travel = contact.event.position - contact.event.pressPosition;
    // The threshold is passed once per contact, so a drag handler is sought once, by the direction
    // of travel at that moment. If none accepts, the press goes on and can still click.
    if (!contact.hasTravelled && glm::length(travel) > DRAG_THRESHOLD * Canvas::scaleFactor()) {
        contact.hasTravelled = true;
        contact.dragged = DragHandlerOf(contact.touched, travel);
        if (contact.dragged) {
            contact.dragged->OnBeginDrag(contact.event);
            // The target is cleared as it gets its OnPointerUp, so Release sends it neither a
            // second one nor a click.
            Send(std::exchange(contact.pressed, nullptr), &PressHandler::OnPointerUp, contact.event);
        }
    }
    if (contact.dragged)
        contact.dragged->OnDrag(contact.event);
    Send(contact.pressed, &PressHandler::OnPointerMove, contact.event);
}

void EventSystem::Release(const Contact& contact, bool mayClick)
{
    if (contact.dragged)
        contact.dragged->OnEndDrag(contact.event);
    Send(contact.pressed, &PressHandler::OnPointerUp, contact.event);
    // The target is looked up again after OnPointerUp, whose handlers may have removed it or
    // covered it.
    if (mayClick && contact.pressed && PressTargetAt(contact.event.position) == contact.pressed)
        Send(contact.pressed, &PressHandler::OnPointerClick, contact.event);
}

void EventSystem::ReleaseAll()
{
    // The list is emptied before any handler runs, so a nested ReleaseAll finds nothing to release
    // twice.
    for (const Contact& contact : std::exchange(m_Contacts, {}))
        Release(contact, false);
}

void EventSystem::Scroll()
{
    // The wheel's movement stands in for a drag's travel, so it reaches the nearest handler that
    // accepts its main direction.
    if (DragHandler* handler = DragHandlerOf(ObjectAt(Input::wheelPosition()), Input::wheel()))
        handler->OnScroll(Input::wheel());
}

} // namespace Velmora

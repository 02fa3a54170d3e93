#pragma once

#include "engine/ui/Pointer.h"

namespace Velmora {

struct Touch;

// Hands touches and the wheel to the UI. A scene with something to touch has one; of several, the oldest works.
class EventSystem final : public Component {
public:
    static Ref<EventSystem> current();

    // Switching it off lets go of whatever is held.
    bool inputEnabled() const { return m_InputEnabled; }
    void setInputEnabled(bool enabled);

    // Whether that finger is on something that takes touches.
    static bool IsPointerOverUI(int fingerId);

    // The object whose handlers would get a touch at that screen point.
    static Ref<SceneObject> PressTargetAt(Vec2 screenPoint);

private:
    // A touch, from the finger's coming down until it is lifted.
    struct Contact {
        int fingerId = 0;
        PointerEvent event;
        Ref<SceneObject> touched;
        Ref<SceneObject> pressed;
        Ref<DragHandler> dragged;
        bool hasTravelled = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Begin(const Touch& touch);
    void Continue(const Touch& touch);
    void Scroll();
    void ReleaseAll();

    static void Move(Contact& contact);
    static void Release(const Contact& contact, bool mayClick);

    std::vector<Contact> m_Contacts;
    bool m_InputEnabled = true;
};

} // namespace Velmora

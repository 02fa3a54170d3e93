#pragma once

#include "engine/core/Component.h"

namespace Velmora {

// A hint that fades in and out, with the CanvasGroup of its object. It takes no touches.
class TutorialOverlay final : public Component {
public:
    void Show();
    void Hide();

    // Takes it off the screen and puts it back as it was, with no fade.
    void SetSuspended(bool suspended);

private:
    Routine FadeTo(float alpha);

    bool m_IsWanted = false;
};

} // namespace Velmora

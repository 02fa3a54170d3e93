/*
 * Binds each template name to the function that builds it on a root object. Nothing is built at
 * registration; the scene builders later ask for templates by these names.
 */
#include "app/Game.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventSystem.h"
#include "flow/PopupView.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/pause/PauseView.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/dialogue/SayDialog.h"
#include "presentation/effects/WakeUpEye.h"
#include "store/BoostDayPopup.h"

namespace Velmora::Game {

void RegisterTemplates()
{
    Resources::Register("EventSystem", [](SceneObject& root) { root.AddComponent<EventSystem>(); });
    // Two builders share this root, so a scene that places the popup gets the boost day popup with
    // it, without naming it.
    Resources::Register(PopupView::TEMPLATE, [](SceneObject& root) {
        PopupView::Build(root);
        BoostDayPopup::Build(root);
    });
    Resources::Register(PauseView::TEMPLATE, &PauseView::Build);
    Resources::Register(SayDialog::TEMPLATE, &SayDialog::Build);
    Resources::Register(MenuDialog::TEMPLATE, &MenuDialog::Build);
    Resources::Register(InGameView::TEMPLATE, &InGameView::Build);
    Resources::Register(WakeUpEye::TEMPLATE, &WakeUpEye::Build);
}

} // namespace Velmora::Game

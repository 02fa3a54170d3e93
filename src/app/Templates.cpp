#include "app/Game.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventSystem.h"
#include "flow/PopupView.h"

namespace Velmora::Game {

void RegisterTemplates()
{
    Resources::Register("EventSystem", [](SceneObject& root) { root.AddComponent<EventSystem>(); });
    Resources::Register(PopupView::TEMPLATE, &PopupView::Build);
}

} // namespace Velmora::Game

/*
 * Assembles the controller with its camera, its heartbeat curve and the templates of its effects;
 * no effect object is made here, since PlaceEffect builds each on first use.
 */
#include "engine/gfx/Camera.h"
#include "presentation/choices/ChoiceEffects.h"
#include "presentation/choices/ChoiceFXController.h"

namespace Velmora {

void ChoiceFXController::Build(SceneObject& root)
{
    constexpr float OVER_THE_STAGE = 10;

    auto& controller = root.AddComponent<ChoiceFXController>();
    controller.m_Camera = root.CreateChild("ChoiceFXCamera").AddComponent<Camera>();
    controller.m_Camera->depth = OVER_THE_STAGE;
    // Nothing is cleared, so the effects are drawn over the finished picture instead of wiping it.
    controller.m_Camera->clearFlags = CameraClear::Nothing;
    controller.m_Camera->cullingMask = Camera::LayerBit(LAYER);

    // Two beats and a rest, like the heart that is heard with it.
    controller.m_VignettingCurve = AnimationCurve({{0, 0}, {0.12f, 1}, {0.28f, 0.35f}, {0.4f, 0.8f}, {1, 0}});
    // The curve starts and ends at 0, so it repeats without a jump.
    controller.m_VignettingCurve.repeats = true;
    controller.m_VignettingMinMax = {1.1f, 2};

    controller.m_AffinityChoiceFXSign.build = ChoiceEffects::AffinityChoiceSign;
    controller.m_AffinityCheckFXSign.build = ChoiceEffects::AffinityCheckSign;
    controller.m_AffinityCheckChoiceFX.build = ChoiceEffects::AffinityResult;
    controller.m_CrucialChoiceFXSign.build = ChoiceEffects::CrucialSign;
    controller.m_CrucialChoiceFX.build = ChoiceEffects::CrucialResult;
}

} // namespace Velmora

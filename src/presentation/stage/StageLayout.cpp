/*
 * Assembles the game scene beneath the interface from child objects of the scene. Two cameras
 * split the work by layer: an orthographic one shows the background, and one with a field of view
 * shows the characters. BuildStage makes the main camera first, because the background and the
 * characters' camera are both set up from it. The vignette and the choice effects come last and
 * need neither camera.
 */
#include "presentation/stage/StageLayout.h"

#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/theme/Theme.h"
#include "presentation/choices/ChoiceFXController.h"
#include "presentation/effects/FXHolder.h"
#include "presentation/effects/Fade.h"
#include "presentation/effects/StaticRendering.h"
#include "presentation/effects/UIVignetting.h"
#include "presentation/effects/VignettingController.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CameraController.h"
#include "presentation/stage/CharacterManager.h"

namespace Velmora {
namespace {

constexpr int BACKGROUND_LAYER = 0;
constexpr int CHARACTER_LAYER = 8;
constexpr float CAMERA_DISTANCE = 10;
// The camera's orthographicSize is half of this, 9.58, since it counts from the centre to the
// edge.
constexpr float VIEW_HEIGHT = 19.16f; // a hair less than a background's
constexpr float SWIPE_GAIN = 3;       // the picture about keeps up with the finger
constexpr Vec2 VIGNETTE_BORDER{270, 480};
constexpr float VIGNETTE_STRENGTH = 0.5f; // the bubble and the signs of a decision must stand out from it

Camera& BuildMainCamera(SceneObject& scene)
{
    SceneObject& object = scene.CreateChild("MainCamera");
    // With an orthographic projection this distance does not change how large the background
    // looks.
    object.transform().localPosition.z = -CAMERA_DISTANCE;

    auto& camera = object.AddComponent<Camera>();
    camera.isMain = true;
    camera.orthographic = true;
    camera.orthographicSize = VIEW_HEIGHT / 2;
    camera.backgroundColor = theme::INK;
    // Limits this camera to the background's layer, so the characters are not drawn a second time
    // by it.
    camera.cullingMask = Camera::LayerBit(BACKGROUND_LAYER);

    // The blur is attached but starts switched off, so the scene opens sharp.
    object.AddComponent<BlurEffect>().setEnabled(false);
    object.AddComponent<StaticRendering>();
    object.AddComponent<CameraController>().swipeSpeedMultiplier = SWIPE_GAIN;
    object.CreateChild("Fade").AddComponent<Fade>();
    return camera;
}

void BuildBackground(SceneObject& scene, Camera& camera)
{
    SceneObject& object = scene.CreateChild("Background");
    object.setLayer(BACKGROUND_LAYER);
    // Two renderers on one object, both handed to Background together with the camera that views
    // them.
    auto& left = object.AddComponent<SpriteRenderer>();
    auto& right = object.AddComponent<SpriteRenderer>();
    object.AddComponent<Background>(camera, left, right);
    object.CreateChild("FXHolder").AddComponent<FXHolder>();
}

void BuildCharacterStage(SceneObject& scene, const Camera& mainCamera)
{
    auto& camera = scene.CreateChild("StageCamera").AddComponent<Camera>();
    // One above the main camera's depth, so that the characters come over the background. It is
    // taken from that camera, so the order holds if its depth is changed there.
    camera.depth = mainCamera.depth + 1;
    camera.fieldOfView = LeToolSettings::initialFOV();
    camera.cullingMask = Camera::LayerBit(CHARACTER_LAYER);

    SceneObject& stage = scene.CreateChild("Characters");
    // This must match the bit in the culling mask above, or the stage camera would not show the
    // characters.
    stage.setLayer(CHARACTER_LAYER);
    stage.AddComponent<CharacterManager>(camera);
}

void BuildVignette(SceneObject& scene)
{
    const auto canvas = theme::Layer(scene.CreateChild("StageEffects"), theme::DEPTH_SCENE);
    const auto vignette = theme::Group(canvas, "Vignette").Stretch();
    auto& graphic = vignette.Add<UIVignetting>();
    graphic.border = VIGNETTE_BORDER;
    graphic.strength = VIGNETTE_STRENGTH;
    vignette.Add<VignettingController>();
}

} // namespace

void BuildStage(SceneObject& scene)
{
    Camera& camera = BuildMainCamera(scene);
    BuildBackground(scene, camera);
    BuildCharacterStage(scene, camera);
    BuildVignette(scene);
    ChoiceFXController::Build(scene.CreateChild("ChoiceFX"));
}

} // namespace Velmora

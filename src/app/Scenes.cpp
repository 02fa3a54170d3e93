#include "app/Game.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "flow/PopupView.h"
#include "flow/records/SceneNames.h"
#include "framework/theme/Theme.h"
#include "presentation/sound/SoundEngineInitializer.h"
#include "presentation/sound/SoundManager.h"

namespace Velmora::Game {
namespace {

void Place(SceneObject& scene, std::initializer_list<const char*> templates)
{
    for (const char* name : templates)
        Resources::Instantiate(name, true, &scene);
}

void BuildFirstScene(SceneObject& scene)
{
    scene.CreateChild("SoundEngine").AddComponent<SoundEngineInitializer>();
    scene.CreateChild("SoundManager").AddComponent<SoundManager>();
    Place(scene, {"EventSystem", PopupView::TEMPLATE});

    const auto canvas = theme::Layer(scene.CreateChild("Title"), theme::DEPTH_SCENE);
    theme::Picture(canvas, "Backdrop", "title_backdrop").Stretch()->fit = Image::Fit::Cover;
    theme::Picture(canvas, "Logo", "logo").At(theme::TOP, 0, -120);
}

} // namespace

void RegisterScenes()
{
    SceneManager::Register(SceneNames::FIRST, &BuildFirstScene);
}

} // namespace Velmora::Game

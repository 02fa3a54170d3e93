/*
 * Says what each of the four scenes is made of. RegisterScenes ties a builder to each scene name,
 * and the builder fills the scene it is given with templates and with children built in place.
 * Templates are looked up by name, so RegisterTemplates must have run before a scene that places
 * them is built; Install sees to that.
 */
#include "app/Game.h"
#include "engine/assets/AppResources.h"
#include "flow/PopupView.h"
#include "flow/screens/calendar/DailyRewardView.h"
#include "flow/screens/home/GameOpeningView.h"
#include "flow/screens/home/HomeScreenLoader.h"
#include "flow/screens/hud/InGameView.h"
#include "flow/screens/loading/EpisodeLoadingView.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/theme/Style.h"
#include "presentation/sound/SoundEngineInitializer.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/stage/StageLayout.h"
#include "store/OfferPopupView.h"
#include "store/OneTimeOfferView.h"

namespace Velmora::Game {
namespace {

// Instantiates in the order listed. Each name must be exactly the one that the template was
// registered under.
void Place(SceneObject& scene, std::initializer_list<const char*> templates)
{
    for (const char* name : templates)
        Resources::Instantiate(name, true, &scene);
}

// Alone among the four builders it places no template; all that it adds is built directly on the
// scene's children.
void BuildFirstScene(SceneObject& scene)
{
    scene.CreateChild("SoundEngine").AddComponent<SoundEngineInitializer>();
    scene.CreateChild("SoundManager").AddComponent<SoundManager>();
    scene.CreateChild("Loader").AddComponent<HomeScreenLoader>();
    DailyRewardView::Build(scene.CreateChild("DailyReward"));
    GameOpeningView::BuildSplash(scene.CreateChild("Splash"));
}

void BuildHomeScene(SceneObject& scene)
{
    Place(scene, {"EventSystem", PopupView::TEMPLATE});
    GameOpeningView::Build(scene.CreateChild("Home"));
}

// The flow lends it an event system until the game scene brings its own.
void BuildLoadingScene(SceneObject& scene)
{
    Place(scene, {PopupView::TEMPLATE});
    EpisodeLoadingView::Build(scene.CreateChild("Loading"));
}

void BuildGameScene(SceneObject& scene)
{
    // Let go before the stage is built, not after, so that what the stage loads need not come on
    // top of it.
    AppResources::Unload(theme::BACKDROP);
    Place(scene, {"EventSystem"});
    BuildStage(scene);
    Place(scene, {InGameView::TEMPLATE, PauseView::TEMPLATE, PopupView::TEMPLATE});
    OneTimeOfferView::Build(scene.CreateChild("OneTimeOffer"));
    BingePackPopupView::Build(scene.CreateChild("BingePack"));
}

} // namespace

void RegisterScenes()
{
    // Only the builders' addresses are handed over, so nothing of a scene is made here. A new
    // scene needs its own line, or its name leads to no builder.
    SceneManager::Register(SceneNames::FIRST, &BuildFirstScene);
    SceneManager::Register(SceneNames::HOME, &BuildHomeScene);
    SceneManager::Register(SceneNames::EPISODE_LOADING, &BuildLoadingScene);
    SceneManager::Register(SceneNames::GAME, &BuildGameScene);
}

} // namespace Velmora::Game

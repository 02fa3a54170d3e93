/*
 * Drives a frame in a fixed order: clock and input first, then what has arrived from outside, then
 * components, routines and animation, and layouts last, so that they see what those steps changed.
 * EndFrame frees destroyed components only after the end-of-frame routines have run. SetPaused and
 * Shutdown notify the components before saving the preferences.
 */
#include "engine/Engine.h"

#include "engine/core/ComponentLoop.h"
#include "engine/core/Jobs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/device/NotificationCenter.h"
#include "engine/device/Preferences.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Canvas.h"

namespace Velmora::Engine {
namespace {

bool s_Paused = false;

} // namespace

void Update()
{
    Time::BeginFrame();
    Input::BeginFrame();

    SceneManager::RunPendingLoads();
    Jobs::DeliverResults();
    Web::Poll();
    NotificationCenter::ShowDue();

    ComponentLoop::Run(Phase::Update);
    RoutineScheduler::RunFrame();
    ComponentLoop::Run(Phase::Animate);
    ComponentLoop::Run(Phase::AfterUpdate);
    Canvas::UpdateLayouts();
}

void EndFrame()
{
    RoutineScheduler::RunEndOfFrame();
    ComponentLoop::FreeDestroyed();
}

void SetPaused(bool paused)
{
    // A repeated call with the same state is dropped, so components get one notice per change.
    if (paused == s_Paused)
        return;
    s_Paused = paused;
    if (paused)
        Input::CancelTouches();
    ComponentLoop::NotifyFocus(!paused);
    ComponentLoop::NotifyPause(paused);
    Preferences::Save();
}

void Shutdown()
{
    ComponentLoop::NotifyQuit();
    SceneManager::DestroyEverything();
    Jobs::Shutdown();
    // Saved last, to include what is set while the objects are destroyed.
    Preferences::Save();
}

} // namespace Velmora::Engine

/*
 * Checks the order in which components live and die, and what becomes of routines, callbacks and
 * scenes when their owner goes. Probes write what happens to them into a shared Trace while the
 * tests run frames or seconds. Comparing the whole trace catches an extra or misplaced call as
 * well as a missing one.
 */
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Trace = std::vector<std::string>;

class Probe : public Component {
public:
    explicit Probe(Trace& trace, std::string tag = "") : m_Trace(trace), m_Tag(std::move(tag)) {}

    void Note(const std::string& what) { m_Trace.push_back(m_Tag + what); }

    // Never ends by itself, so it shows when something else stops it. The flag picks the clock as
    // well as the word noted.
    Routine Tick(float period, bool unscaled)
    {
        while (true) {
            co_await Seconds(period, unscaled);
            Note(unscaled ? "real" : "scaled");
        }
    }

    // The wait moves the destruction into a later frame, with this routine running at the time.
    // The call still goes on to its next wait and is dropped there; otherwise Tick would add
    // "real" to the trace.
    Routine DestroyOwner()
    {
        co_await NextFrame();
        object().Destroy();
        Note("finished the call");
        co_await Tick(0, true);
    }

    // Notes "outer" only if Inner comes back. Passing the probe itself as other makes Inner stop
    // the very routine it runs in, and an empty reference makes it throw.
    Routine Outer(Ref<Probe> other)
    {
        co_await Inner(other);
        Note("outer");
    }

    Routine Inner(Ref<Probe> other)
    {
        Note("inner");
        co_await NextFrame();
        other->StopAllRoutines();
    }

private:
    Trace& m_Trace;
    std::string m_Tag;
};

class Witness final : public Probe {
    using Probe::Probe;

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

struct TraceHolder {
    Trace trace; // outlives the engine, whose shutdown still writes to it
};

// The order of the bases matters: they are destroyed in reverse, so the engine goes first and the
// trace after it.
class Lifetime : public TraceHolder, public EngineTest {};

TEST_F(Lifetime, TemplateIsWholeBeforeAnyHookAndHooksComeInOrder)
{
    Resources::Register("Pair", [this](SceneObject& root) {
        root.AddComponent<Witness>(trace, "a ");
        root.CreateChild("Child").AddComponent<Witness>(trace, "b ");
        // Both components have been added by now, and neither has had a hook called.
        EXPECT_TRUE(trace.empty());
    });
    const Ref<SceneObject> pair = Resources::Instantiate("Pair");
    RunFrames();
    pair->Destroy();
    RunFrames();

    EXPECT_FALSE(pair);
    // Each hook reaches parent and child before the next one begins, so the child is already
    // created when the parent is enabled. The frame after Destroy brings no second update.
    EXPECT_THAT(trace, ElementsAre("a create", "b create", "a enable", "b enable", "a start", "b start", "a update",
                                   "b update", "a disable", "b disable", "a destroy", "b destroy"));
}

TEST_F(Lifetime, RoutineMayDestroyItsOwner)
{
    const Ref<Probe> probe = Spawn<Probe>(trace);
    probe->StartRoutine(probe->DestroyOwner());
    RunFrames(5);

    EXPECT_FALSE(probe);
    EXPECT_THAT(trace, ElementsAre("finished the call"));
}

TEST_F(Lifetime, RoutineOutlivesDisablingButNotDeactivation)
{
    auto& probe = Spawn<Probe>(trace);
    probe.StartRoutine(probe.Tick(0.5f, false));
    probe.setEnabled(false);
    RunSeconds(0.5f);
    EXPECT_EQ(trace.size(), 1u);

    // Deactivating ends the routine for good, and activating again does not revive it: 2 more
    // seconds would otherwise add four notes.
    probe.object().SetActive(false);
    probe.object().SetActive(true);
    RunSeconds(2);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Lifetime, OnlyScaledWaitsStandStill)
{
    auto& probe = Spawn<Probe>(trace);
    probe.StartRoutine(probe.Tick(1, false));
    probe.StartRoutine(probe.Tick(1, true));
    // Scaled time stands still from here, so over 2 seconds only the unscaled routine gets through
    // its 1 second waits, twice.
    Time::setTimeScale(0);
    RunSeconds(2);
    EXPECT_THAT(trace, ElementsAre("real", "real"));
}

TEST_F(Lifetime, NestedRoutineReturnsToItsCallerUnlessStoppedOrThrowing)
{
    auto& probe = Spawn<Probe>(trace);
    // The probe being stopped is a different one, so Inner returns and Outer finishes.
    probe.StartRoutine(probe.Outer(Spawn<Probe>(trace)));
    RunFrames();
    // Taking the trace out also empties it for the next case.
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("inner", "outer"));

    probe.StartRoutine(probe.Outer(probe));
    RunFrames(2);
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("inner"));

    // The exception passes from Inner through Outer, so neither goes on. It ends up in the log
    // instead of in the test, and the handle reports the routine as over.
    const RoutineHandle failing = probe.StartRoutine(probe.Outer(nullptr));
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("inner"));
    EXPECT_FALSE(failing.isRunning());
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre(HasSubstr("empty reference to Probe")));
}

TEST_F(Lifetime, ListenerMayUnhookItself)
{
    Event<std::string> event;
    auto& probe = Spawn<Probe>(trace);
    Callback<std::string> once;
    // Removes itself and empties the variable that held it in the middle of its own call, then
    // still writes to the trace. This relies on the event keeping the callable alive until it
    // returns.
    once = [&] {
        event -= once;
        once = nullptr;
        trace.emplace_back("once");
    };
    event += once;
    event += Bind(&probe, &Probe::Note);

    event("first");
    event("second");
    // A newly made Bind of the same object and method equals the one added, so there is no need to
    // keep the first.
    event -= Bind(&probe, &Probe::Note);
    event("third");
    EXPECT_THAT(trace, ElementsAre("once", "first", "second"));
}

TEST_F(Lifetime, CallbackThatOutlivesItsOwnerDoesNothing)
{
    auto& probe = Spawn<Probe>(trace);
    const Action callback = Bind(&probe, &Probe::Note, "called");
    callback();
    probe.object().Destroy();
    RunFrames();
    // The new probe has the same type and writes to the same trace, so a callback that looked only
    // at the slot would add a second "called".
    Spawn<Probe>(trace); // takes over the freed slot
    callback();
    EXPECT_THAT(trace, ElementsAre("called"));
}

TEST_F(Lifetime, ScenesComeAloneOrOnTopAndPersistentObjectsStay)
{
    SceneManager::Register("First", [](SceneObject&) {});
    SceneManager::Register("Second", [](SceneObject&) {});
    const Ref<SceneObject> passing = SceneObject::Create("Passing");
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    SceneManager::Persist(*kept);

    SceneManager::Load("First");
    // Asked for before First has had a frame to load. Both are in place after the next one, and
    // the scene on top does not become the active one.
    const SceneManager::Loading loading = SceneManager::Load("Second", SceneManager::Mode::OnTop);
    EXPECT_FALSE(loading.isDone());
    RunFrames();
    EXPECT_TRUE(loading.isDone());
    EXPECT_FALSE(passing);
    EXPECT_TRUE(kept);
    EXPECT_EQ(SceneManager::activeSceneName(), "First");

    // The name passes to the scene that is left.
    SceneManager::Unload("First");
    EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

} // namespace
} // namespace Velmora

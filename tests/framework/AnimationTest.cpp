/*
 * Checks the timing of UI animations and the input lock they hold while they run. Fades are played
 * alone or as entries of a coordinator, whose end is counted in m_Ends. The button tests tap real
 * buttons and count clicks, which come only after the push animation.
 */
#include "framework/animation/InputManager.h"
#include "framework/animation/Spinner.h"
#include "tests/support/TouchTest.h"

namespace Velmora {
namespace {

class UiAnimation : public TouchTest {
protected:
    AnimationGraphic& FadeIn(float duration)
    {
        auto& animation = theme::Shape(m_Canvas, "Shape", Color::WHITE).Add<AnimationGraphic>();
        animation.showStack.emplace_back().duration = duration;
        animation.ResetShow();
        return animation;
    }

    AnimationCoordinator& Coordinate(AnimationCoordinator::Stack entries)
    {
        // Made inactive so that the stack and the callback are in place before the coordinator
        // wakes.
        SceneObject& object = m_Canvas.object().CreateChild("Coordinator", false);
        auto& coordinator = object.AddComponent<AnimationCoordinator>();
        coordinator.showStack = std::move(entries);
        coordinator.onShow += [this] { ++m_Ends; };
        object.SetActive(true);
        return coordinator;
    }

    double SecondsToEnd(BaseAnimation& animation)
    {
        const double start = Time::unscaledTime();
        // Ends are counted from here, since all coordinators of a test share the counter.
        const int before = m_Ends;
        animation.ResetShow();
        animation.Show();
        EXPECT_TRUE(RunUntil([&] { return m_Ends > before; }));
        return Time::unscaledTime() - start;
    }

    int m_Ends = 0;
};

TEST_F(UiAnimation, CoordinatorTimesItsEntries)
{
    constexpr double SLACK = 0.06;
    // The first entry waits, so the fades follow each other: 0.5 + 0.3 = 0.8.
    auto& inTurn = Coordinate({{.target = FadeIn(0.5f), .wait = true}, {FadeIn(0.3f)}});
    EXPECT_FLOAT_EQ(inTurn.GetShowDuration(), 0.8f);
    EXPECT_NEAR(SecondsToEnd(inTurn), 0.8, SLACK);

    // When played, the delays add up: the second fade starts at 0.2 + 0.2 = 0.4 and ends at 1.4.
    // GetShowDuration answers 1.2, one delay and one fade.
    auto& staggered = Coordinate({{.target = FadeIn(1), .delay = 0.2f}, {.target = FadeIn(1), .delay = 0.2f}});
    EXPECT_FLOAT_EQ(staggered.GetShowDuration(), 1.2f);
    EXPECT_NEAR(SecondsToEnd(staggered), 1.4, SLACK);

    // An untracked fade does not hold up the end, and an entry without a target is skipped with a
    // warning. Nothing is left to wait for, so the end comes before time moves on.
    EXPECT_EQ(SecondsToEnd(Coordinate({{.target = FadeIn(2), .dontTrack = true}, {}})), 0);
    EXPECT_THAT(TakeLog(Log::Level::Warning),
                testing::ElementsAre("The animation coordinator Coordinator has a target null!"));
}

TEST_F(UiAnimation, StepOfNoDurationShowsItsEndAtOnce)
{
    AnimationGraphic& animation = FadeIn(0);
    EXPECT_EQ(animation.GetComponent<Image>()->color.a, 0);
    // No frame runs between Show and the check, so the end state must be set within the call.
    animation.Show();
    EXPECT_EQ(animation.GetComponent<Image>()->color.a, 1);
}

TEST_F(UiAnimation, InputComesBackHoweverTheLastRootEnds)
{
    const std::function<void(BaseAnimation&)> endings[] = {
        [this](BaseAnimation&) { RunSeconds(5); },
        [](BaseAnimation& root) { root.Stop(false, true); },
        [](BaseAnimation& root) { root.object().SetActive(false); },
        [](BaseAnimation& root) { root.object().Destroy(); },
    };
    for (const auto& end : endings) {
        auto& longer = Coordinate({{FadeIn(3)}});
        longer.Show();
        // A second root ends after 0.1 seconds while the longer one still plays; input must stay
        // off until the last of them is over.
        FadeIn(0.1f).Show();
        RunSeconds(1);
        EXPECT_FALSE(InputManager::IsInputEnabled());
        end(longer);
        RunFrames();
        EXPECT_TRUE(InputManager::IsInputEnabled());
    }
    // Only the first ending lets the animation play out; being stopped, deactivated or destroyed
    // does not call onShow.
    EXPECT_EQ(m_Ends, 1);
}

TEST_F(UiAnimation, ButtonClicksOnceAfterItsAnimationUnlessAborted)
{
    int clicks = 0;
    const auto button = theme::Button(m_Canvas, "Button", {});
    button->onClick += [&] { ++clicks; };

    Tap(button);
    // A click during the push animation is swallowed, so the two presses give one click.
    button->SimulateClick();
    EXPECT_EQ(clicks, 0);
    RunSeconds(1);
    EXPECT_EQ(clicks, 1);

    Tap(button);
    // Aborting drops the pending click but must not leave the button locked, as the next tap
    // shows.
    CustomButton::currentlyPushingButton()->Abort();
    RunSeconds(1);
    EXPECT_EQ(clicks, 1);
    Tap(button);
    RunSeconds(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiAnimation, SpinnerButtonStaysLockedUntilValidatedAndSpinsWhilePaused)
{
    int clicks = 0;
    const auto button = theme::WithSpinner(theme::Button(m_Canvas, "Button", {}));
    button->onClick += [&] { ++clicks; };
    // With game time stopped, button and spinner can only move on unscaled time.
    Time::setTimeScale(0);

    Tap(button);
    const Spinner& spinner = *button->spinner->GetComponent<Spinner>();
    EXPECT_TRUE(RunUntil([&] { return spinner.isActiveAndEnabled() && spinner.rightSquare->renderAlpha == 1; }));
    // The spinner is turning, so this tap must not count. Only Validate gives the button back.
    Tap(button);
    EXPECT_TRUE(RunUntil([&] { return spinner.leftSquare->renderAlpha == 0; }));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->background->color, CustomButton::DISABLED_COLOR);

    button->Validate();
    EXPECT_EQ(button->background->color, CustomButton::ENABLED_COLOR);
    Tap(button);
    RunSeconds(1);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace Velmora

/*
 * Compares easing curves with known values at chosen times, then runs tween routines on a spawned
 * component to see when values arrive and which clock drives them. The table test calls the curve
 * functions directly, while the routine test lets simulated frames pass and reads what a callback
 * recorded.
 */
#include "engine/ui/Image.h"
#include "framework/easing/TweenfExtensions.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using enum TweenfType;
using Easing = EngineTest;

TEST_F(Easing, CurvesHaveTheirShapes)
{
    struct Case {
        TweenfType type;
        bool clamped;
        float t;
        float expected;
    };
    // Clamping stops t at 1, so QuadraticEaseIn at 2 gives 1, but 2 * 2 = 4 without it. The
    // undefined type 99 gives t back, as Linear does. The Expo curves miss their end points:
    // ExpoEaseIn at 0 is 2^-10 = 1/1024.
    const Case cases[] = {
        {Linear, true, 1.5f, 1},
        {Linear, false, 1.5f, 1.5f},
        {TweenfType(99), true, 0.25f, 0.25f},
        {QuadraticEaseIn, true, 2, 1},
        {QuadraticEaseIn, false, 2, 4},
        {QuadraticEaseOut, true, 0.25f, 0.4375f},
        {CubicEaseInOut, true, 0.75f, 0.9375f},
        {QuarticEaseOut, false, 0.5f, 0.9375f},
        {QuinticEaseIn, true, 0.5f, 0.03125f},
        {SineEaseOut, true, 1.0f / 3, 0.5f},
        {SineEaseInOut, false, 1.0f / 3, 0.25f},
        {CircularEaseOut, true, 0.4f, 0.8f},
        {ExpoEaseIn, true, 0, 1.0f / 1024},
        {ExpoEaseOut, true, 1, 1023.0f / 1024},
        {ExpoEaseInOut, true, 1, 2047.0f / 2048},
        {BackEaseIn, true, 0.5f, -0.0877f},
        {BackEaseOut, true, 0.5f, 1.0877f},
        {BackEaseInOut, true, 0.25f, -0.0997f},
        {BackEaseOut, false, 0.5f, 0.5f},
    };
    for (const Case& test : cases)
        EXPECT_NEAR(Tweenf::GetTweenFunction(test.type, test.clamped)(0, 1, test.t), test.expected, 1e-4)
            << ToString(test.type);
}

TEST_F(Easing, UpdateStartsAtOnceAndEndsExactlyEvenWithNoDuration)
{
    std::vector<float> values;
    const Callback<float> note = [&](float value) { values.push_back(value); };
    auto& host = Spawn<Image>();

    // No frame runs before the check, so the single value must come from inside StartRoutine. The
    // curve alone would end at 3 + 4 * 1023/1024, just short of 7. The exchange also empties the
    // list for the next part.
    host.StartRoutine(Tweenf::Update(note, 0, 3, 7, ExpoEaseOut));
    EXPECT_THAT(std::exchange(values, {}), testing::ElementsAre(7));

    // With scaled time stopped, the tween whose last argument is true still finishes, while the
    // move, which passes no such argument, has to wait until the scale is 1 again.
    Time::setTimeScale(0);
    host.StartRoutine(Tweenf::Update(note, 0.2f, 3, 7, ExpoEaseOut, false, true));
    const RoutineHandle scaled =
        host.StartRoutine(TweenfExtensions::MoveAnchoredPosition(host.rectTransform(), {10, 0}, 0.2f));
    RunSeconds(1);
    EXPECT_EQ(values.front(), 3);
    EXPECT_EQ(values.back(), 7);
    EXPECT_TRUE(scaled.isRunning());

    Time::setTimeScale(1);
    RunSeconds(0.3f);
    EXPECT_EQ(host.rectTransform().anchoredPosition, Vec2(10, 0));
}

} // namespace
} // namespace Velmora

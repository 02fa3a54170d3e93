/*
 * Exercises the basic pieces other code builds on: singletons, view and settings lookup, text
 * helpers, the wait for a steady frame rate and the width limit of a layout row. Each test creates
 * just the objects it needs, and runs frames wherever the result depends on scene loading, layout
 * or time.
 */
#include "framework/Singleton.h"
#include "framework/View.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/theme/Theme.h"
#include "framework/utils/StringUtils.h"
#include "framework/utils/UIHelper.h"
#include "framework/utils/WaitForFrameRate.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using Foundation = EngineTest;

struct Harbour : Singleton<Harbour> {
    // Static, so it counts across instances and is not reset between tests.
    static inline int wakings = 0;
    void OnAwake() override { ++wakings; }
};

struct Quay : View<Quay> {};

// No settings file exists for this type, so its lookup takes the failing path. The using
// declaration makes the inherited accessor callable from the test.
struct AbsentSettings : CustomProjectSettings<AbsentSettings> {
    using CustomProjectSettings::instance;
    RECORD()
};

TEST_F(Foundation, ManagerSurvivesScenesAndTheirDuplicates)
{
    const Ref<Harbour> first = Harbour::Instance();
    EXPECT_EQ(first->name(), "Harbour");

    // The scene brings its own Harbour. That copy must be gone after a few frames, and the count
    // staying at 1 shows that its OnAwake never ran.
    SceneManager::Register("Scene", [](SceneObject& root) { root.CreateChild("Copy").AddComponent<Harbour>(); });
    SceneManager::Load("Scene");
    RunFrames();
    EXPECT_THAT(SceneManager::FindAll<Harbour>(), ElementsAre(first.get()));
    EXPECT_EQ(Harbour::wakings, 1);

    // Once the survivor is destroyed, a new instance must be made and woken, even though the test
    // still holds a Ref to the old one.
    first->object().Destroy();
    Harbour::GenerateInstance();
    EXPECT_EQ(Harbour::wakings, 2);
}

TEST_F(Foundation, MissingViewsAndSettingsAreReported)
{
    EXPECT_FALSE(Quay::GetView());
    EXPECT_FALSE(AbsentSettings::instance());
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre("Failed to find Quay, it should be instantiated in the scene",
                                                        "No settings file for \"AbsentSettings\" was found."));
    const Ref<Quay> placed = Spawn<Quay>();
    EXPECT_EQ(Quay::GetView(), placed);
    EXPECT_FALSE(LeToolSettings::IsEmbeddedStory("s01e01"));
}

TEST_F(Foundation, TextFunctions)
{
    // Text in braces is not counted and é counts as one character despite its two bytes, so 5 + 5
    // = 10. An unclosed brace hides everything after it.
    EXPECT_EQ(StringUtils::RichTextLength("Héllo{w=0.5}World"), 10);
    EXPECT_EQ(StringUtils::RichTextLength("猫{open"), 1);
    EXPECT_EQ(StringUtils::EscapeURL("a b+é"), "a%20b%2B%C3%A9");
    // The saving is fitted to a multiple of the last argument: 1.99 against 3.99 saves about 50.1
    // percent, giving 50 in steps of 5, and 3 against 4 saves 25, giving 20 in steps of 10. An old
    // price of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(StringUtils::ComputeSalePercentage(1.99f, 3.99f, 5), "50");
    EXPECT_EQ(StringUtils::ComputeSalePercentage(3, 4, 10), "20");
    EXPECT_EQ(StringUtils::ComputeSalePercentage(1, 0, 5), "0");
}

TEST_F(Foundation, FrameRateWaitEndsWhenSmoothOrOutOfTime)
{
    const auto secondsWaited = [this](unsigned frameRate) {
        const double start = Time::unscaledTime();
        // The wait is built once and then polled between frames. The simulated frames satisfy a
        // rate of 20, so only the half second counts; they never reach 100, so the limit of 3
        // seconds ends it.
        for (WaitForFrameRate wait(frameRate, 0.5f, 3); wait.keepWaiting();)
            RunFrames();
        return Time::unscaledTime() - start;
    };
    EXPECT_NEAR(secondsWaited(20), 0.5, 0.05);
    EXPECT_NEAR(secondsWaited(100), 3, 0.05);
}

TEST_F(Foundation, RowIsFrozenAtItsMaximumWidthWithItsLabelInside)
{
    const auto canvas = theme::Layer(SceneObject::Create("Canvas"), 0);
    const auto row = theme::Group(canvas, "Row").Height(60).Row(10, 20).FitWidth();
    theme::Shape(row, "Icon", Color::WHITE).Size(40);
    const auto label = theme::Label(row, "Label", theme::BODY);
    label->setText("A label that is far too long");
    RunFrames();

    UIHelper::SetMaxGroupWidth(300, *row.object().GetComponent<HorizontalLayoutGroup>());
    RunFrames();
    EXPECT_EQ(row->size().x, 300);
    // The left offset of 70 is 20 padding + 40 icon + 10 spacing. With 20 padding on the right,
    // the label is left 300 - 70 - 20 = 210, which its long text can only fit by shrinking.
    EXPECT_NEAR(label.rect().canvasRect().min.x, row->canvasRect().min.x + 70, 0.01);
    EXPECT_NEAR(label.rect().canvasRect().max.x, row->canvasRect().max.x - 20, 0.01);
    EXPECT_TRUE(label->style.bestFit);
}

} // namespace
} // namespace Velmora

/*
 * Draws small scenes of decorative effects and reads single pixels back, or checks the state that
 * an effect leaves on its objects. An effect goes onto the camera, onto a shape or group under the
 * canvas, or onto an object of its own; simulated time then passes with RunSeconds before the next
 * check. Expected positions come from halving canvas units into pixels, and expected colours from
 * blending over the blue background, so half of red gives {128, 0, 128}.
 */
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/text/RichText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/theme/Theme.h"
#include "player/Player.h"
#include "presentation/dialogue/BlogEntry.h"
#include "presentation/effects/CanvasOutline.h"
#include "presentation/effects/FXHolder.h"
#include "presentation/effects/FakedParticleFX.h"
#include "presentation/effects/FastVignetting.h"
#include "presentation/effects/Overlay.h"
#include "presentation/effects/RectFrame.h"
#include "presentation/effects/UIVignetting.h"
#include "presentation/effects/VignettingController.h"
#include "tests/support/DrawingTest.h"

namespace Velmora {
namespace {

using testing::ElementsAre;

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

// A blue screen; a unit of the canvas is half a pixel, and its middle is at 270, 480.
class DecorationTest : public DrawingTest {
protected:
    // The members are built before this body runs, so the camera already exists here.
    DecorationTest() { m_Camera.backgroundColor = BLUE; }

    Camera& m_Camera = Spawn<Camera>();
    theme::Widget<> m_Canvas = theme::Layer(SceneObject::Create("Canvas"), 0);
};

TEST_F(DecorationTest, AFrameFollowsItsParentsSizeAndOpacity)
{
    const auto card = theme::Shape(m_Canvas, "Card", Color::WHITE).Size(400);
    auto& frame = theme::Group(card, "Frame").Add<RectFrame>();
    frame.effectColor = RED;
    // The card of 400 units covers x from 170 to 370 and y from 380 to 580. The distance adds 20
    // pixels at the sides and 10 above and below, so the frame ends at 390 and 590: 385, 585 is in
    // its corner and y = 595 is background.
    frame.setEffectDistance({40, 20});
    Shot("frame");
    EXPECT_THAT(ColorAt(365, 480), IsColor(Color::WHITE));
    EXPECT_THAT(ColorAt(385, 585), IsColor(RED));
    EXPECT_THAT(ColorAt(270, 595), IsColor(BLUE));

    // At 600 units the card ends at x = 420 and the frame at 440, so 430 is red only if the frame
    // has followed the new size.
    card.Size(600)->color.a = 0.5f;
    EXPECT_THAT(ColorAt(430, 480), IsColor({128, 0, 128}));
    frame.useGraphicAlpha = false;
    EXPECT_THAT(ColorAt(430, 480), IsColor(RED));
}

TEST_F(DecorationTest, AnOutlineSurroundsItsRectangleAndPulsesThroughAPause)
{
    const auto card = theme::Shape(m_Canvas, "Card", Color::WHITE).Size(400);
    const auto bar = [&] { return theme::Shape(card, "Bar", RED); };
    auto& outline = card.Add<CanvasOutline>();
    outline.SetOutlineComponents({bar(), bar(), bar(), bar()});
    outline.Resize(40);
    Shot("outline");
    // The bars are 20 pixels thick around a card that ends at 170, 370, 380 and 580, so these two
    // corners and two sides are sampled 15 pixels outside it.
    for (const auto& [x, y] : {std::pair{155, 365}, {385, 595}, {155, 480}, {385, 480}})
        EXPECT_THAT(ColorAt(x, y), IsColor(RED));
    EXPECT_THAT(ColorAt(365, 480), IsColor(Color::WHITE));

    outline.isAnimated = true;
    outline.animationDuration = 2;
    // With the time scale at zero, a change in the outline can only come from unscaled time. The
    // last check is 2.5 seconds in, past the duration of 2, so the pulse has to go on after its
    // first run.
    Time::setTimeScale(0);
    RunSeconds(1.5f);
    EXPECT_THAT(ColorAt(375, 480), IsColor(BLUE));
    RunSeconds(1);
    EXPECT_THAT(ColorAt(375, 480), IsColor({128, 0, 128}, 12));
    EXPECT_THAT(ColorAt(385, 480), IsColor(BLUE));
}

TEST_F(DecorationTest, AnOverlayTintsThePictureAndAVignetteItsCorners)
{
    auto& overlay = m_Camera.object().AddComponent<Overlay>();
    overlay.setColor(RED.WithAlpha(0.5f));
    EXPECT_THAT(ColorAt(270, 480), IsColor({128, 0, 128}));
    overlay.setEnabled(false);

    m_Camera.object().AddComponent<Overlay>(nullptr);
    m_Camera.object().AddComponent<FastVignetting>().intensity = 0.5f;
    EXPECT_THAT(ColorAt(270, 480), IsColor(BLUE));
    EXPECT_THAT(ColorAt(2, 2), IsColor(Color::WHITE));
}

TEST_F(DecorationTest, AVignetteFinishesItsFadeInAndPulsesUntilItIsHidden)
{
    const auto rim = theme::Group(m_Canvas, "Vignette").Stretch();
    const auto& graphic = rim.Add<UIVignetting>();
    auto& vignette = rim.Add<VignettingController>();
    vignette.SetColor(RED);
    vignette.Show(1, 1, 1, false, 0, 1, 1, {});
    // Hide comes while the fade-in is still running, and the corner must reach full red all the
    // same.
    vignette.Hide();
    RunSeconds(1);
    EXPECT_THAT(ColorAt(0, 0), IsColor(RED));
    EXPECT_THAT(ColorAt(30, 30), IsColor(BLUE));

    AnimationCurve ramp = AnimationCurve::Linear(0, 0, 1, 1);
    ramp.repeats = true;
    vignette.Show(0, 0.5f, 0, true, 0, 1, 1, ramp); // during the fade-out, which must not end this one
    // The ramp climbs from 0 to 1 in a second and repeats, so 2.5 seconds in it stands at 0.5.
    RunSeconds(2.5f);
    EXPECT_NEAR(graphic.intensity(), 0.5f, 0.05f);
    vignette.Hide();
    RunSeconds(0.6f);
    EXPECT_FALSE(rim.object().activeSelf());
}

TEST_F(DecorationTest, AFakedParticleTwinklesAndComesBackNearHome)
{
    const auto spark = theme::Shape(m_Canvas, "Spark", RED).At(theme::CENTER, 100, 0);
    auto& fx = spark.Add<FakedParticleFX>();
    fx.fadeDuration = 2;
    fx.maxOffset = 10;
    fx.Enable();
    // The alpha peaks halfway through the 2 seconds. At 2.05 seconds a new twinkle has just begun,
    // so the spark is nearly transparent and has moved to a new place at most 10 units from 100.
    RunSeconds(1);
    EXPECT_NEAR(spark->color.a, 1, 0.01f);
    RunSeconds(1.05f);
    EXPECT_LT(spark->color.a, 0.15f);
    EXPECT_NE(spark.rect().anchoredPosition.x, 100);
    EXPECT_NEAR(spark.rect().anchoredPosition.x, 100, 10);
}

TEST_F(DecorationTest, AHolderReadsItsEffectsBackInTheWorld)
{
    auto& holder = Spawn<FXHolder>();
    holder.transform().localPosition.x = 5;
    EXPECT_FALSE(holder.GetPositions());
    holder.AddFX(ParticleSettings(), {1, 0, 0}, {});
    holder.AddFX(ParticleSettings(), {2, 0, 0}, {0, 0, 30});
    holder.AddFX({}, {3, 0, 0}, {});
    holder.RemoveFX(0);
    // Effects are added at world positions but move with the holder: one added at 2 while the
    // holder was at 5 is 3 behind it, and so ends at 12 when the holder goes to 15. The effect
    // added with an empty first argument is read back at 3, where it was put.
    holder.transform().localPosition.x = 15;
    EXPECT_THAT(*holder.GetPositions(), ElementsAre(Vec3(12, 0, 0), Vec3(3, 0, 0)));
    EXPECT_EQ(holder.GetRotations()->front().z, 30);
    holder.Clear();
    EXPECT_EQ(holder.object().childCount(), 1u);
}

TEST_F(DecorationTest, ABlogEntryIsTypedAndThenCountsItsLikes)
{
    LocalizationManager::Init();
    Player::Instance().SetName("<b>Ann", "Lee");
    m_Camera.backgroundColor = theme::SEA;
    BlogEntry& entry = BlogEntry::Build(m_Canvas);
    const auto part = [&](const char* name) -> SceneObject& { return *entry.object().FindChild(name); };
    const auto textOf = [&](const char* name) { return part(name).GetComponent<Text>()->text(); };

    // The second post arrives while this one is still being typed and has to replace it
    // completely.
    entry.Post("A draft", "Thrown away before it was finished.", 31, 2, 7);
    RunFrames(3);
    entry.Post(
        "Salt and lanterns",
        "The shop has a cat in it, and a chart that stops in the middle of the sea. I am staying a little longer.", 4,
        3, 1254);
    EXPECT_EQ(textOf("Author"), "Last Blog Entry by " + RichText::Escape("<b>AnnLee"));
    EXPECT_EQ(textOf("Date"), "Friday, March 4");
    EXPECT_FALSE(part("BlogHome").activeSelf());

    ASSERT_TRUE(RunUntil([&] { return part("BlogHome").activeSelf(); }));
    RunSeconds(2);
    Shot("blog");
    EXPECT_EQ(textOf("Likes"), "1254");
    EXPECT_EQ(part("Heart").transform().localScale, Vec3(1));

    BlogEntry::OpenWiki("Sea arch?x");
    // The first # stays as the separator of the section, while a later one is part of its name and
    // becomes %23.
    BlogEntry::OpenWiki("Sea arch#In legend#2");
    EXPECT_THAT(m_Device->opened, ElementsAre(testing::EndsWith("/wiki/Sea%20arch%3Fx"),
                                              testing::EndsWith("/wiki/Sea%20arch#In%20legend%232")));
}

} // namespace
} // namespace Velmora

/*
 * Draws small scenes through one or two cameras and checks pixels against the numbers the cameras'
 * own conversions give. The expected positions rest on a screen of 540 x 960 on which an
 * orthographic camera shows 9.6 units from top to bottom, so one unit is 100 pixels and the
 * world's origin lands on (270, 480).
 */
#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/RenderTexture.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/TestWorld.h"

namespace Velmora {
namespace {

using namespace TestWorld;

using CameraTest = DrawingTest;

TEST_F(CameraTest, ThingsAreDrawnWhereTheConversionsSay)
{
    Camera& camera = AddCamera();
    camera.transform().localPosition = {3, 1, -10};
    // Half the width is 2.7 units, so the right edge lies at 3 + 2.7 = 5.7.
    EXPECT_LT(glm::distance(camera.ViewportToWorldPoint({1, 0.5f, 10}), Vec3(5.7f, 1, 0)), 1e-4);
    camera.orthographic = false;
    camera.fieldOfView = 90;
    // At 90 degrees the view reaches as far up as it is deep: 2 units ahead the top is 1 + 2 = 3,
    // and z is -10 + 2 = -8.
    EXPECT_LT(glm::distance(camera.ViewportToWorldPoint({0.5f, 1, 2}), Vec3(3, 3, -8)), 1e-4);

    SpriteRenderer& dot = AddSquare({}, 0.1f, RED);
    const Vec3 onScreen(400, 700, 5);
    for (const auto& [orthographic, forward] :
         {std::pair{true, Vec3(0, 0, 1)}, {false, {0, 0, 1}}, {false, {-1, 0.5f, 4}}}) {
        camera.orthographic = orthographic;
        camera.forward = forward;
        dot.transform().localPosition = camera.ScreenToWorldPoint(onScreen);
        EXPECT_LT(glm::distance(camera.WorldToScreenPoint(dot.transform().position()), onScreen), 0.01);
        EXPECT_THAT(ColorAt(400, 700), IsColor(RED));
        // The dot is about 10 pixels wide, so 12 pixels from its centre must be empty.
        EXPECT_THAT(ColorAt(412, 700), IsColor(Color::BLACK));
    }
}

TEST_F(CameraTest, SortingOrderComesBeforeDistance)
{
    AddCamera();
    AddSquare({0, 0, -1}, 1, RED);
    SpriteRenderer& far = AddSquare({0, 0, 1}, 1, GREEN);
    AddSquare({0, 0, -11}, 1, BLUE).sortingOrder = 9; // behind the camera
    EXPECT_THAT(ColorAt(270, 480), IsColor(RED));
    // At equal order the nearer red square covers this one; a higher order puts it on top although
    // it is farther away.
    far.sortingOrder = 1;
    EXPECT_THAT(ColorAt(270, 480), IsColor(GREEN));
}

TEST_F(CameraTest, ALaterCameraDrawsItsLayersSharpOverABlurredOne)
{
    Camera& stage = AddCamera();
    stage.depth = 1;
    stage.clearFlags = CameraClear::Nothing;
    stage.cullingMask = Camera::LayerBit(3);
    Camera& background = AddCamera();
    background.isMain = true;
    background.cullingMask = Camera::LayerBit(0);
    BlurEffect& blur = background.object().AddComponent<BlurEffect>();
    AddSquare({0, 2, 0}, 2, RED);
    AddSquare({0, -2, 0}, 2, GREEN).object().setLayer(3);

    EXPECT_EQ(Camera::main().get(), &background);
    EXPECT_THAT(ColorAt(270, 680), IsColor(RED));
    // The red square ends at x = 370 and y = 780. Red found 3 pixels beyond either edge can only
    // come from the blur, while the green square on the later camera stays sharp.
    EXPECT_THAT(ColorAt(373, 680), IsColor({80, 0, 0}, 40));
    EXPECT_THAT(ColorAt(270, 783), IsColor({80, 0, 0}, 40));
    EXPECT_THAT(ColorAt(370, 280), IsColor(Color::BLACK));

    blur.blurSize = 0;
    EXPECT_THAT(ColorAt(370, 680), IsColor(Color::BLACK));

    // Effects on a camera that clears nothing apply to what was there before it too, one after the other.
    blur.setEnabled(false);
    stage.object().AddComponent<BlurEffect>().blurSize = 0;
    stage.object().AddComponent<BlurEffect>();
    EXPECT_THAT(ColorAt(373, 680), IsColor({80, 0, 0}, 40));
    EXPECT_THAT(ColorAt(373, 280), IsColor({0, 80, 0}, 40));
}

TEST_F(CameraTest, ADisabledCameraRendersToItsTextureOnDemand)
{
    Camera& camera = AddCamera();
    camera.setEnabled(false);
    camera.backgroundColor = Color::CLEAR;
    camera.targetTexture = RenderTexture::Create(96, 96);
    AddSquare({4, 4, 0}, 1, RED.WithAlpha(0.5f));
    camera.Render();

    const Pixels picture = camera.targetTexture->Read();
    // The texture has 10 pixels to a unit, so the square's centre is at (4 + 4.8) * 10 = 88 from
    // the left and, with rows counted from the top, at 96 - 88 = 8.
    EXPECT_THAT(picture.At(88, 8), IsColor(RED.WithAlpha(0.5f)));
    EXPECT_THAT(picture.At(88, 88), IsColor(Color::CLEAR));
}

TEST_F(CameraTest, TemporariesAreReusedAndThenFreed)
{
    const auto held = RenderTexture::GetTemporary(33, 7);
    // The only owner outside the pool dies with this statement, so a weak pointer that is still
    // alive shows that the pool keeps the texture for the next request of that size.
    const std::weak_ptr<RenderTexture> released = RenderTexture::GetTemporary(33, 7);
    EXPECT_FALSE(released.expired() || released.lock() == held);
    const RenderTexture* again = RenderTexture::GetTemporary(33, 7).get();
    EXPECT_EQ(again, released.lock().get());

    for (int frame = 0; frame < 30; ++frame)
        Graphics::DrawFrame();
    EXPECT_TRUE(released.expired());
}

} // namespace
} // namespace Velmora

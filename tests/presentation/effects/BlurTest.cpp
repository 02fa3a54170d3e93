/*
 * Checks blurring and the frozen camera picture by reading pixels back. The first two tests freeze
 * a camera with StaticRendering, and the others run BlurUtility and GaussianFilter on a texture
 * that is half red and half blue, whose mixed colours show how far the halves have run together.
 */
#include "engine/gfx/BlurEffect.h"
#include "engine/gfx/RenderTexture.h"
#include "presentation/effects/BlurUtility.h"
#include "presentation/effects/GaussianFilter.h"
#include "presentation/effects/StaticRendering.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/TestWorld.h"

namespace Velmora {
namespace {

using namespace TestWorld;

using BlurTest = DrawingTest;

// Red above, blue below.
std::shared_ptr<Texture> TwoHalves()
{
    Pixels pixels(64, 128, BLUE);
    // Rows are stored from the top, so the first half of the array is the upper half of the
    // picture.
    std::fill_n(pixels.colors.begin(), pixels.colors.size() / 2, RED);
    return Texture::Create(pixels);
}

TEST_F(BlurTest, AFrozenCameraKeepsItsBlurredPictureUntilItIsReleased)
{
    Camera& camera = AddCamera();
    // An unusual mask, so that a restored one can be told from a default.
    camera.cullingMask = 0b101;
    auto& blur = camera.object().AddComponent<BlurEffect>();
    auto& freezer = camera.object().AddComponent<StaticRendering>();
    SpriteRenderer& square = AddSquare({0, 2, 0}, 2, RED);

    // Without a texture, Enable logs its error and leaves the mask alone. Disable then has nothing
    // to undo and logs nothing.
    freezer.Enable();
    freezer.Disable();
    EXPECT_THAT(TakeLog(Log::Level::Error),
                testing::ElementsAre("Cannot enable static rendering: RenderTexture is not init"));
    EXPECT_EQ(camera.cullingMask, 0b101u);

    const Pixels live = Graphics::ReadScreen();
    freezer.SetRenderTexture(RenderTexture::Create(540, 960, TextureFilter::Point));
    freezer.Enable();
    // Neither the missing blur nor the new colour may show in the frozen picture, and the second
    // Enable must not take a new one.
    blur.setEnabled(false);
    square.color = GREEN;
    freezer.Enable();
    EXPECT_TRUE(freezer.IsStatic());
    EXPECT_TRUE(Shot("frozen").colors == live.colors);

    freezer.Disable();
    EXPECT_EQ(camera.cullingMask, 0b101u);
    EXPECT_THAT(ColorAt(369, 680), IsColor(GREEN));
}

TEST_F(BlurTest, ATextureMadeForAnotherWindowSizeFreezesUndistorted)
{
    auto& freezer = AddCamera().object().AddComponent<StaticRendering>();
    AddSquare({}, 2, RED);
    freezer.SetRenderTexture(RenderTexture::Create(720, 960));
    freezer.Enable();
    // The right edge of the square lies between these two points. If the 720 wide picture were
    // squeezed into the 540 wide window, the square would shrink to three quarters and its edge
    // would fall short of 365.
    EXPECT_THAT(ColorAt(365, 480), IsColor(RED));
    EXPECT_THAT(ColorAt(375, 480), IsColor(Color::BLACK));
}

TEST_F(BlurTest, ATextureIsBlurredAtItsDownsampledSize)
{
    for (const bool simplified : {true, false}) {
        const Pixels blurred = BlurUtility::BlurTexture(*TwoHalves(), simplified)->Read();
        // The 64 by 128 source is halved once by default.
        ASSERT_EQ(Vec2(blurred.width, blurred.height), Vec2(32, 64));
        EXPECT_THAT(blurred.At(0, 0), IsColor(RED));
        EXPECT_THAT(blurred.At(31, 63), IsColor(BLUE));
        // Row 30 of 64 is just above the seam, so red still outweighs blue there.
        EXPECT_THAT(blurred.At(16, 30), IsColor({175, 0, 80}, 25));
    }

    // Values out of range are clamped: 12 becomes 10 and 0 becomes 1. The 5 is limited as well,
    // since the result is still 16 wide, a quarter of 64.
    BlurUtility::SetBlurParameters(12, 0, 5);
    EXPECT_EQ(BlurUtility::Instance().blurSize(), 10);
    EXPECT_EQ(BlurUtility::Instance().blurIterations(), 1);
    EXPECT_EQ(BlurUtility::BlurTexture(*TwoHalves(), true)->width(), 16);
}

TEST_F(BlurTest, TheGaussianFilterHalvesDownToOnePixel)
{
    const auto source = RenderTexture::Create(64, 128);
    Graphics::Blit(*TwoHalves(), source.get());
    const auto& filter = Spawn<GaussianFilter>();
    EXPECT_EQ(filter.DownSample(*source, 2)->size(), Vec2(16, 32));
    // Seven halvings bring 64 by 128 down to a single pixel, and the remaining two must not go
    // below that. Equal parts of red and blue average to 128 each.
    EXPECT_THAT(filter.DownSample(*source, 9)->Read().colors, testing::ElementsAre(IsColor({128, 0, 128})));
}

} // namespace
} // namespace Velmora

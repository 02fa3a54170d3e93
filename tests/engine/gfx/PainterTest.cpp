/*
 * Paints layers with fills, textures, clips and materials, then reads the pixels back, and for
 * batching counts the draw calls on a renderer that draws nothing. A layer's callback runs each
 * time a frame is drawn, so a change to order, enabled state or existence shows in the next
 * ColorAt. Points count from the bottom left, while the rows of Pixels count from the top.
 */
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/PaintedLayer.h"
#include "tests/support/TestWorld.h"

namespace Velmora {
namespace {

using namespace TestWorld;

using PainterTest = DrawingTest;
using BatchingTest = EngineTest;

TEST_F(PainterTest, PicturesStandUprightAndBlendWithoutFringes)
{
    // The clear texel is green, which must not show where it is mixed with its neighbour.
    Pixels pixels(1, 2, Color32(0, 255, 0, 0));
    pixels.At(0, 0) = RED;
    const auto texture = Texture::Create(pixels);
    Spawn<PaintedLayer>([&](Painter& painter) {
        painter.Fill(painter.area(), BLUE);
        // The odd height puts the centre of pixel row 200 at 200.5, exactly between the two
        // texels. Half-covered red over blue then gives (128, 0, 128), and any green would come
        // from the clear texel.
        painter.Fill({{0, 0}, {100, 401}}, Color::WHITE, texture);
        painter.Fill({{200, 0}, {300, 100}}, RED.WithAlpha(0.5f));
    });

    EXPECT_THAT(ColorAt(50, 390), IsColor(RED));
    EXPECT_THAT(ColorAt(50, 10), IsColor(BLUE));
    EXPECT_THAT(ColorAt(50, 200), IsColor({128, 0, 128}));
    EXPECT_THAT(ColorAt(250, 50), IsColor({128, 0, 128}));
    EXPECT_THAT(texture->Read().At(0, 0), IsColor(RED));
}

TEST_F(PainterTest, LayersFollowTheirOrderWhileTheyAreEnabled)
{
    const auto layerOf = [](Color color, int order) {
        auto& layer = Spawn<PaintedLayer>([color](Painter& painter) { painter.Fill(painter.area(), color); });
        layer.sortingOrder = order;
        return Ref(layer);
    };
    const auto top = layerOf(RED, 5);
    layerOf(BLUE, 0);
    // Of two layers with the same order, the one added later is painted on top.
    const auto laterEqual = layerOf(GREEN, 0);

    EXPECT_THAT(ColorAt(9, 9), IsColor(RED));
    top->object().Destroy();
    EXPECT_THAT(ColorAt(9, 9), IsColor(GREEN));
    laterEqual->setEnabled(false);
    EXPECT_THAT(ColorAt(9, 9), IsColor(BLUE));
}

TEST_F(PainterTest, ALayerThatThrowsLeavesTheOthersWhole)
{
    Spawn<PaintedLayer>([](Painter& painter) {
        // This clip is never popped. If it outlived the throw, the next layer would be held to a
        // single point and (300, 300) would stay unpainted.
        painter.PushClip({{0, 0}, {1, 1}});
        throw std::runtime_error("broken");
    });
    Spawn<PaintedLayer>([](Painter& painter) { painter.Fill(painter.area(), GREEN); });

    EXPECT_THAT(ColorAt(300, 300), IsColor(GREEN));
    EXPECT_THAT(TakeLog(Log::Level::Error), testing::ElementsAre("broken"));
}

TEST_F(PainterTest, EveryBuiltInShaderCompilesAndPropertiesReachIt)
{
    const auto source = Texture::Create(Pixels(8, 8, BLUE));
    const auto target = RenderTexture::Create(8, 8);
    for (const char* name :
         {"Hidden/Copy", "Hidden/FastBlur", "Hidden/Gaussian", "Hidden/FastVignette", "UI/Vignette"}) {
        ASSERT_TRUE(Shader::Find(name)) << name;
        const Material material(Shader::Find(name));
        Graphics::Blit(*source, target.get(), &material);
    }

    Material overlay(Shader::Find("Hidden/Overlay"));
    overlay.SetTexture(Shader::PropertyToID("_OverlayTex"), Texture::Create(Pixels(4, 4, RED)));
    overlay.setColor(Color::WHITE.WithAlpha(0.25f));
    Graphics::Blit(*source, target.get(), &overlay);
    // A quarter of red over blue: 255 * 0.25 is about 64, and 255 * 0.75 about 191.
    EXPECT_THAT(target->Read().At(4, 4), IsColor({64, 0, 191}));
}

class WideWindowTest : public DrawingTest {
protected:
    WideWindowTest() : DrawingTest(500, 400) {}
};

TEST_F(WideWindowTest, NestedClipsAndTheSideBarsHoldPaintIn)
{
    const Rect everything{{-1000, -1000}, {1000, 1000}};
    Spawn<PaintedLayer>([&](Painter& painter) {
        painter.Fill(everything, BLUE);
        painter.PushClip({{10, 10}, {100, 100}});
        painter.Fill(everything, GREEN);
        // A nested clip can only narrow the outer one: what is left is 50 to 100, not 50 to 200.
        // The lower edge belongs to a clip and the upper does not, hence the checks at 10, 99 and
        // 100.
        painter.PushClip({{50, 50}, {200, 200}});
        painter.Fill(everything, RED);
        painter.PopClip();
        painter.PopClip();
    });

    EXPECT_THAT(ColorAt(9, 20), IsColor(BLUE));
    EXPECT_THAT(ColorAt(10, 20), IsColor(GREEN));
    EXPECT_THAT(ColorAt(99, 99), IsColor(RED));
    EXPECT_THAT(ColorAt(100, 99), IsColor(BLUE));

    const Pixels window = Graphics::ReadWindow();
    // The window is 500 wide with the 300 of the screen in its middle, so column 100 is the first
    // of the screen, and 99 and 400 belong to the bars, which the oversized fill must not reach.
    EXPECT_THAT(window.At(100, 0), IsColor(BLUE));
    EXPECT_LT(window.At(99, 0).b, 64);
    EXPECT_EQ(window.At(99, 0), window.At(400, 0));
}

TEST_F(BatchingTest, NeighboursWithOneTextureAreOneDrawCallAndNeedNoWindow)
{
    const auto picture = Texture::Create(Pixels(16, 16, RED));
    Mesh broken;
    broken.AddQuad(WHOLE_TEXTURE, WHOLE_TEXTURE, Color::WHITE);
    // The quad has only the vertices 0 to 3, so this triangle points past the end and must be
    // dropped.
    broken.AddTriangle(0, 1, 4);
    Spawn<PaintedLayer>([&](Painter& painter) {
        for (int i = 0; i < 50; ++i) {
            painter.Fill(WHOLE_TEXTURE, GREEN, picture);
            painter.Fill(WHOLE_TEXTURE, Color::CLEAR);
        }
        painter.Draw(broken, nullptr, {});
    });

    NullRenderer counter;
    Renderer::Install(&counter);
    Graphics::DrawFrame();
    // The counter is a local object and must not stay installed once the test returns.
    Renderer::Install(nullptr);

    // One call holds all the fills with the picture and one the untextured quad; the clear fills
    // between them neither split the batch nor add triangles. That makes 50 * 2 + 2 = 102
    // triangles.
    EXPECT_EQ(counter.drawCalls, 2);
    EXPECT_EQ(counter.triangles, 102u);
    EXPECT_THAT(picture->Read().At(0, 0), IsColor(RED));
}

} // namespace
} // namespace Velmora

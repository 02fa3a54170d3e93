/*
 * Draws frames through a recorded screen that counts the draws reaching it, and checks when a
 * frame may be skipped as equal to the last. A frame's calls are recorded first and drawn later,
 * so each must carry its material's values from the moment it was made, and a read in mid-frame
 * must first draw what came before it.
 */
#include "engine/gfx/FrameRecorder.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PaintedLayer.h"
#include "tests/support/ShownCalls.h"
#include "tests/support/TestWorld.h"

namespace Velmora {
namespace {

using namespace TestWorld;

class FrameRecorderTest : public EngineTest {
protected:
    FrameRecorderTest() { AddCamera(); }

    RecordedScreen m_Screen;
    // Points into m_Screen, so it has to be declared after it.
    ShownCalls* m_Shown = m_Screen.shown;
};

TEST_F(FrameRecorderTest, AFrameLikeTheLastIsNeitherDrawnNorShown)
{
    SpriteRenderer& square = AddSquare({0, 0, 0}, 1, RED);
    EXPECT_TRUE(Graphics::DrawFrameIfChanged());
    const int draws = m_Shown->draws;
    EXPECT_GT(draws, 0);
    EXPECT_FALSE(Graphics::DrawFrameIfChanged());
    EXPECT_EQ(m_Shown->draws, draws);

    const auto changes = std::to_array<std::function<void()>>({
        [&] { square.transform().localPosition.x += 0.5f; },
        [&] { square.color = GREEN; },
        [&] { Texture::Create(Pixels(2, 2, BLUE))->Upload(); },
    });
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        EXPECT_TRUE(Graphics::DrawFrameIfChanged()) << i;
        EXPECT_FALSE(Graphics::DrawFrameIfChanged()) << i;
    }
    EXPECT_TRUE(Graphics::DrawFrameIfChanged(true)) << "a damaged window";
    // Five frames were drawn: the first, one for each of the three changes, and the forced one.
    EXPECT_EQ(m_Shown->draws, 5 * draws);
}

TEST_F(FrameRecorderTest, EachCallIsDrawnWithItsMaterialAsItWasAndAReadDrawsWhatCameBefore)
{
    const auto picture = Texture::Create(Pixels(2, 2, BLUE));
    Material material(Shader::Find("Hidden/Copy"));
    bool reads = false;
    size_t drawnWhenRead = 0;
    Spawn<PaintedLayer>([&](Painter&) {
        for (const float level : {1.0f, 2.0f}) {
            // Both calls share one material, so a recorder that kept only a reference to it would
            // show 2 twice.
            material.SetFloat(ShownCalls::LEVEL, level);
            Graphics::Blit(*picture, nullptr, &material);
        }
        if (reads) {
            std::array<Color32, 1> pixel;
            Renderer::Active().Read(WINDOW_TARGET, {0, 0, 1, 1}, pixel);
            drawnWhenRead = m_Shown->levels.size();
        }
    });
    EXPECT_TRUE(Graphics::DrawFrameIfChanged());
    EXPECT_THAT(m_Shown->levels, testing::ElementsAre(1, 2));

    reads = true;
    EXPECT_TRUE(Graphics::DrawFrameIfChanged());
    // The levels add up over frames: two from the frame before and two drawn early by the read.
    EXPECT_EQ(drawnWhenRead, 4u) << "what is read has been drawn";
    EXPECT_TRUE(Graphics::DrawFrameIfChanged()) << "what was read may have been wanted again";
}

} // namespace
} // namespace Velmora

/*
 * Runs particle effects over simulated seconds and checks how many particles live and when an
 * effect counts as finished, then draws each shape to a picture. An effect plays on until its own
 * particles and those of its children have died.
 */
#include "engine/gfx/ParticleSystem.h"

#include "tests/support/DrawingTest.h"
#include "tests/support/TestWorld.h"

namespace Velmora {
namespace {

using ParticleSystemTest = EngineTest;
using ParticleDrawingTest = DrawingTest;

TEST_F(ParticleSystemTest, AStoppedEffectPlaysUntilItsChildrensParticlesAreGone)
{
    auto& effect = Spawn<ParticleSystem>(ParticleSettings{.rate = 10, .lifetime = Vec2(1)});
    effect.object().CreateChild("Sparks").AddComponent<ParticleSystem>(ParticleSettings{.lifetime = Vec2(2)});
    RunSeconds(3);
    // Ten a second that live one second each settle at about ten.
    EXPECT_NEAR(effect.particleCount(), 10, 1);

    effect.Stop();
    RunSeconds(1.5f);
    EXPECT_EQ(effect.particleCount(), 0u);
    // The effect's own particles are gone after 1 second, but the child's live for 2, so playing
    // ends only between 1.5 and 2.1 seconds after Stop.
    EXPECT_TRUE(effect.isPlaying());
    RunSeconds(0.6f);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, ABurstWaitsOutAPauseAndPlaysAgainWhenReactivated)
{
    auto& burst = Spawn<ParticleSystem>(ParticleSettings{.loop = false, .rate = 0, .burst = 50, .maxParticles = 20});
    Time::setTimeScale(0);
    RunSeconds(2);
    // The burst of 50 is cut to maxParticles, and none age while the time scale is 0.
    EXPECT_EQ(burst.particleCount(), 20u);
    Time::setTimeScale(1);
    RunSeconds(1.1f);
    EXPECT_FALSE(burst.isPlaying());

    burst.object().SetActive(false);
    burst.object().SetActive(true);
    EXPECT_EQ(burst.particleCount(), 20u);
}

TEST_F(ParticleDrawingTest, AnAuthoredEffectFillsItsAreaFromTheFirstFrame)
{
    TestWorld::AddCamera();
    auto settings = FromJson<ParticleSettings>(R"({"shape": "Petal", "prewarm": true, "rate": 2, "area": [4, 0],
        "lifetime": [4, 5], "size": [0.3, 0.8], "rotation": [0, 360], "colors": ["#ff90a0", "#ffe080"]})",
                                               JsonRules::Strict);
    ASSERT_TRUE(settings) << settings.error();

    // One row for each shape, 1.2 units apart, from the top.
    for (const ParticleShape shape : EnumValues<ParticleShape>()) {
        settings->shape = shape;
        // The shape's value is its row. At 100 pixels to a unit a row is 120 pixels high, and y =
        // 4.2 is the middle of the first.
        Spawn<ParticleSystem>(*settings).transform().localPosition.y = 4.2f - 1.2f * static_cast<float>(shape);
    }
    const Pixels picture = Shot("particles");
    for (int row = 0; row < 8; ++row) {
        const auto lit = std::count_if(&picture.At(0, 120 * row), &picture.At(0, 120 * row + 119),
                                       [](Color32 color) { return color.r > 64; });
        // Checks both ways: a row with a shape must be lit, and a row past the last shape must
        // stay dark.
        EXPECT_EQ(lit > 100, row < std::ssize(EnumValues<ParticleShape>())) << row;
    }
}

} // namespace
} // namespace Velmora

/*
 * Poses a small puppet, written as JSON, through its parameters and checks where its vertices,
 * opacity and draw order end up. The fixture parses the definition, builds a Puppet from it and
 * spawns a PuppetModel, which the tests then drive directly, through a PuppetMouth or as drawn in
 * a canvas by UIMeshModel. Damaged copies of the definition must be refused by Puppet::Create with
 * a telling reason.
 */
#include "engine/gfx/Texture.h"
#include "engine/puppet/PuppetDefinition.h"
#include "engine/puppet/PuppetModel.h"
#include "engine/puppet/PuppetMouth.h"
#include "presentation/UIMeshModel.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

// A reed that stands at (50, 100) and bends from its root, with a flower on its tip.
constexpr const char* REED = R"({
  "canvasSize": [100, 100],
  "parameters": [{ "name": "Talk" }, { "name": "Gust" }, { "name": "Bend", "plus": ["Gust"] }],
  "parts": [
    { "name": "stem", "vertices": [[50, 100], [50, 50], [50, 0]], "triangles": [0, 1, 2] },
    { "name": "flower", "vertices": [[50, 50], [60, 0], [40, 0]], "triangles": [0, 1, 2] }
  ],
  "deformers": [
    { "parameter": "Bend", "parts": ["stem"], "rigidParts": ["flower"], "pivot": [50, 100], "turn": 90,
      "ramps": [{ "from": [0, 0], "to": [0, -100] }] },
    { "parameter": "Gust", "parts": ["flower"], "fade": -0.5, "raise": -2 }
  ]
})";

class PuppetTest : public EngineTest {
protected:
    static void ExpectAt(const Vec3& vertex, Vec2 place) { EXPECT_LT(glm::distance(Vec2(vertex), place), 0.01f); }

    // These three are built in the order they stand in, and the model needs the two before it.
    PuppetDefinition m_Definition = *FromJson<PuppetDefinition>(REED, JsonRules::Strict);
    std::shared_ptr<Texture> m_Atlas = Texture::Create(Pixels(100, 100));
    PuppetModel& m_Model = Spawn<PuppetModel>(*Puppet::Create(m_Definition, m_Atlas));
};

TEST_F(PuppetTest, ParametersAddUpWithinTheirRangeToBendFadeAndReorder)
{
    m_Model.SetParameter("Bend", 0.7f);
    // Bend adds Gust to its own value: 0.7 + 1 is held at 1, which is the full turn of 90 degrees.
    m_Model.SetParameter("Gust", 1);
    const Drawable& stem = m_Model.drawables()[0];
    const Drawable& flower = m_Model.drawables()[1];
    ExpectAt(stem.vertexPositions[0], {50, -100});
    // The canvas counts y downwards and the model upwards. This vertex is halfway up the ramp, so
    // it turns by 45 degrees: 50 * sin 45° = 35.355, which gives x = 50 + 35.355 and y = -(100 -
    // 35.355).
    ExpectAt(stem.vertexPositions[1], {85.355f, -64.645f});
    ExpectAt(stem.vertexPositions[2], {150, -100});
    // A rigid part turns as one piece by the full 90 degrees, though this vertex is no higher than
    // the stem's middle one, which turns by 45.
    ExpectAt(flower.vertexPositions[0], {100, -100});
    EXPECT_EQ(flower.opacity, 0.5f);
    EXPECT_LT(flower.drawOrder, stem.drawOrder);

    m_Model.SetParameter("Bend", 0);
    m_Model.SetParameter("Gust", 0);
    ExpectAt(m_Model.drawables()[0].vertexPositions[2], {50, 0});
    EXPECT_GT(flower.drawOrder, stem.drawOrder);
}

TEST_F(PuppetTest, TheMouthOpensAndClosesWhileTalkingAndEndsShut)
{
    auto& mouth = m_Model.object().AddComponent<PuppetMouth>(m_Model);
    mouth.StartTalking(12.5f);
    EXPECT_TRUE(RunUntil([&] { return m_Model.GetParameter("Talk") > 0.4f; }, 0.3f));
    EXPECT_TRUE(RunUntil([&] { return m_Model.GetParameter("Talk") < 0.1f; }, 0.3f));
    RunSeconds(0.1f);
    mouth.StopTalking();
    RunSeconds(0.2f);
    // Exactly 0, not just below the 0.1 that passes for closed while talking.
    EXPECT_EQ(m_Model.GetParameter("Talk"), 0);
}

TEST_F(PuppetTest, ADamagedModelIsRefusedWithTheReason)
{
    // A parameter may add just those listed before it, so Talk cannot add Bend, and no circle of
    // sums can arise.
    const std::pair<std::function<void(PuppetDefinition&)>, const char*> faults[] = {
        {[](auto& it) { it.parts[0].triangles[2] = 3; }, "\"stem\" refers to a vertex it lacks"},
        {[](auto& it) { it.parts[0].triangles.pop_back(); }, "no whole triangles"},
        {[](auto& it) { it.parts.pop_back(); }, "no part \"flower\""},
        {[](auto& it) { it.parameters[0].plus = {"Bend"}; }, "no earlier parameter \"Bend\""},
        {[](auto& it) { it.parameters.resize(1000); }, "too many parameters"},
        {[](auto& it) {
             // A ramp from (0, 0) to (0, 0) gives no direction to measure a vertex along.
             it.deformers[0].ramps[0].to = {0, 0};
         },
         "ramp without length"},
        {[](auto& it) { it.deformers[0].parts.push_back("stem"); }, "named twice"},
    };
    for (const auto& [damage, reason] : faults) {
        // A fresh copy for each fault, or the first one would hide those after it.
        PuppetDefinition definition = m_Definition;
        damage(definition);
        EXPECT_THAT(Puppet::Create(definition, m_Atlas).error(), testing::HasSubstr(reason));
    }
}

TEST_F(PuppetTest, InACanvasItsPartsFollowThePoseTheOpacityAndTheOrder)
{
    const SceneObject& drawing = Spawn<UIMeshModel>(m_Model, 0.5f).object();
    const Mesh& flower = drawing.FindChild("flower")->GetComponent<UIMeshModelPart>()->mesh();
    // The canvas is centred and halved: (50, 50) goes to (0, 0), and (60, 0) to (10 * 0.5, 50 *
    // 0.5) = (5, 25).
    EXPECT_EQ(flower.vertices[0].position, Vec2(0, 0));
    EXPECT_EQ(flower.vertices[1].position, Vec2(5, 25));
    EXPECT_EQ(drawing.GetChild(1).name(), "flower");

    m_Model.SetParameter("Gust", 1);
    // The drawing takes over the new pose in a frame, not within SetParameter.
    RunFrames();
    ExpectAt(Vec3(flower.vertices[0].position, 0), {25, -25});
    // Half of 255 is 127.5, cut down to 127.
    EXPECT_EQ(flower.vertices[0].color.a, 127);
    // The children stand in draw order, so the lowered flower has moved before the stem.
    EXPECT_EQ(drawing.GetChild(0).name(), "flower");
}

} // namespace
} // namespace Velmora

/*
 * Checks curves and the Animator with poses simple enough to work out each blend by hand. JUMPER
 * is parsed and compiled into a controller, the Animator writes its channels into a Figure, and
 * the tests read height and smile after a known time. The last test damages copies of the
 * definition and expects Compile to give the reason.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationTarget.h"
#include "engine/animation/AnimatorDefinition.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

// The first layer goes from Height 2 to Height 10 on Jump, fading for 1 second, and back without a
// fade once the 2 second Leap has run out. Leap also sets Smile to -1, which the second layer
// covers with Grin, a looping ramp from 0 to 1 scaled by Joy.
constexpr const char* JUMPER = R"({
  "floats": ["Joy"], "bools": ["InAir"], "triggers": ["Jump"],
  "clips": [
    { "name": "Stand", "pose": { "Height": 2 } },
    { "name": "Leap", "length": 2, "pose": { "Height": 10, "Smile": -1 } },
    { "name": "Grin", "isLooping": true, "curves": { "Smile": [[0, 0, 1, 1], [1, 1, 1, 1]] } }
  ],
  "layers": [
    { "states": [{ "name": "Ground", "motions": [{ "clip": "Stand" }] },
                 { "name": "Air", "motions": [{ "clip": "Leap" }], "raises": "InAir" }],
      "transitions": [{ "from": ["Ground"], "to": "Air", "when": [{ "parameter": "Jump" }], "duration": 1 },
                      { "from": ["Air"], "to": "Ground", "exitTime": 1 }] },
    { "states": [{ "name": "Face", "motions": [{ "clip": "Grin", "weight": "Joy" }] }] }
  ]
})";

struct Figure : Component, AnimationTarget {
    // Any name but Height lands in channel 1, which is enough because JUMPER uses only Height and
    // Smile.
    std::optional<size_t> FindChannel(std::string_view name) const override { return name == "Height" ? 0 : 1; }
    void SetChannel(size_t channel, float value) override { (channel == 0 ? height : smile) = value; }

    float height = 0;
    float smile = 0;
};

class AnimatorTest : public EngineTest {
protected:
    AnimatorDefinition m_Definition = *FromJson<AnimatorDefinition>(JUMPER, JsonRules::Strict);
    Figure& m_Figure = Spawn<Figure>();
    // Built from the two members above, so it has to stay declared after them.
    Animator& m_Animator = m_Figure.object().AddComponent<Animator>(*AnimatorController::Compile(m_Definition));
};

TEST(AnimationCurveTest, FollowsItsTangentsAndHoldsItsEnds)
{
    const auto line = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is 10 / 2 = 5, and half a unit past the first key gives 10 + 2.5.
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_EQ(line.Evaluate(-5), 10);
    EXPECT_EQ(line.Evaluate(3), 20);
    // The ease is 3t² - 2t³, which at 0.25 is 0.15625, and 32 times that is 5.
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 32).Evaluate(0.25f), 5);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    // Keys may come out of order and without tangents; halfway between 4 and 8 lies 6.
    EXPECT_FLOAT_EQ(FromJson<AnimationCurve>("[[2, 8], [0, 4]]")->Evaluate(1), 6);
    EXPECT_FALSE(FromJson<AnimationCurve>("[[1, 2, 3]]"));
}

TEST_F(AnimatorTest, ATriggerCrossFadesOnceAndTheExitTimeLeadsBack)
{
    m_Animator.SetTrigger("Jump");
    m_Animator.Update(0.5f);
    EXPECT_TRUE(m_Animator.IsInTransition(0));
    EXPECT_TRUE(m_Animator.GetBool("InAir"));
    EXPECT_EQ(m_Animator.GetCurrentAnimatorStateInfo(0).name, "Ground");
    // Half of the fade is over: 2 + 0.5 * (10 - 2) = 6. InAir is already raised, although Ground
    // still counts as the current state.
    EXPECT_FLOAT_EQ(m_Figure.height, 6);

    m_Animator.Update(1);
    // Air has run for 1.5 of its 2 seconds, counted from the start of the fade.
    EXPECT_FLOAT_EQ(m_Animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(m_Figure.height, 10);

    // Covers the 0.5 seconds that Air has left.
    RunSeconds(0.7f);
    EXPECT_FALSE(m_Animator.GetBool("InAir"));
    EXPECT_FLOAT_EQ(m_Figure.height, 2);
}

TEST_F(AnimatorTest, ALayerReplacesOnlyItsOwnChannelsByItsWeight)
{
    m_Animator.SetTrigger("Jump");
    m_Animator.SetFloat("Joy", 0.5f);
    m_Animator.Update(1.5f);
    // After 1.5 seconds the looping ramp stands at 0.5, and Joy halves it. At full weight nothing
    // of Leap's -1 remains.
    EXPECT_FLOAT_EQ(m_Figure.smile, 0.25f);

    m_Animator.SetLayerWeight(1, 0.2f);
    // A step of zero applies the new weight without moving time: 0.8 * -1 + 0.2 * 0.25 = -0.75.
    m_Animator.Update(0);
    EXPECT_FLOAT_EQ(m_Figure.smile, -0.75f);
    EXPECT_FLOAT_EQ(m_Figure.height, 10);
}

TEST_F(AnimatorTest, ADamagedDefinitionIsRefusedWithTheReason)
{
    // The pop_back rows rely on Grin being the last clip and Air the last state of its layer, so
    // reordering JUMPER changes what they remove.
    const std::pair<std::function<void(AnimatorDefinition&)>, const char*> faults[] = {
        {[](auto& it) { it.clips.pop_back(); }, "no clip \"Grin\""},
        {[](auto& it) { it.clips[0].length = 0; }, "no length"},
        {[](auto& it) { it.triggers.clear(); }, "no parameter \"Jump\""},
        {[](auto& it) { it.layers[0].states.pop_back(); }, "no state \"Air\""},
        {[](auto& it) { it.layers[1].states.clear(); }, "has no state"},
        {[](auto& it) { it.layers[1].states[0].behaviours = {"Dance"}; }, "no behaviour \"Dance\""},
    };
    for (const auto& [damage, reason] : faults) {
        AnimatorDefinition definition = m_Definition;
        damage(definition);
        EXPECT_THAT(AnimatorController::Compile(definition).error(), testing::HasSubstr(reason));
    }
}

} // namespace
} // namespace Velmora

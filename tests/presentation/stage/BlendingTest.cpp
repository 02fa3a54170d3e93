/*
 * Checks how reactions, expressions and stances share one character's animator. A reaction raises
 * a flag and takes the weight of layer 1 to zero, and at rest the flag is down and the weight is
 * back at 1. The tests interrupt reactions and fades at many moments, then use ExpectAtRest or the
 * blend weights to see that nothing is left over.
 */
#include "presentation/records/ReactionType.h"
#include "presentation/stage/AnimatorParameters.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/ReactionState.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestStage.h"

namespace Velmora {
namespace {

using enum ExpressionType;

class BlendingTest : public EngineTest {
protected:
    static Character& ShowInes()
    {
        CharacterManager& stage = MakeStage();
        const Ref<Character> ines = Cast("Ines", *LoadShippedCharacter("Ines"));
        stage.Show(ines, true, nullptr);
        return *ines;
    }

    bool isReacting() const { return m_Animator.GetBool(ReactionState::hash()); }

    // As a story does it.
    void React(ReactionType reaction)
    {
        // A reaction still playing is aborted first; the new trigger then waits for its turn.
        if (isReacting())
            m_Animator.SetTrigger(AnimatorParameters::ABORT_PARAMETER_ID);
        m_Animator.SetTrigger(ToString(reaction));
    }

    bool Reaches(std::string_view state, float seconds)
    {
        return RunUntil([&] { return m_Animator.GetCurrentAnimatorStateInfo(0).name == state; }, seconds);
    }

    void ExpectAtRest()
    {
        EXPECT_FALSE(isReacting());
        EXPECT_FALSE(m_Animator.GetBool(AnimatorParameters::ABORT_PARAMETER_ID));
        EXPECT_EQ(m_Animator.GetLayerWeight(1), 1);
    }

    // The order of these members matters: showing the character comes first, and the animator and
    // the blender are taken from it.
    Character& m_Ines = ShowInes();
    Animator& m_Animator = *m_Ines.animator();
    BlendParametersController& m_Blender = *m_Ines.blendParametersController();
};

TEST_F(BlendingTest, EveryReactionTakesOverTheFaceAndLowersItsFlagByItself)
{
    for (const ReactionType reaction : EnumValues<ReactionType>()) {
        SCOPED_TRACE(ToString(reaction));
        React(reaction);
        RunSeconds(1);
        EXPECT_TRUE(isReacting());
        EXPECT_EQ(m_Animator.GetLayerWeight(1), 0);
        // The reaction must find its own way back to Idle; nothing here aborts it.
        ASSERT_TRUE(Reaches("Idle", 1.5f));
        ExpectAtRest();
    }
}

TEST_F(BlendingTest, AFadeCutsAReactionShortAtAnyMomentAndThenStarts)
{
    // Tries 43 moments, from 1 frame to 127 in steps of 3, to catch interruptions while the
    // reaction is entering, playing and leaving.
    for (int frames = 1; frames < 130; frames += 3) {
        SCOPED_TRACE(frames);
        React(ReactionType::Laugh);
        RunFrames(frames);
        int starts = 0;
        // Steps through the stances as 1 to 2, 2 to 3 and 3 to 1, so that each request is a real
        // change. The callback runs when the fade starts, and by then the reaction must be over.
        m_Blender.SetStance(m_Blender.currentState() % 3 + 1, [&] {
            ++starts;
            EXPECT_FALSE(isReacting());
        });
        RunSeconds(0.7f);
        ASSERT_EQ(starts, 1);
        ExpectAtRest();
    }
}

TEST_F(BlendingTest, ASecondReactionPlaysWholeWheneverItComes)
{
    for (int frames = 1; frames < 130; frames += 3) {
        SCOPED_TRACE(frames);
        React(ReactionType::Laugh);
        RunFrames(frames);
        React(ReactionType::Sad);
        ASSERT_TRUE(Reaches("Sad", 1));
        // Idle must stay away for a whole second after Sad begins; an abort left pending would cut
        // the reaction short.
        EXPECT_FALSE(Reaches("Idle", 1));
        ASSERT_TRUE(Reaches("Idle", 1));
        ExpectAtRest();
    }
}

TEST_F(BlendingTest, LeavingInMidReactionLowersTheFlag)
{
    React(ReactionType::Shy);
    RunSeconds(0.5f);
    CharacterManager::active()->Hide(m_Ines, CharacterPosition::None, nullptr);
    RunSeconds(0.6f);
    ExpectAtRest();

    CharacterManager::active()->Show(m_Ines, true, nullptr);
    m_Blender.SetExpression(NeutralHead, nullptr);
    // Asking for this expression logs one warning, and its weight is full all the same.
    EXPECT_EQ(TakeLog(Log::Level::Warning).size(), 1u);
    EXPECT_EQ(m_Animator.GetFloat("NeutralHead"), 1);
}

TEST_F(BlendingTest, AnUnfinishedFadeLeavesNoWeightBehind)
{
    m_Blender.SetExpression(HappyHead, nullptr);
    RunSeconds(0.2f);
    m_Blender.SetExpression(SadHead, nullptr);
    EXPECT_EQ(m_Animator.GetFloat("NeutralHead"), 0);
    // A fade takes half a second, so 0.2 seconds give a weight of 0.4. The neutral face drops to 0
    // at once when the next fade begins.
    EXPECT_NEAR(m_Animator.GetFloat("HappyHead"), 0.4f, 0.04f);
    RunSeconds(0.1f);
    EXPECT_NEAR(m_Animator.GetFloat("SadHead"), 0.2f, 0.04f);

    // The static call, made in the middle of a fade, must leave the new expression at 1 and each
    // of the others at exactly 0.
    BlendParametersController::SetExpression("Ines", ShyHead);
    RunSeconds(0.1f);
    for (const ExpressionType expression : EnumValues<ExpressionType>())
        EXPECT_EQ(m_Animator.GetFloat(ToString(expression)), expression == ShyHead ? 1 : 0) << ToString(expression);
}

TEST_F(BlendingTest, StancesBeyondTheLastAreTheLast)
{
    BlendParametersController::SetStance("Ines", 5);
    // There are three stances, so 5 becomes 3, and so does 4 below.
    EXPECT_EQ(m_Blender.currentState(), 3);
    m_Blender.SetStance(4, nullptr);
    RunSeconds(0.6f);
    EXPECT_EQ(m_Animator.GetFloat("Stance1"), 0);
    EXPECT_EQ(m_Animator.GetFloat("Stance3"), 1);
}

} // namespace
} // namespace Velmora

// Draws the shipped cast. With VELMORA_SHOTS set, the pictures are kept: they are the contact sheet to judge art by.

#include "engine/animation/Animator.h"
#include "presentation/records/ReactionType.h"
#include "presentation/stage/BlendParametersController.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/TestStage.h"

namespace Velmora {
namespace {

constexpr int PLAIN_DIFFERENCE = 40; // in one channel

class CastLooksTest : public DrawingTest, public testing::WithParamInterface<std::string> {
protected:
    CastLooksTest()
    {
        auto& backdrop = Spawn<Camera>();
        backdrop.depth = -1;
        backdrop.cullingMask = 0;
        backdrop.backgroundColor = {0.55f, 0.5f, 0.66f, 1};
        m_Stage.Show(m_Character, true, nullptr);
    }

    // Time stands still, so that breathing makes no difference between two shots.
    Pixels ShotOfPose(const std::string& pose)
    {
        m_Character->animator()->Update(0);
        return Shot(GetParam() + "-" + pose);
    }

    static void ExpectAllToDiffer(const std::vector<Pixels>& shots, int minPixels)
    {
        for (size_t first = 0; first < shots.size(); ++first) {
            for (size_t second = 0; second < first; ++second) {
                int count = 0;
                for (size_t pixel = 0; pixel < shots[first].colors.size() && count < minPixels; ++pixel)
                    count += std::abs(shots[first].colors[pixel].g - shots[second].colors[pixel].g) > PLAIN_DIFFERENCE;
                EXPECT_EQ(count, minPixels) << "shots " << second << " and " << first;
            }
        }
    }

    CharacterManager& m_Stage = MakeStage();
    Ref<Character> m_Character = Cast(GetParam(), *LoadShippedCharacter(GetParam()));
};

TEST_P(CastLooksTest, ExpressionsStancesAndReactionsCanBeToldApart)
{
    std::vector<Pixels> faces;
    for (const ExpressionType expression : EnumValues<ExpressionType>()) {
        BlendParametersController::SetExpression(GetParam(), expression);
        faces.push_back(ShotOfPose(ToString(expression)));
    }
    ExpectAllToDiffer(faces, 500);

    BlendParametersController::SetExpression(GetParam(), ExpressionType::NeutralHead);
    std::vector<Pixels> bodies;
    for (const int stance : {3, 2, 1}) {
        BlendParametersController::SetStance(GetParam(), stance);
        bodies.push_back(ShotOfPose(fmt::format("Stance{}", stance)));
    }
    for (const ReactionType reaction : EnumValues<ReactionType>()) {
        m_Character->animator()->SetTrigger(ToString(reaction));
        RunSeconds(1);
        bodies.push_back(ShotOfPose("Reaction" + ToString(reaction)));
        RunSeconds(1.5f);
    }
    ExpectAllToDiffer(bodies, 3000);
}

INSTANTIATE_TEST_SUITE_P(Cast, CastLooksTest, testing::Values("Ines", "Tomas", "Cat"),
                         [](const auto& character) { return character.param; });

} // namespace
} // namespace Velmora

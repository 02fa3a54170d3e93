// Draws the cast. With VELMORA_SHOTS set, the pictures are kept: scripts/cast-sheet lays them out as the contact sheet
// to judge art by.

#include "engine/animation/Animator.h"
#include "engine/puppet/Puppet.h"
#include "presentation/records/ReactionType.h"
#include "presentation/stage/BlendParametersController.h"
#include "presentation/stage/CatStand.h"
#include "presentation/stage/CharacterModel.h"
#include "tests/support/DrawingTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestStage.h"

namespace Velmora {
namespace {

// The least change in green, on a scale up to 255, that counts as a visible difference for a
// pixel.
constexpr int PLAIN_DIFFERENCE = 40; // in one channel

// A character in one of its outfits, or the cat on one of his stands.
struct CastMember {
    std::string name;
    std::string look; // names the shots
    // Chooses the outfit through SwitchModel; 0 is the one used unless a test case names another.
    uint8_t model = 0;
    CatStandType stand = CatStandType::None;

    // GoogleTest finds this function by argument type and prints the look in place of the raw
    // bytes of the struct.
    friend void PrintTo(const CastMember& member, std::ostream* stream) { *stream << member.look; }
};

class CastLooksTest : public DrawingTest, public testing::WithParamInterface<CastMember> {
protected:
    CastLooksTest()
    {
        auto& backdrop = Spawn<Camera>();
        // The lower depth draws this camera first, and with an empty culling mask it adds nothing
        // but its background colour.
        backdrop.depth = -1;
        backdrop.cullingMask = 0;
        backdrop.backgroundColor = {0.55f, 0.5f, 0.66f, 1};
        // The outfit and the stand are chosen before the character is shown, so the first shot
        // already has them.
        m_Character->SwitchModel(GetParam().model);
        if (GetParam().stand != CatStandType::None)
            m_Character->propsController()->SetProps(GetParam().stand);
        m_Stage.Show(m_Character, true, nullptr);
    }

    // Time stands still, so that breathing makes no difference between two shots.
    Pixels ShotOfPose(const std::string& pose)
    {
        // An update of zero seconds applies the changed parameters without moving the animation
        // on.
        m_Character->animator()->Update(0);
        return Shot(GetParam().look + "-" + pose);
    }

    // Compares each pair of shots once: three shots give 1 with 0, 2 with 0 and 2 with 1. The
    // shots must have the same size, because the pixel index is taken from the first and used for
    // both.
    static void ExpectAllToDiffer(const std::vector<Pixels>& shots, int minPixels)
    {
        for (size_t first = 0; first < shots.size(); ++first) {
            for (size_t second = 0; second < first; ++second) {
                int count = 0;
                // Counting stops at minPixels, so the count equals it exactly when enough pixels
                // differ, and the equality below means at least that many.
                for (size_t pixel = 0; pixel < shots[first].colors.size() && count < minPixels; ++pixel)
                    count += std::abs(shots[first].colors[pixel].g - shots[second].colors[pixel].g) > PLAIN_DIFFERENCE;
                EXPECT_EQ(count, minPixels) << "shots " << second << " and " << first;
            }
        }
    }

    CharacterManager& m_Stage = MakeStage();
    Ref<Character> m_Character = Cast(GetParam().name, *LoadPackedCharacter(GetParam().name));
};

TEST_P(CastLooksTest, ExpressionsStancesAndReactionsCanBeToldApart)
{
    std::vector<Pixels> faces;
    for (const ExpressionType expression : EnumValues<ExpressionType>()) {
        BlendParametersController::SetExpression(GetParam().name, expression);
        faces.push_back(ShotOfPose(ToString(expression)));
    }
    ExpectAllToDiffer(faces, 500);

    // The face goes back to neutral, so that the bodies are told apart by their pose alone.
    BlendParametersController::SetExpression(GetParam().name, ExpressionType::NeutralHead);
    std::vector<Pixels> bodies;
    // Ends at stance 1, which is then the base for the reactions.
    for (const int stance : {3, 2, 1}) {
        BlendParametersController::SetStance(GetParam().name, stance);
        bodies.push_back(ShotOfPose(fmt::format("Stance{}", stance)));
    }
    for (const ReactionType reaction : EnumValues<ReactionType>()) {
        m_Character->animator()->SetTrigger(ToString(reaction));
        // The shot is taken one second into the reaction, and the wait after it lets the reaction
        // end before the next trigger.
        RunSeconds(1);
        bodies.push_back(ShotOfPose("Reaction" + ToString(reaction)));
        RunSeconds(1.5f);
    }
    // Stances and reactions are compared together, so a reaction must also differ from each
    // stance. A body covers more of the picture than a face, hence the higher limit.
    ExpectAllToDiffer(bodies, 3000);
}

// Drawings are shown one to one, so the widths of their faces compare as they stand side by side.
float WidthOfFace(const CharacterModel& model)
{
    const auto& drawables = model.puppet->drawables();
    const auto face = std::ranges::find(drawables, "face", &Drawable::name);
    if (face == drawables.end())
        return 0;
    // Starting from opposite infinities lets the first vertex set both edges.
    float left = INFINITY;
    float right = -INFINITY;
    for (const Vec3& vertex : face->vertexPositions) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
    }
    return right - left;
}

using CastScale = EngineTest;

TEST_F(CastScale, TheCatsHeadIsSmallerThanAPersons)
{
    const float cat = WidthOfFace(*LoadPackedCharacter("Cat")->model);
    // A width of 0 means that no drawable is called "face". Without this check a cat with no face
    // would pass the comparisons below.
    ASSERT_GT(cat, 0);
    for (const char* person : {"Ines", "Tomas", "Maren"}) {
        // Holds the character while its model and outfits are read; further outfits are measured
        // as well, since each has a face of its own.
        const auto character = LoadPackedCharacter(person);
        EXPECT_LT(cat, WidthOfFace(*character->model)) << person;
        for (const auto& outfit : character->additionalModels)
            EXPECT_LT(cat, WidthOfFace(*outfit)) << person;
    }
}

// The look becomes part of the test name, so it must be unique and contain only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cast, CastLooksTest,
                         testing::Values(CastMember{"Ines", "Ines"}, CastMember{"Tomas", "Tomas"},
                                         CastMember{"Maren", "Maren"}, CastMember{"Maren", "MarenDressCoat", 1},
                                         CastMember{"Cat", "CatOnCommode", 0, CatStandType::Commode},
                                         CastMember{"Cat", "CatOnPost", 0, CatStandType::Post}),
                         [](const auto& member) { return member.param.look; });

} // namespace
} // namespace Velmora

/*
 * Packs a small invented creature and follows it from its drawing, rig and animator files to a
 * character on the stage. PackCharacter writes the sources and packs them, and LoadMouse reads the
 * result back from the output, so the first test sees what the application would load. It then
 * checks the portrait's pixels, the vertices the rig has moved, the stand's sprite and the change
 * of outfit. The second test spoils one source at a time and expects Pack to refuse it with a
 * report that names the missing part.
 */
#include "engine/animation/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/puppet/PuppetModel.h"
#include "presentation/stage/CatStand.h"
#include "tests/support/PackTest.h"
#include "tests/support/TestStage.h"

namespace Velmora {
namespace {

using Sources = std::map<std::string, std::string>;

// A creature with a rig of its own, two outfits and two stands. The pole's layer reaches far above its paint.
const Sources MOUSE{
    {"Mouse.json", R"({ "firstName": "Name.Mouse", "relationLevel": 2, "isShipped": false,
        "portrait": { "size": 16, "backdrop": "#0000ff" },
        "models": [{ "drawing": "Mouse.svg", "rig": "Mouse", "origin": [0, 0], "pixelsPerUnit": 1, "stands": ["box", "pole"] },
                   { "drawing": "Mouse.svg", "rig": "Mouse" }] })"},
    {"Mouse.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <path id="box" d="M10 80H90V100H10Z"/><g id="pole"><path d="M45 80H55V100H45Z"/><path fill-opacity="0" d="M45 0H55V2H45Z"/></g>
        <path id="earR" d="M60 10H70V20H60Z"/><path id="earL" d="M30 10H40V20H30Z"/>
        <path id="body" fill="#f00" d="M30 20H70V80H30Z"/>
        <circle id="at-face" cx="30" cy="40" r="1" opacity="0"/></svg>)"},
    {"rigs/Mouse.rig.json", R"({ "parameters": [{ "name": "Ear*" }],
        "parts": [{ "names": ["body", "ear*"] }, { "names": ["hat"], "isOptional": true }],
        "deformers": [{ "parameter": "Ear*", "parts": ["ear*", "hat"], "move": [5, 0] }] })"},
    {"rigs/Mouse.animator.json", R"({ "bools": ["Reaction"],
        "floats": ["UnhappyHead", "NeutralHead", "HappyHead", "SurprisedHead", "SadHead", "ShyHead", "ThinkingHead",
                   "WorriedHead", "Stance1", "Stance2", "Stance3"],
        "triggers": ["Happy", "Unhappy", "Surprised", "Laugh", "Sad", "Shy", "Thinking", "Exasperated", "Custom1",
                     "Custom2", "Worried", "Abort"],
        "clips": [{ "name": "Listen", "pose": { "EarL": 1, "EarR": 1 } }],
        "layers": [{ "states": [{ "name": "Idle", "motions": [{ "clip": "Listen" }] }] }] })"},
};

class CharacterStepTest : public PackTest {
protected:
    bool PackCharacter(const Sources& sources)
    {
        // The firstName in Mouse.json is a key, and this table gives it a text in each language.
        Author("text/Characters.csv", "Key|en|fr|es|zh-Hans\nName.Mouse|Mouse|Souris|Ratón|老鼠\n");
        for (const auto& [file, text] : sources)
            Author(Path("characters") / file, text);
        return Pack();
    }

    std::shared_ptr<CharacterData> LoadMouse() const
    {
        // The bundle is looked for by its name at any depth of the output, and the test stops at
        // its check for null if there is none.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Out)) {
            if (entry.path().filename() == "dlc_characters")
                return Open(entry.path())->LoadAsset<CharacterData>("Mouse");
        }
        return nullptr;
    }
};

TEST_F(CharacterStepTest, ACharacterWithItsOwnRigOutfitsAndStandsReachesTheStage)
{
    ASSERT_TRUE(PackCharacter(MOUSE)) << m_Report;
    const std::shared_ptr<CharacterData> data = LoadMouse();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->relationLevel, 2);
    // The portrait is 16 pixels wide with at-face, at x 30, in its middle, so its left edge is at
    // x 22. Column 4 is then x 26, left of the body, and shows the blue backdrop, while column 12
    // is x 34, inside the red body. The corner stays clear.
    const Pixels profile = data->profileSprite->texture->Read();
    EXPECT_EQ(profile.At(0, 0).a, 0);
    EXPECT_EQ(profile.At(4, 8).b, 255);
    EXPECT_EQ(profile.At(12, 8).r, 255);

    CharacterManager& stage = MakeStage();
    const Ref<Character> mouse = Cast("Mouse", *data);
    stage.Show(mouse, true, nullptr);
    RunFrames();
    const auto* model = mouse->object().GetComponentInChildren<PuppetModel>();
    EXPECT_EQ(model->drawables()[0].name, "earR");
    // The mesh begins 2 pixels outside the paint, and y points up. The Idle clip holds both ears
    // at 1, so the move of 5 applies in full: earR is at 60 - 2 + 5 = 63 and -(10 - 2) = -8. earL
    // goes the other way, 30 - 2 - 5 = 23.
    EXPECT_EQ(model->drawables()[0].vertexPositions[0], Vec3(63, -8, 0));
    EXPECT_EQ(model->drawables()[1].vertexPositions[0], Vec3(23, -8, 0));

    mouse->propsController()->SetProps(CatStandType::Post);
    mouse->propsController()->SetProps(CatStandType::None);
    // The sprite is still the pole's after None: its paint is 10 by 20 around (50, -90), while the
    // box has the same centre but is 80 wide. With the clear path at the top of its layer the pole
    // would be 100 high.
    const Rect stand = mouse->propsController()->GetComponent<SpriteRenderer>()->sprite->bounds();
    EXPECT_LT(glm::distance(stand.center(), Vec2(50, -90)), 0.01f);
    EXPECT_LT(stand.width(), 20);
    EXPECT_LT(stand.height(), 30) << "the clear pixels above the paint are kept";

    const Ref<Animator> baseAnimator = mouse->animator();
    // The mouse has the models 0 and 1, so 2 is out of range and the current model stays.
    stage.SetModel("Mouse", 2);
    EXPECT_EQ(mouse->currentModelIndex(), 0);
    stage.SetModel("Mouse", 1);
    EXPECT_FALSE(model->object().activeSelf());
    EXPECT_NE(mouse->animator(), baseAnimator);
}

TEST_F(CharacterStepTest, WhatWouldBreakInPlayIsRefused)
{
    const struct {
        const char *file, *right, *wrong, *report;
    } faults[] = {
        {"Mouse.svg", "id=\"body\"", "", "no layer with the id body"},
        {"rigs/Mouse.rig.json", "\"ear*\", \"hat\"", "\"tail\"", "no part or group \"tail\""},
        {"rigs/Mouse.animator.json", "\"Laugh\",", "", "no animator parameter \"Laugh\""},
        {"rigs/Mouse.animator.json", "EarL", "Whiskers", "no parameter of the rig \"Whiskers\""},
    };
    for (const auto& fault : faults) {
        Sources sources = MOUSE;
        std::string& text = sources[fault.file];
        // Only the first match is replaced. A piece that is not found makes replace throw
        // std::out_of_range, so a case that no longer fits MOUSE cannot pass unnoticed.
        text.replace(text.find(fault.right), std::strlen(fault.right), fault.wrong);
        EXPECT_FALSE(PackCharacter(sources));
        EXPECT_THAT(m_Report, testing::HasSubstr(fault.report));
    }
}

} // namespace
} // namespace Velmora

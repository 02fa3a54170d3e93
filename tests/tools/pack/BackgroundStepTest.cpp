/*
 * Packs small hand-written backgrounds and checks either the assets in the resulting bundle or the
 * reason given in the report.
 */
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "presentation/stage/BackgroundData.h"
#include "tests/support/PackTest.h"

namespace Velmora {
namespace {

using BackgroundStepTest = PackTest;

TEST_F(BackgroundStepTest, ADrawingBecomesTwoHalvesThatMeetAndAThumbnail)
{
    Author("text/Places.csv", "Key|en|fr|es|zh-Hans\nPlace.Pier|Pier|Jetée|Muelle|码头\n");
    // The null keeps its place in the list, so each particle entry still lines up with its
    // position.
    Author("backgrounds/pier.json", R"({"shipped": false, "locationName": "Place.Pier", "thumbnailTop": 960,
        "particles": [null, {"shape": "Petal"}], "particlesPos": [[0, 0, 0], [3, -2, 0]]})");
    // Red all over except for a blue lower right quarter, so a colour tells which part of the
    // drawing a pixel came from.
    Author("backgrounds/pier.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="3840" height="1920">
        <rect width="3840" height="1920" fill="#f00"/><rect x="1920" y="960" width="1920" height="960" fill="#00f"/>
        </svg>)");
    ASSERT_TRUE(Pack()) << m_Report;

    const auto bundle = Open("download/dlc_background_pier");
    const auto pier = bundle->LoadAsset<BackgroundData>("pier");
    ASSERT_TRUE(pier);
    EXPECT_EQ(pier->name, "pier");
    EXPECT_EQ(pier->locationName.stringID, "Place.Pier");
    EXPECT_FALSE(pier->particles.at(0));
    EXPECT_EQ(pier->particles.at(1).value().shape, ParticleShape::Petal);
    EXPECT_EQ(pier->particlesPos.at(1), Vec3(3, -2, 0));
    // Each half is 1920 pixels wide, which makes 19.2 units at 100 pixels a unit. The left one
    // ends and the right one starts at x = 0.
    EXPECT_FLOAT_EQ(pier->leftSprite->bounds().min.x, -19.2f);
    EXPECT_FLOAT_EQ(pier->rightSprite->bounds().min.x, 0);
    // Row 1919 is the bottom one, inside the blue quarter; the bound leaves room for a slight
    // change of colour.
    EXPECT_GT(pier->rightSprite->texture->Read().At(0, 1919).b, 245);

    const Pixels thumbnail = bundle->LoadAsset<Texture>("pier_Thumbnail")->Read();
    // The full width of 3840 shrinks to 512, a factor of 7.5, so 128 rows cover 960 of the
    // drawing, from thumbnailTop down. Column 256 is then x = 1920, where blue begins, and row 0
    // would be red throughout if the crop started at the top.
    EXPECT_EQ(thumbnail.rawBytes().size(), 512 * 128 * 4);
    EXPECT_EQ(thumbnail.At(255, 0).r, 255);
    EXPECT_EQ(thumbnail.At(256, 0).b, 255);
}

TEST_F(BackgroundStepTest, WhatWouldFailInPlayIsRefused)
{
    Author("backgrounds/pier.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"/>)");
    // The undersized drawing stays in place for all three records, so it is the text of the
    // report, not the failed pack, that tells the causes apart.
    for (const auto& [record, reason] : {std::pair{"{}", "pier.svg: error: a background must be 3840 x 1920"},
                                         {R"({"ambientEvent": "Play_Amb_Void"})", "Play_Amb_Void"},
                                         {R"({"description": "Place.Void"})", "Place.Void"}}) {
        Author("backgrounds/pier.json", record);
        EXPECT_FALSE(Pack());
        EXPECT_THAT(m_Report, testing::HasSubstr(reason));
    }
}

} // namespace
} // namespace Velmora

/*
 * Checks that the vendor answers from the first product list it gets, and how an episode is named,
 * compared and locked.
 */
#include "tests/support/EngineTest.h"

#include "player/GameDBUtils.h"
#include "store/CustomVendor.h"

namespace Velmora {
namespace {

using Catalogue = EngineTest;

TEST_F(Catalogue, TheVendorWaitsForAGameDatabaseAndThenKeepsItsFirstList)
{
    CustomVendor& vendor = CustomVendor::Instance();
    EXPECT_FALSE(vendor.RequestProduct("a"));

    GameDBUtils::WriteDB(*FromJson<GameDB>(R"({"customVendorProducts": [{"id": "a", "price": 5}, {"id": "a"}]})"));
    EXPECT_EQ(vendor.RequestProduct("a")->price, 5u);
    GameDBUtils::WriteDB({});
    // The emptied database changes nothing, the first of two entries with one id wins, an unknown
    // id is skipped and a repeated one is answered twice.
    EXPECT_EQ(ToJson(vendor.RequestProducts({"a", "x", "a"})), R"([{"id":"a","price":5},{"id":"a","price":5}])");
}

TEST_F(Catalogue, EpisodesAreNamedComparedAndLocked)
{
    EpisodeInfo main =
        *FromJson<EpisodeInfo>(R"({"season": 1, "episode": 2, "requiredSeason": 1, "requiredEpisode": 4})");
    EXPECT_EQ(main.ToString(), "S01E02");
    EXPECT_TRUE(main.Equals(EpisodeInfo("Another title", 1, 2)));
    EXPECT_FALSE(main.Equals(EpisodeInfo("", 1, 2, "", "S01E02")));
    EXPECT_TRUE(main.IsLocked(1, 3));
    EXPECT_FALSE(main.IsLocked(1, 4));
    // A later season opens the episode whatever the episode number.
    EXPECT_FALSE(main.IsLocked(2, 1));
}

} // namespace
} // namespace Velmora

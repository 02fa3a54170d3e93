/*
 * Checks what happens to a save whose episode is not in the catalogue: FlowManager names a listed
 * episode instead, and Player moves the slot there. The second test writes such a slot to its
 * file, loads it, moves it, and then compares the copy on the device with the one on the server.
 */
#include "tests/support/ServicesTest.h"

#include "flow/FlowManager.h"
#include "player/Player.h"
#include "player/SaveUtils.h"

namespace Velmora {
namespace {

using testing::ElementsAre;
using testing::Field;

using FlowCatalogue = ServicesTest;

TEST_F(FlowCatalogue, AnEpisodeOutsideTheCatalogueGivesWayToTheNearestOneThatIsListed)
{
    LoadPlayer();
    const FlowManager& flow = FlowManager::Instance();
    EXPECT_TRUE(flow.IsPlayable(1, 2));
    EXPECT_FALSE(flow.IsPlayable(9, 9)); // a side episode's numbers

    struct Case {
        uint32_t season, episode;
        const char* instead;
    };
    for (const auto& [season, episode, instead] :
         {Case{1, 99, "S01E02"}, {0, 0, "S01E01"}, {1, 0, "S01E01"}, {2, 1, "S01E02"}}) {
        const std::optional<EpisodeInfo> found = flow.PlayableInsteadOf(season, episode);
        ASSERT_TRUE(found) << season << " " << episode;
        EXPECT_EQ(found->ToString(), instead) << season << " " << episode;
    }
}

TEST_F(FlowCatalogue, AMovedSlotKeepsTheNamesTheFactsAndTheAffinitiesAndReachesTheServer)
{
    LoadPlayer();
    SaveSlotType slot = SlotAt(30);
    slot.episodeNumber = 99;
    slot.firstName = "Ann";
    slot.catName = "Pip";
    slot.backgroundName = "quay";
    slot.characterAffinities = {{"Ines", 5}};
    slot.facts = {"stayed"};
    SaveUtils::WriteSaveSlot(slot, 1);
    Player& player = Player::Instance();
    // The player works on its own copy, so the slot must be on the disk before it is loaded.
    player.LoadSaveSlot();

    player.MoveSlotTo(*FlowManager::Instance().PlayableInsteadOf(1, 99));
    // The server has its copy once the pending work is done.
    Settle();
    for (const SaveSlotType& moved : {*SaveUtils::LoadSaveSlotFile(1), ServerSave().saveSlots.at(0)}) {
        EXPECT_EQ(EpisodeInfo::FormatId(moved.seasonNumber, moved.episodeNumber), "S01E02");
        EXPECT_TRUE(moved.startNextEpisode);
        EXPECT_EQ(moved.firstName, "Ann");
        EXPECT_EQ(moved.catName, "Pip");
        // The place belonged to the episode that was left, so it is cleared, while what the player
        // chose stays.
        EXPECT_EQ(moved.backgroundName, "");
        EXPECT_THAT(moved.characterAffinities, ElementsAre(Field(&CharacterAffinity::score, 5)));
        EXPECT_THAT(moved.facts, ElementsAre("stayed"));
    }
    EXPECT_EQ(player.CheckFacts({"stayed"}), 1);
    TakeLog(Log::Level::Warning);
}

} // namespace
} // namespace Velmora

#include "player/SlotRescue.h"

#include "player/Player.h"
#include "player/SaveUtils.h"
#include "tests/support/ServicesTest.h"

namespace Velmora {
namespace {

using LostAccount = ServicesTest;

TEST_F(LostAccount, TheSlotsOnTheDeviceMoveToTheNewOne)
{
    LoadPlayer();
    SaveUtils::WriteSaveSlot(SlotAt(10), 1);
    SaveUtils::WriteSaveSlot(SlotAt(30), 3);
    EXPECT_FALSE(m_Services->hasLostAccounts());
    m_Services.reset();
    ASSERT_TRUE(Files::Write(m_ServerFolder.path() / "Services.db", "noise in place of a database"));

    StartServices();
    ASSERT_TRUE(m_Services->hasLostAccounts());
    SlotRescue::Request();
    LoadPlayer();
    Settle();

    ASSERT_TRUE(Player::Instance().currentSaveSlot());
    EXPECT_EQ(Player::Instance().currentSaveSlot()->commandId, 30);
    const SaveCallResult held = ServerSave();
    EXPECT_EQ(held.saveSlots[0].commandId, 10);
    EXPECT_EQ(held.saveSlots[2].commandId, 30);
    EXPECT_FALSE(SlotRescue::RunIfRequested());
}

} // namespace
} // namespace Velmora

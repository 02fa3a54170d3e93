/*
 * Puts save slots on the device, makes the server lose its accounts, and checks that loading the
 * player again hands the slots to the restarted server. One test ruins the database, which the
 * services report; the other removes it, which they don't.
 */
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
    // Both the database and its last-good copy are spoiled, so neither can bring the accounts
    // back.
    for (const char* part : {"Services.db", "Services.db.last-good"})
        ASSERT_TRUE(Files::Write(m_ServerFolder.path() / part, "noise in place of a database"));

    StartServices();
    ASSERT_TRUE(m_Services->hasLostAccounts());
    SlotRescue::Request();
    LoadPlayer();
    Settle();

    // Only slot 3 was written with command 30, so this shows that slot 3 is now in play.
    ASSERT_TRUE(Player::Instance().currentSaveSlot());
    EXPECT_EQ(Player::Instance().currentSaveSlot()->commandId, 30);
    const SaveCallResult held = ServerSave();
    // Slots count from 1 but the array from 0: slot 3 is at index 2.
    EXPECT_EQ(held.saveSlots[0].commandId, 10);
    EXPECT_EQ(held.saveSlots[2].commandId, 30);
    EXPECT_TRUE(SlotRescue::hasNotice());
    SlotRescue::DismissNotice();
    EXPECT_FALSE(SlotRescue::hasNotice());
}

// A server that starts from an empty database says nothing of it, and the device's slots are the only copy left.
TEST_F(LostAccount, AServerThatForgotTheDeviceGetsItsSlots)
{
    LoadPlayer();
    SaveUtils::WriteSaveSlot(SlotAt(20), 2);
    m_Services.reset();
    for (const char* part : {"Services.db", "Services.db-wal", "Services.db-shm", "Services.db.last-good"})
        std::filesystem::remove(m_ServerFolder.path() / part);

    StartServices();
    ASSERT_FALSE(m_Services->hasLostAccounts());
    LoadPlayer();
    Settle();

    EXPECT_EQ(ServerSave().saveSlots[1].commandId, 20);
    ASSERT_TRUE(Player::Instance().currentSaveSlot());
    EXPECT_EQ(Player::Instance().currentSaveSlot()->commandId, 20);
    EXPECT_TRUE(SlotRescue::hasNotice());
}

} // namespace
} // namespace Velmora

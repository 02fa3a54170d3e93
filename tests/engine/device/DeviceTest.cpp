/*
 * Runs preferences, file names, links and touches against the test's own device and data folder.
 * Preferences live in memory until Save writes them, and Unload stands in for a restart, as the
 * next query reads the file again.
 */
#include "engine/device/Folders.h"
#include "engine/device/Input.h"
#include "engine/device/Preferences.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using DeviceTest = EngineTest;

TEST_F(DeviceTest, PreferencesOutliveARestartOnceSaved)
{
    Preferences::SetInt("count", 3);
    Preferences::SetString("lang", "fr");
    Preferences::Save();
    // Set after Save, so it exists only in memory and Unload drops it.
    Preferences::SetFloat("unsaved", 1.5f);
    Preferences::Unload();

    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetString("lang"), "fr");
    // The key holds a string, so asking for an int gives the fallback.
    EXPECT_EQ(Preferences::GetInt("lang", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
}

TEST_F(DeviceTest, DamagedPreferencesAreSetAside)
{
    ASSERT_TRUE(Files::Write(Folders::data() / "Preferences.json", R"({"ints":{"cou)"));
    // This first query loads the cut-off file, which moves it aside with its bytes kept.
    EXPECT_FALSE(Preferences::HasKey("count"));
    EXPECT_EQ(*Files::Read(Folders::data() / "Preferences.json.damaged"), R"({"ints":{"cou)");
}

TEST_F(DeviceTest, OutsideNamesAndAddressesAreChecked)
{
    for (const char* name : {"", "..", "../Slot1.json", "a/b", "a\\b", "a\n"})
        EXPECT_FALSE(Files::IsPlainName(name)) << name;
    EXPECT_TRUE(Files::IsPlainName("dlc_background_quay"));

    for (const char* url : {"file:///etc/passwd", "--help", "javascript:1", "HTTPS://velmora.example"})
        Device::OpenURL(url);
    EXPECT_THAT(m_Device->opened, testing::ElementsAre("HTTPS://velmora.example"));
}

TEST_F(DeviceTest, TapWithinOneFrameIsSeenToBeginAndToEnd)
{
    Input::PushTouch(0, TouchPhase::Began, {10, 10});
    Input::PushTouch(0, TouchPhase::Ended, {10, 10});
    // Both phases were pushed before this frame; the end is held back for the next one, and the
    // touch is gone in the third.
    RunFrames();
    EXPECT_TRUE(Input::anyTouchBegan());
    RunFrames();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    RunFrames();
    EXPECT_TRUE(Input::touches().empty());
}

} // namespace
} // namespace Velmora

/*
 * Drives LoadManager against bundles written to its download folder, and checks what it shares,
 * remembers and reports. A request gets a fresh handler from Begin and is then either done at once
 * or brought to its end by the frames that AwaitDone runs. TextOf reads back what ended up under a
 * key. The manager is a single shared instance, so the tests work on it through m_Manager.
 */
#include "content/LoadManager.h"
#include "content/AssetBundleUncompressor.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundEngine.h"
#include "presentation/sound/SoundEngineInitializer.h"
#include "tests/support/EngineTest.h"

namespace Velmora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class LoadManagerTest : public EngineTest {
protected:
    LoadManagerTest() { Install("pair", BundleWriter().AddText("a", "first").AddText("b", "second")); }

    // A function of its own because ASSERT_TRUE returns on failure, which a constructor does not
    // allow.
    void Install(const std::string& name, const BundleWriter& bundle)
    {
        ASSERT_TRUE(Files::Write(m_Folder + name, bundle.Bytes()));
    }

    // Replaces m_Handler, so AwaitDone watches the latest request only.
    LoadManager::Handler Begin() { return m_Handler = std::make_shared<LoadHandler>(); }

    void AwaitDone()
    {
        ASSERT_TRUE(RunUntil([&] { return m_Handler->isDone; }));
        EXPECT_EQ(m_Handler->progression, 1);
    }

    // A missing asset reads as "none", so a comparison fails with a readable text instead of
    // following a null pointer.
    std::string TextOf(const std::string& key) const
    {
        const auto asset = m_Manager.GetAsset<TextAsset>(key);
        return asset ? asset->text : "none";
    }

    LoadManager& m_Manager = LoadManager::Instance();
    std::string m_Folder = LoadManager::dlcBundlesPath();
    LoadManager::Handler m_Handler;
};

TEST_F(LoadManagerTest, AListSharesOneOpenAndItsAssetsOutliveTheBundle)
{
    m_Manager.LoadAssets(m_Folder, "pair", {"a", "b"}, Begin());
    EXPECT_FALSE(m_Handler->isDone);
    // Stops as soon as the bundle is open, to note its pointer early. Had the second asset opened
    // the bundle again, the pointer found at the end would differ.
    ASSERT_TRUE(RunUntil([&] { return m_Manager.GetBundle("pair") != nullptr; }));
    const auto firstOpened = m_Manager.GetBundle("pair");
    AwaitDone();
    EXPECT_EQ(m_Manager.GetBundle("pair"), firstOpened);

    m_Manager.UnloadAllBundles();
    EXPECT_FALSE(m_Manager.GetBundle("pair"));
    EXPECT_EQ(TextOf("a") + TextOf("b"), "firstsecond");
}

TEST_F(LoadManagerTest, ATakenKeyAnswersAtOnceAndKeepsItsAssetUntilUnloaded)
{
    m_Manager.LoadAsset("key", m_Folder, "pair", "a", Begin());
    AwaitDone();
    m_Manager.LoadAsset("key", m_Folder, "pair", "b", Begin());
    EXPECT_TRUE(m_Handler->isDone);
    EXPECT_EQ(TextOf("key"), "first");

    // With the key free again it can take another asset, this time straight from the bundle that
    // is already open.
    m_Manager.UnloadAsset("key");
    m_Manager.LoadAsset("key", m_Manager.GetBundle("pair"), "b", Begin());
    AwaitDone();
    EXPECT_EQ(TextOf("key"), "second");
}

TEST_F(LoadManagerTest, AFailedOpenIsRememberedUntilTheBundleIsUnloaded)
{
    // Nothing is installed under this name yet, so the open fails. The handler still reaches its
    // end, with progression 1.
    m_Manager.LoadAsset(m_Folder, "late", "a", Begin());
    AwaitDone();
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre("The bundle received is null"));

    // The file exists from here on, so the empty answer below comes from the remembered failure
    // and not from the disk.
    Install("late", BundleWriter().AddText("a", "arrived"));
    m_Manager.LoadBundle(m_Folder, "late", Begin());
    EXPECT_TRUE(m_Handler->isDone);
    EXPECT_FALSE(m_Manager.GetBundle("late"));

    m_Manager.UnloadBundle("late");
    // One absent name costs a warning; the other asset of the list still loads and the handler
    // still finishes.
    m_Manager.LoadAssets(m_Folder, "late", {"a", "absent"}, Begin());
    AwaitDone();
    EXPECT_EQ(TextOf("a"), "arrived");
    EXPECT_THAT(TakeLog(Log::Level::Warning), Contains("Failed to load asset: absent"));
}

TEST_F(LoadManagerTest, EmptyRequestsAndNamesThatLeaveTheFolderEndAtOnce)
{
    m_Manager.LoadAssets(m_Folder, "pair", {}, Begin());
    EXPECT_TRUE(m_Handler->isDone && m_Handler->progression == 1);
    m_Manager.LoadSoundBanks({""}, Begin());
    EXPECT_TRUE(m_Handler->isDone);
    for (const char* name : {"", "../AssetBundles/pair"}) {
        m_Manager.LoadBundle(m_Folder, name, Begin());
        EXPECT_TRUE(m_Handler->isDone && !m_Manager.GetBundle(name));
    }
}

TEST_F(LoadManagerTest, DownloadedBanksAreExtractedOneAStepAndThenLoad)
{
    // The first name tries to climb out of the target folder, yet its file lands inside it. The
    // media file changes its extension from .bytes to .wem, and the last two entries leave no
    // file.
    const auto bundle = *AssetBundle::OpenBytes(BundleWriter()
                                                    .AddText("../SB_Rain.bnk.bytes", SoundBank().ToBytes())
                                                    .AddText("123.bytes", "media")
                                                    .AddText("notes.bytes", "")
                                                    .AddText("sb_data.json", "")
                                                    .Bytes());
    const auto progress = std::make_shared<AssetBundleUncompressor::AssetBundleUncompressionHandler>();
    Routine extraction = AssetBundleUncompressor::UncompressAudioAssetBundle(bundle, progress);
    // Starts at 1 to count the last Step, the one that returns false: four that return true make
    // 5.
    int steps = 1;
    while (extraction.Step())
        ++steps;
    EXPECT_EQ(steps, 5);
    // The progress ends at 3 / 4 with four entries in the bundle, so a caller has to go by isDone
    // and not wait for 1.
    EXPECT_TRUE(progress->isDone && progress->progress == 0.75f);
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(AssetBundleUncompressor::TargetFolder()))
        written.insert(entry.path().filename());
    EXPECT_THAT(written, ElementsAre("123.wem", "SB_Rain.bnk"));

    Spawn<SoundEngineInitializer>();
    // The absent bank comes first, to show that its error does not keep the next one from loading.
    m_Manager.LoadSoundBanks({"SB_Absent", "SB_Rain"}, Begin());
    AwaitDone();
    EXPECT_TRUE(SoundEngine::IsBankLoaded("SB_Rain"));
    EXPECT_THAT(TakeLog(Log::Level::Error), ElementsAre(HasSubstr("SB_Absent")));
}

} // namespace
} // namespace Velmora

/*
 * Plays scripted journeys in the real game, run as a separate program, against content that lacks
 * something or a data folder that refuses writes. A test first lays out a content folder with one
 * of the Serve helpers, if it needs one, then calls Play with a patch of the game's data and a
 * script. Everything lives in one temporary folder per test, so a second Play carries on with the
 * data the first one left. Whatever fails, the story must go on with what there is or lead the
 * player home.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/device/Folders.h"
#include "engine/device/TemporaryFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Velmora {
namespace {

// With a single episode in the catalogue a new player starts on it, so a journey meets its bundles
// at once.
constexpr const char* FIRST_DOWNLOADED = R"({"episodes": [{"id": "S01E02", "season": 1, "episode": 2}]})";
constexpr const char* FERRY_FIRST =
    R"({"episodes": [{"id": "S02E01", "season": 2, "episode": 1, "title": "The Lantern Ferry"}]})";

// Journeys through the real game and services, on what a journey's options cannot give: a content server whose
// manifest lacks some bundles or that lacks some files that its manifest lists, or a data folder that the game cannot
// write in.
class FlowDownload : public testing::Test {
protected:
    // The members are destroyed after this body, and the temporary folder could not delete a
    // folder that is still immutable. Clearing the flag adds nothing to the list, so the loop may
    // walk it.
    ~FlowDownload() override
    {
        for (const Path& folder : m_Immutable)
            SetImmutable(folder, false);
    }

    // The packed content, less some bundles of the manifest.
    void ServeWithout(const std::vector<std::string>& removed)
    {
        // The manifest is left out of the links, so that the write below makes a new file; through
        // a link it would change the packed content itself.
        ServeFiles({AssetBundleManifest::BUNDLE_NAME});
        const auto bundle =
            AssetBundle::OpenBytes(*Files::Read(Folders::content() / "download" / AssetBundleManifest::BUNDLE_NAME));
        ASSERT_TRUE(bundle);
        AssetBundleManifest manifest = *(*bundle)->LoadAsset<AssetBundleManifest>(AssetBundleManifest::ASSET_NAME);
        const size_t before = manifest.bundles.size();
        std::erase_if(manifest.bundles, [&](const AssetBundleManifest::Entry& entry) {
            return std::ranges::count(removed, entry.name) > 0;
        });
        // A misspelt bundle name would remove nothing and let the journey pass for the wrong
        // reason.
        ASSERT_EQ(manifest.bundles.size(), before - removed.size());
        ASSERT_TRUE(Files::Write(Content() / "download" / AssetBundleManifest::BUNDLE_NAME, manifest.ToBundleBytes()));
    }

    // The packed content, whose manifest still lists the bundles that the content server answers 404 for.
    void ServeListedButAbsent(const std::vector<std::string>& absent) { ServeFiles(absent); }

    // Links the packed content, less some files of the download folder.
    void ServeFiles(const std::vector<std::string>& leftOut)
    {
        const Path packed = Folders::content();
        // The download folder is a real one, so that single files can be missing from it; the
        // other parts are linked whole.
        std::filesystem::create_directories(Content() / "download");
        // A relative target would be looked up from the folder of the link, hence the absolute
        // paths.
        for (const char* part : {"cache", "server", "shipped"})
            std::filesystem::create_directory_symlink(std::filesystem::absolute(packed / part), Content() / part);
        size_t linked = 0;
        for (const auto& entry : std::filesystem::directory_iterator(packed / "download")) {
            if (std::ranges::count(leftOut, entry.path().filename().string()) > 0)
                continue;
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                            Content() / "download" / entry.path().filename());
            ++linked;
        }
        const auto packedFiles = std::distance(std::filesystem::directory_iterator(packed / "download"),
                                               std::filesystem::directory_iterator());
        // With 40 packed files and one left out there must be 39 links. A name that matches no
        // file makes the sum too large.
        ASSERT_EQ(linked + leftOut.size(), static_cast<size_t>(packedFiles)) << "a file left out is not packed";
    }

    // Even the super-user cannot write in an immutable folder.
    void SetImmutable(const Path& folder, bool isImmutable)
    {
        const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(descriptor, 0) << folder;
        int flags = 0;
        // Reads the flags first, so that the others of the folder are kept when one bit changes.
        ASSERT_EQ(ioctl(descriptor, FS_IOC_GETFLAGS, &flags), 0);
        flags = isImmutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // A failure here does not return, so the descriptor is still closed. Setting the flag
        // needs a right that an ordinary user lacks, which the message says.
        EXPECT_EQ(ioctl(descriptor, FS_IOC_SETFLAGS, &flags), 0) << "Immutable files need CAP_LINUX_IMMUTABLE";
        close(descriptor);
        // Remembered for the destructor, which has to take the flag away again.
        if (isImmutable)
            m_Immutable.push_back(folder);
    }

    // Runs the playtest program on the script, and fails with what it said unless the script went through.
    void Play(const std::string& gameDbPatch, const std::string& script)
    {
        ASSERT_TRUE(Files::Write(m_Folder.path() / "patch.json", gameDbPatch));
        ASSERT_TRUE(Files::Write(m_Folder.path() / "script.journey", script));
        // The playtest program is looked for beside the running test, wherever that was started
        // from.
        const Path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velmora-playtest";
        std::vector<std::string> arguments{program.string(),
                                           "--data-dir",
                                           Data().string(),
                                           "--game-db",
                                           (m_Folder.path() / "patch.json").string(),
                                           (m_Folder.path() / "script.journey").string()};
        // Without a call of a Serve helper there is no content folder, and the program is left to
        // its own default. The option goes in right after the program's name.
        if (Files::Exists(Content()))
            arguments.insert(arguments.begin() + 1, {"--content", Content().string()});
        // These pointers reach into the strings of arguments, so the list must not change from
        // here on. The null at the end tells the new process where its arguments stop.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        const Path output = m_Folder.path() / "output";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Comes after the redirection of the standard output, so that errors go to the same file
        // in the order they were written.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // Waits for the end of the program, so its output is complete when it is read below.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit code means something just for a normal exit; a program ended by a signal fails
        // here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Files::Read(output).operator*();
    }

    Path Content() const { return m_Folder.path() / "content"; }
    // Outlives a single Play, which is how a test resumes a story that an earlier journey left.
    Path Data() const { return m_Folder.path() / "data"; }

    TemporaryFolder m_Folder;
    std::vector<Path> m_Immutable;
};

TEST_F(FlowDownload, AnEpisodeWhoseBackgroundTheServerLacksIsPlayedOnThePlaceBefore)
{
    // The manifest does not name the place at all, so the game knows without asking the server
    // that it cannot have it, and the quay stays on the screen.
    ServeWithout({"dlc_background_ferry"});
    Play(FERRY_FIRST, R"(
        press Continue
        play 1 "The town shrinks to a heap of embers behind us."
        expect story.episode S02E01
        expect story.background quay
        happened log "not on this device"
    )");
}

// A slot saved at a place that is gone resumes on the episode's first place.
TEST_F(FlowDownload, AStoryLeftAtAPlaceThatTheServerNoLongerHasGoesOn)
{
    // The first journey has the whole content, reaches the ferry and leaves the story there.
    Play(FERRY_FIRST, R"(
        press Continue
        play 1 "The town shrinks to a heap of embers behind us."
        play 1 choice
        hold "I missed them everywhere." 1.2
        await story.command Dialogue
        wait 2
        expect story.background ferry
    )");
    ServeWithout({"dlc_background_ferry"});
    // The copy fetched by the first journey has to go too, or the place would still be found on
    // the device.
    ASSERT_TRUE(Files::Delete(Data() / "AssetBundles/dlc_background_ferry"));
    Play(FERRY_FIRST, R"(
        press @Play
        await story.command Dialogue
        expect story.episode S02E01
        expect story.background quay
        play 1 choice
    )");
}

TEST_F(FlowDownload, AnEpisodeWhoseCharactersTheServerLacksLeadsHome)
{
    // A story cannot do without its characters, unlike a background, so the way leads home. Retry
    // is not offered, as trying again would not change the manifest.
    ServeWithout({"dlc_characters"});
    Play(FIRST_DOWNLOADED, R"(
        press Continue
        until "This story cannot be fetched at the moment."
        absent Retry
        press OK
        until @Play
    )");
}

TEST_F(FlowDownload, ASideEpisodeThatTheServerLacksLeadsHome)
{
    ServeWithout({"ninebreakfasts"});
    // The gems stay at 20 although the launch was pressed, and the main story can still be played
    // afterwards.
    Play(R"({"featurings": []})", R"(
        play 1 "Mrow." # side stories open once the player and the cat have names
        restart
        until @Play
        press @Card_NineBreakfasts
        press @Launch
        until "This story cannot be fetched at the moment."
        absent Retry
        press OK
        until @Play
        expect player.gems 20
        press @Play
        await story.episode S01E01
    )");
}

// A bundle that the manifest lists and the content server answers 404 for has the way out of one that the manifest
// lacks, also after a restart, and a side story that cannot be fetched costs no gems.
struct AbsentBundle {
    // Ends up in the name of the test, where GoogleTest takes letters and digits but no spaces.
    const char* name;
    const char* bundle;
    const char* gameDbPatch;
    const char* script;
};

// GoogleTest finds this by the type of its argument; without it a failing case would be shown as
// raw bytes.
void PrintTo(const AbsentBundle& absent, std::ostream* out)
{
    *out << absent.bundle;
}

class FlowDownloadOfAbsentBundle : public FlowDownload, public testing::WithParamInterface<AbsentBundle> {};

TEST_P(FlowDownloadOfAbsentBundle, LeadsOnWithoutAnEndlessRetry)
{
    // The manifest still promises the bundle, so the game learns of the lack from the server's
    // 404, not from the list as with ServeWithout.
    ServeListedButAbsent({GetParam().bundle});
    Play(GetParam().gameDbPatch, GetParam().script);
}

// After the restart the message comes without a press, so the game must not be stuck there when it
// is opened again.
constexpr const char* LEADS_HOME_TWICE = R"(
    press Continue
    until "This story cannot be fetched at the moment."
    absent Retry
    press OK
    until @Play
    restart
    until "This story cannot be fetched at the moment."
    absent Retry
    press OK
    until @Play
)";

// The first two cases end at home, since a story needs its characters and its script. The third
// plays on at the quay. The last one also checks that no purchase was sent and that the gems are
// 20 before, after and once the game has restarted, so nothing is charged now and taken later.
INSTANTIATE_TEST_SUITE_P(Cases, FlowDownloadOfAbsentBundle,
                         testing::Values(AbsentBundle{"Characters", "dlc_characters", FIRST_DOWNLOADED,
                                                      LEADS_HOME_TWICE},
                                         AbsentBundle{"Story", "s01e02", FIRST_DOWNLOADED, LEADS_HOME_TWICE},
                                         AbsentBundle{"Background", "dlc_background_ferry", FERRY_FIRST, R"(
                                     press Continue
                                     play 1 "The town shrinks to a heap of embers behind us."
                                     expect story.episode S02E01
                                     expect story.background quay
                                     happened log "not on this device"
                                 )"},
                                         AbsentBundle{"SideEpisode", "ninebreakfasts", R"({"featurings": []})", R"(
                                     play 1 "Mrow."
                                     restart
                                     until @Play
                                     expect player.gems 20
                                     events
                                     press @Card_NineBreakfasts
                                     press @Launch
                                     until "This story cannot be fetched at the moment."
                                     absent Retry
                                     press OK
                                     until @Play
                                     happened requests ItemPurchase 0
                                     expect player.gems 20
                                     restart
                                     until @Play
                                     expect player.gems 20
                                     press @Play
                                     await story.episode S01E01
                                 )"}),
                         [](const testing::TestParamInfo<AbsentBundle>& info) { return std::string(info.param.name); });

TEST_F(FlowDownload, AFileWhereTheBundlesFolderShouldBeIsSetAside)
{
    // A plain file stands under the name the game needs for its folder, so no bundle could be
    // stored below it.
    ASSERT_TRUE(Files::Write(Data() / "AssetBundles", "not a folder"));
    Play(FIRST_DOWNLOADED, R"(
        press Continue
        await story.command Dialogue
        expect story.episode S01E02
    )");
    // The file is renamed with its content intact, not deleted.
    EXPECT_EQ(*Files::Read(Data() / "AssetBundles.damaged"), "not a folder");
}

TEST_F(FlowDownload, AFolderThatCannotBeWrittenIsNamedAsTheDevicesFaultWithAWayHome)
{
    // The folder must exist before it can be marked. The rest of the data folder stays writable,
    // so the game itself runs and just the storing of bundles fails. Retry meets the same folder
    // and must give the same message, not blame the server, and Home is the way out.
    std::filesystem::create_directories(Data() / "AssetBundles");
    SetImmutable(Data() / "AssetBundles", true);
    Play(FIRST_DOWNLOADED, R"(
        press Continue
        until "This episode could not be saved on this device."
        absent "The server did not answer."
        press Retry
        until "This episode could not be saved on this device."
        press Home
        until @Play
    )");
}

} // namespace
} // namespace Velmora

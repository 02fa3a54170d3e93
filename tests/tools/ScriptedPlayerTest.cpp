#include "engine/core/Strings.h"
#include "engine/device/Folders.h"
#include "engine/device/TemporaryFolder.h"
#include "server/LocalServices.h"
#include "tools/playtest/Look.h"
#include "tools/playtest/Session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Velmora::Playtest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr int64_t FIRST_DATE = 1'772'452'800'000; // where a new folder's clock starts
constexpr int64_t MINUTE = 60'000;

Path Program(const char* name)
{
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

// Runs the scripted player on commands from its standard input, where a failure does not end the run, and gives
// its answers, one a command.
std::vector<std::string> Answers(const std::string& options, const std::string& commands)
{
    const TemporaryFolder folder;
    const Path input = folder.path() / "commands";
    EXPECT_TRUE(Files::Write(input, commands));
    const std::string command =
        fmt::format("'{}' {} < '{}' 2>/dev/null", Program("velmora-playtest").string(), options, input.string());
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, output.get())) > 0;)
        text.append(buffer, read);
    std::vector<std::string> answers = Strings::Split(text, '\n');
    std::erase(answers, "");
    return answers;
}

struct Refusal {
    const char* what;
    const char* commands; // the last of them must fail
    const char* error;
};

TEST(ScriptedPlayer, RefusesWhatAFingerCouldNotDo)
{
    const Refusal refusals[] = {
        {"a button that stays disabled", "play 1 @FirstName\nwait 1\npress @NameOK\n", R"(is a disabled button)"},
        {"typing with no field to take it", "until Continue\ntype Ann\n", "No field has the focus"},
        {"erasing with no field to take it", "until Continue\nerase 2\n", "No field has the focus"},
    };
    for (const Refusal& refusal : refusals) {
        const std::vector<std::string> answers = Answers("", refusal.commands);
        ASSERT_EQ(answers.size(), static_cast<size_t>(std::ranges::count(std::string_view(refusal.commands), '\n')))
            << refusal.what;
        EXPECT_THAT(answers.back(), StartsWith(R"({"ok":false)")) << refusal.what;
        EXPECT_THAT(answers.back(), HasSubstr(refusal.error)) << refusal.what;
    }
}

// Something that is not on screen yet is waited for, until the time is up.
TEST(ScriptedPlayer, AwaitsWhatIsNotThereYet)
{
    const std::vector<std::string> answers =
        Answers("", "await popup.title \"Privacy policy\"\nawait story.command Dialogue\nlook\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_THAT(answers[0], StartsWith(R"({"ok":true)"));
    EXPECT_THAT(answers[1], HasSubstr("after 60 s"));
    const Result<Look> look = FromJson<Look>(answers[2]);
    ASSERT_TRUE(look) << answers[2];
    EXPECT_GE(look->time, 60);
}

// The clock of a player's own folder goes on from their last save, so that what is due to them comes due.
TEST(ScriptedPlayer, GoesOnFromTheDateOfAPlayersFolder)
{
    const TemporaryFolder player;
    const auto lastSave = std::chrono::file_clock::now() + std::chrono::days(90);
    const Path shared = player.path() / "Shared" / "Velmora.png"; // a picture the player shared, which nothing reads
    ASSERT_TRUE(Files::Write(shared, "PNG"));
    std::filesystem::last_write_time(shared, lastSave);
    const int64_t saved = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::file_clock::to_sys(lastSave).time_since_epoch())
                              .count();

    EXPECT_EQ(DateOfLastRun(player.path()), saved);
    Answers(fmt::format("--data-dir '{}'", player.path().string()), "wait 1\n");
    const int64_t after = Strings::Parse<int64_t>(*Files::Read(player.path() / "PlaytestDate")).value_or(0);
    EXPECT_GE(after, saved);
    EXPECT_LT(after, saved + MINUTE);

    // From then on the playtest's own date holds, though its files were written at the machine's time.
    EXPECT_EQ(DateOfLastRun(player.path()), after);
    const TemporaryFolder fresh;
    EXPECT_EQ(DateOfLastRun(fresh.path()), FIRST_DATE);
}

// The books go by the rules of the server that the game talks to, not those of the content beside the player.
TEST(ScriptedPlayer, KeepsTheBooksOfTheServerItIsGiven)
{
    const TemporaryFolder serverData;
    const LocalServices services(LocalServices::Options{.dataFolder = serverData.path(),
                                                        .contentFolder = Folders::content(),
                                                        .gameDbPatch = R"({"startEnergy": 2, "decisionCost": 3})"});
    const std::vector<std::string> answers =
        Answers(fmt::format("--server '{}'", services.url()),
                "play 1 choice\nhold \"I never really left.\" 1.2\nawait story.command Dialogue\nwait 2\n"
                "expect player.dailyEnergy 7\nbooks\n");
    ASSERT_EQ(answers.size(), 6u);
    for (const std::string& answer : answers)
        EXPECT_THAT(answer, StartsWith(R"({"ok":true)"));
}

} // namespace
} // namespace Velmora::Playtest

/*
 * Runs a playtest from the command line: each command, from a script or standard input, is
 * executed in a Session and answered by one line of JSON. To restart, the process executes its own
 * binary again with the same arguments, and a Handover tells the successor where to go on. Main
 * reads the options and either starts a soak or lets a Runner work through the commands. A
 * temporary data folder outlives the restarts and is deleted by the process that reaches the end
 * of the commands.
 */
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/CommandLine.h"
#include "engine/device/TemporaryFolder.h"
#include "tools/playtest/Commands.h"
#include "tools/playtest/Look.h"
#include "tools/playtest/Soak.h"

#include <sys/mman.h>
#include <unistd.h>

namespace Velmora::Playtest {
namespace {

// A restart replaces this process, so that nothing of the game can survive it. This is what the new one is told,
// through a file in memory whose descriptor is in the environment.
struct Handover {
    static constexpr const char* VARIABLE = "VELMORA_PLAYTEST_HANDOVER";

    // Empty if the user named a data folder, which is then never deleted here.
    std::string temporaryFolder;
    // Counts blank lines too, so it is also the index of the script's next line. Above 0 at the
    // start, it means that this process came out of a restart.
    int linesDone = 0;
    Surroundings surroundings;

    RECORD(temporaryFolder, linesDone, surroundings)
};

Handover TakeHandover()
{
    const char* descriptor = std::getenv(Handover::VARIABLE);
    // Without the variable this is the first process, and the defaults stand for a fresh start.
    if (!descriptor)
        return {};
    // Opening the path under /proc gives a new file position at the start. The inherited
    // descriptor itself still stands at the end of what was written.
    Handover handover = *FromJson<Handover>(*Files::Read(Path("/proc/self/fd") / descriptor));
    close(std::atoi(descriptor));
    return handover;
}

[[noreturn]] void Restart(char** argv, const Handover& handover)
{
    // Sockets that stayed open would keep the old services' port and their connections.
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    const std::string text = ToJson(handover);
    // Must come after close_range, which marks the descriptors open at that moment to be closed by
    // execv. This one is made later and without that mark, so the new process inherits it.
    const int descriptor = memfd_create("handover", 0);
    if (write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
        setenv(Handover::VARIABLE, std::to_string(descriptor).c_str(), 1);
        execv("/proc/self/exe", argv);
    }
    throw std::system_error(errno, std::generic_category(), "Cannot restart");
}

// Byte by byte, so that a restart loses nothing to a buffer.
std::optional<std::string> ReadInputLine()
{
    std::string line;
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) == 1) {
        if (byte == '\n')
            return line;
        line += byte;
    }
    // A last line without a newline still counts. Nothing is returned only when the input ends
    // with no text left, whereas a blank line comes back as an empty string.
    return line.empty() ? std::nullopt : std::optional(line);
}

// `details` is a JSON object, whose members are put after "ok".
void Answer(bool ok, std::string_view details)
{
    // Dropping the first brace joins the two objects: {"a":1} becomes {"ok":true,"a":1}, and {}
    // becomes {"ok":true}. The details must therefore never be an empty string.
    fmt::print("{{\"ok\":{}{}{}\n", ok, details == "{}" ? "" : ",", details.substr(1));
    // Whoever sends commands through a pipe may wait for this answer before the next one, and
    // execv would discard whatever was still in the buffer.
    std::fflush(stdout);
}

class Runner {
public:
    Runner(char** argv, const Options& options, Handover handover, const std::string& scriptFile)
        : m_Argv(argv),
          m_Handover(std::move(handover)),
          m_ScriptFile(scriptFile),
          m_Session(options, m_Handover.surroundings)
    {
        if (!scriptFile.empty())
            m_Script = Strings::Split(*Files::Read(scriptFile), '\n');
        // The process that was told to restart was replaced before it could answer, so its
        // successor does, and each command still gets its one answer.
        if (m_Handover.linesDone > 0)
            Answer(true, "{}"); // that of the restart
    }

    // False when a script has failed.
    bool Run()
    {
        while (const std::optional<std::string> line = NextLine()) {
            // Counted before the command is obeyed, because a restart does not come back. With
            // "restart" on the third line, 3 is handed over and the successor goes on at index 3,
            // the fourth line; otherwise it would restart again and again.
            ++m_Handover.linesDone;
            // Blank lines get no answer. A failure ends a script, while standard input may go on
            // with the next command.
            if (const Words words = SplitWords(*line); !words.empty() && !Obey(words) && m_Script)
                return false;
        }
        return true;
    }

private:
    std::optional<std::string> NextLine() const
    {
        if (!m_Script)
            return ReadInputLine();
        const auto index = static_cast<size_t>(m_Handover.linesDone);
        return index < m_Script->size() ? std::optional((*m_Script)[index]) : std::nullopt;
    }

    bool Obey(const Words& words)
    try {
        // Reviving restarts only a game that has asked to quit; for one that still runs it is
        // answered with ok and does nothing.
        const bool isRevival = words == Words{"revive"};
        if (words == Words{"restart"} || (isRevival && Application::isQuitting())) {
            m_Handover.surroundings = m_Session.HandOver();
            Restart(m_Argv, m_Handover);
        }
        const std::string details = isRevival ? "{}" : Execute(m_Session, words);
        // Checked before the answer is printed, so that a command is not answered twice. The error
        // is taken in either mode, but only a script fails by it.
        if (const std::optional<std::string> error = m_Session.TakeUnexpectedError(); error && m_Script)
            throw CommandError("The game logged an error: " + *error);
        Answer(true, details);
        return true;
    } catch (const std::exception& exception) {
        // Going through ToJson escapes quotes and newlines in the message, which would otherwise
        // break the one-line answer. A restart that fails is answered here too.
        Answer(false, ToJson(std::map<std::string, std::string>{{"error", exception.what()}}));
        if (m_Script)
            Report(exception.what());
        return false;
    }

    void Report(std::string_view failure)
    {
        // Goes to standard error, so that standard output holds nothing but answers. The failed
        // line is already counted, which makes linesDone its number counted from 1.
        fmt::print(stderr, "{}:{}: {}\nOn screen: {}\n", m_ScriptFile, m_Handover.linesDone, failure,
                   ToJson(TakeLook(m_Session.time())));
        for (const LogLine& line : m_Session.events().log) {
            if (line.level != Log::NameOf(Log::Level::Info))
                fmt::print(stderr, "In the log: {}: {}\n", line.level, line.text);
        }
    }

    char** m_Argv;
    Handover m_Handover;
    std::string m_ScriptFile;
    std::optional<std::vector<std::string>> m_Script; // none: standard input
    // Stays below m_Handover: members are built in the order of their declaration, and the session
    // is built from the surroundings in it.
    Session m_Session;
};

void ReadSize(const std::string& text, Options& options)
{
    constexpr int LARGEST = 8192;
    const std::vector<std::string> sides = Strings::Split(text, 'x');
    // A side that is not a number becomes 0 and is refused as too small. A lone "540" would serve
    // as both sides, so it takes the count of sides to refuse it.
    options.width = Strings::Parse<int>(sides.front()).value_or(0);
    options.height = Strings::Parse<int>(sides.back()).value_or(0);
    if (sides.size() != 2 || std::min(options.width, options.height) < 1
        || std::max(options.width, options.height) > LARGEST)
        throw std::runtime_error("--size takes a width and a height, such as 540x960");
}

int Main(int argc, char** argv)
{
    Options options;
    std::string size = "540x960";
    std::string script;
    uint32_t firstSeed = 0;
    uint32_t runs = 1;
    uint32_t jobs = 1;
    CommandLine app("velmora-playtest",
                    "Plays Velmora with no window, on a virtual clock. Each command is answered by one line of JSON.");
    app.add_option("--data-dir", options.dataFolder,
                   "The game's data folder; by default a temporary one. The date goes on from the last playtest in it, "
                   "else from when its newest file was written, such as a player's last save; \"away\" moves it on");
    app.add_option("--content", options.contentFolder, "A folder that velmora-pack wrote")
        ->check(CLI::ExistingDirectory);
    auto* server = app.add_option("--server", options.serverUrl, "Services to use, in place of those in this process");
    app.add_option("--game-db", options.gameDbPatchFile, "A JSON merge patch over the game database")
        ->check(CLI::ExistingFile)
        ->excludes(server);
    app.add_option("--lang", options.language, "The device's language");
    app.add_option("--size", size, "The window's size, WxH");
    app.add_option("SCRIPT", script, "A file of commands; by default standard input")->check(CLI::ExistingFile);
    auto* soak = app.add_option("--soak", firstSeed, "Plays generated scripts full of mishaps, from this seed on");
    for (const char* other : {"--data-dir", "--content", "--server", "--game-db", "--lang", "--size", "SCRIPT"})
        soak->excludes(other);
    app.add_option("--runs", runs, "How many seeds the soak plays")->needs(soak);
    app.add_option("--jobs", jobs, "How many of them at a time")->needs(soak)->check(CLI::PositiveNumber);
    app.footer("Commands (a TARGET is a visible text, @ObjectName or X,Y):\n" + DescribeCommands());
    // Returns from this function by itself after a mistake in the arguments or a call for help.
    CLI11_PARSE(app, argc, argv);
    if (*soak)
        return RunSoak(firstSeed, runs, jobs) ? EXIT_SUCCESS : EXIT_FAILURE;
    ReadSize(size, options);

    Handover handover = TakeHandover();
    // After a restart the folder comes with the handover, and making another would lose the game's
    // data.
    if (options.dataFolder.empty() && handover.temporaryFolder.empty())
        handover.temporaryFolder = TemporaryFolder::Make();
    if (options.dataFolder.empty())
        options.dataFolder = handover.temporaryFolder;

    // The runner gets a copy of the handover, so the folder's name is still here afterwards. It is
    // a temporary object, so its session is gone by the end of this statement, before the folder
    // is deleted.
    const bool passed = Runner(argv, options, handover, script).Run();
    if (!handover.temporaryFolder.empty())
        std::ignore = Files::Delete(handover.temporaryFolder);
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace
} // namespace Velmora::Playtest

// Errors from outside a command, such as a bad --size, end here with one line on standard error
// and a failing exit code.
int main(int argc, char** argv)
try {
    return Velmora::Playtest::Main(argc, argv);
} catch (const std::exception& exception) {
    fmt::print(stderr, "velmora-playtest: {}\n", exception.what());
    return EXIT_FAILURE;
}

/*
 * Runs benchmark trials in child processes and prints the lowest value of each figure as one line
 * of JSON. Without --only, each round starts a separate floor program twice and then this program
 * once per trial, reads one line of JSON from each child's standard output and merges it into a
 * map shared by the rounds. With --only, the trial runs in this process, which is also what keeps
 * the children from starting children of their own. Standard output carries the result, so errors
 * go to standard error.
 */
#include "engine/core/Record.h"
#include "engine/device/CommandLine.h"
#include "engine/device/Folders.h"
#include "engine/device/TemporaryFolder.h"
#include "tools/bench/Trials.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace Velmora::Bench {
namespace {

// Sets the order of the printed figures and which must exist: a figure not listed here is dropped,
// and a listed one that no run gave makes at() throw in RunAll.
constexpr const char* KEYS[] = {"floor_cpu_ms",
                                "stage_cpu_ms",
                                "blur_cpu_ms",
                                "logic_ms",
                                "allocations",
                                "draw_calls",
                                "floor_first_frame_ms",
                                "first_frame_ms",
                                "worst_frame_ms",
                                "peak_rss_mib",
                                "rss_growth_mib",
                                "load_ms_1k",
                                "load_ms_20k",
                                "decision_alone_ms",
                                "decision_beside_20mib_ms",
                                "answer_ms_without_copy",
                                "answer_ms_with_copy"};

// Runs a program to its end, for the figures that it prints.
Figures Ask(std::vector<std::string> command, const char* figureOfLineTime = nullptr)
{
    // The one element too many stays null, which ends the argument list as posix_spawn requires.
    std::vector<char*> arguments(command.size() + 1);
    std::ranges::transform(command, arguments.begin(), [](std::string& argument) { return argument.data(); });
    int ends[2];
    if (pipe(ends) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = posix_spawn(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own writing end, or the read below would wait for ever on a
    // child that ends without printing.
    close(ends[1]);
    std::string line(PIPE_BUF, '\0'); // so short a line comes in one piece
    line.resize(std::max<ssize_t>(read(ends[0], line.data(), line.size()), 0));
    // Taken before waitpid, so the time runs from just before the spawn to the arrival of the
    // line, and leaves out the child's shutdown.
    const std::chrono::duration<double, std::milli> lineTime = std::chrono::steady_clock::now() - start;
    if (status == 0)
        waitpid(child, &status, 0);
    close(ends[0]);

    const Result<Figures> figures = FromJson<Figures>(line);
    // By now status holds either the spawn's error or the child's wait status, and both are zero
    // only on success.
    if (status != 0 || !figures)
        throw std::runtime_error(fmt::format("{} {} has failed", command.front(), command.back()));
    return figureOfLineTime ? Figures{{figureOfLineTime, lineTime.count()}} : *figures;
}

// The machine's other work only ever adds to a figure, so the lowest is the truest.
void KeepLowest(Figures& best, const Figures& figures)
{
    // Without the check for the key, best[key] would insert a 0 for a new figure, and that 0 would
    // then win as the lowest.
    for (const auto& [key, value] : figures)
        best[key] = best.contains(key) ? std::min(best[key], value) : value;
}

void RunRound(const Setup& setup, Figures& best)
{
    const Path self = std::filesystem::read_symlink("/proc/self/exe");
    const Path floor = self.parent_path() / "velmora-bench-floor";
    KeepLowest(best, Ask({floor, "0"}, "floor_first_frame_ms"));
    KeepLowest(best, Ask({floor, std::to_string(setup.frameCount())}));
    for (const Trial& trial : Trials()) {
        KeepLowest(best, Ask({self, "--content", setup.content, fmt::format("--quick={}", setup.isQuick), "--only",
                              trial.name},
                             trial.figureOfLineTime));
    }
}

void RunAll(const Setup& setup, int rounds)
{
    Figures best;
    for (int round = 0; round < rounds; ++round)
        RunRound(setup, best);
    std::string line;
    // Rounds to three decimals: 12.34567 becomes 12345.67, then 12346, then 12.346. The first
    // figure is preceded by the opening brace, the others by a comma.
    for (const char* key : KEYS)
        line += fmt::format("{}\"{}\":{}", line.empty() ? '{' : ',', key, std::round(best.at(key) * 1000) / 1000);
    fmt::print("{}}}\n", line);
}

void RunOne(Setup setup, const Trial& trial)
{
    // Declared here so that the folder object lives until the trial has returned.
    const TemporaryFolder scratch;
    setup.scratch = scratch.path();
    trial.run(setup);
}

int Main(int argc, char** argv)
{
    Setup setup{.content = Folders::content()};
    int rounds = 3;
    std::string only;
    std::vector<std::string> names;
    std::ranges::transform(Trials(), std::back_inserter(names), &Trial::name);

    CommandLine app("velmora-bench", "Runs Velmora uncapped at 540 x 960, with no display, and prints what that costs "
                                     "as one line of JSON. See docs/performance.md.");
    app.add_option("--content", setup.content, "A folder that velmora-pack wrote")->check(CLI::ExistingDirectory);
    app.add_option("--rounds", rounds, "Each figure is the lowest of so many runs (3)")->check(CLI::PositiveNumber);
    app.add_flag("--quick", setup.isQuick, "One short round, which shows only that everything runs");
    app.add_option("--only", only, "One trial, once and in this process: for a profiler")->check(CLI::IsMember(names));
    CLI11_PARSE(app, argc, argv);

    setup.content = std::filesystem::absolute(setup.content);
    // IsMember has let through only names of existing trials, so the search below finds one and
    // its result can be dereferenced.
    if (only.empty())
        RunAll(setup, setup.isQuick ? 1 : rounds);
    else
        RunOne(setup, *std::ranges::find(Trials(), only, &Trial::name));
    return EXIT_SUCCESS;
}

} // namespace
} // namespace Velmora::Bench

int main(int argc, char** argv)
try {
    return Velmora::Bench::Main(argc, argv);
} catch (const std::exception& exception) {
    fmt::print(stderr, "velmora-bench: {}\n", exception.what());
    return EXIT_FAILURE;
}

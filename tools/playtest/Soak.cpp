/*
 * Plays many generated scripts side by side, each in a child process that runs this same program
 * afresh. RunSoak starts children while there are seeds left and fewer than `jobs` are running,
 * and otherwise waits for one to end. A Run holds the temporary folder with its child's script,
 * data and error output, so it has to live until that child is reported.
 */
#include "tools/playtest/Soak.h"

#include "engine/device/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace Velmora::Playtest {
namespace {

constexpr unsigned LONGEST_RUN = 900; // real seconds, after which a run counts as hung

// One seed being played by a child process.
class Run {
public:
    explicit Run(uint32_t seed) : m_Seed(seed) {}

    pid_t Start() const
    {
        const Path script = m_Folder.path() / "soak.journey";
        if (const Result<> written = Files::Write(script, WriteSoakScript(m_Seed)); !written)
            throw std::runtime_error(written.error());
        const pid_t child = fork();
        if (child < 0)
            throw std::system_error(errno, std::generic_category(), "Cannot start a run");
        if (child > 0)
            return child;

        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        dup2(creat(errorFile().c_str(), S_IRUSR | S_IWUSR), STDERR_FILENO);
        // A pending alarm survives execl, so a run that hangs is ended by SIGALRM and reported
        // with that signal.
        alarm(LONGEST_RUN);
        execl("/proc/self/exe", "velmora-playtest", "--data-dir", (m_Folder.path() / "data").c_str(), script.c_str(),
              nullptr);
        // Reached only if execl fails. _exit skips destructors and the flushing of buffers, both
        // of which belong to the parent: the child must not clean up its folder or print its text
        // again.
        _exit(EXIT_FAILURE);
    }

    bool Report(int status) const
    {
        const bool passed = status == 0;
        fmt::print("Seed {} {}\n", m_Seed, passed ? "passed" : "FAILED");
        if (WIFSIGNALED(status))
            fmt::print("It ended with signal {}\n", WTERMSIG(status));
        if (!passed)
            fmt::print("{}This script repeats it:\n{}\n", *Files::Read(errorFile()), WriteSoakScript(m_Seed));
        std::fflush(stdout);
        return passed;
    }

private:
    Path errorFile() const { return m_Folder.path() / "errors"; }

    uint32_t m_Seed;
    TemporaryFolder m_Folder;
};

} // namespace

bool RunSoak(uint32_t firstSeed, uint32_t runs, uint32_t jobs)
{
    std::map<pid_t, std::unique_ptr<Run>> running;
    uint32_t passed = 0;
    for (uint32_t started = 0; started < runs || !running.empty();) {
        if (started < runs && running.size() < jobs) {
            auto run = std::make_unique<Run>(firstSeed + started++);
            const pid_t child = run->Start();
            running[child] = std::move(run);
        } else if (int status = 0; const auto ended = running.extract(wait(&status))) {
            passed += ended.mapped()->Report(status);
        }
    }
    fmt::print("{} of {} runs passed\n", passed, runs);
    return passed == runs;
}

} // namespace Velmora::Playtest

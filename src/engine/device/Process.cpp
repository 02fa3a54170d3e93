/*
 * Starts programs with posix_spawnp and collects their exit status. Run waits on the calling
 * thread and turns the status into an exit code, while Start leaves the waiting to a detached
 * thread. Both give a Failure when the program cannot be started.
 */
#include "engine/device/Process.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace Velmora::Process {
namespace {

// Taken by value because posix_spawnp wants mutable char pointers, which here point into this
// copy. The list must hold at least the program's name, since at(0) throws on an empty one.
Result<pid_t> Spawn(std::vector<std::string> command)
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (const int error = posix_spawnp(&child, command.at(0).c_str(), nullptr, nullptr, arguments.data(), environ))
        return Failure{fmt::format("Cannot start {}: {}", command[0], std::generic_category().message(error))};
    return child;
}

int AwaitStatus(pid_t child)
{
    int status = 0;
    // A signal can interrupt the wait before the child has ended; EINTR then means to wait again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

Result<int> Run(const std::vector<std::string>& command)
{
    const Result<pid_t> child = Spawn(command);
    if (!child)
        return Failure{child.error()};
    const int status = AwaitStatus(*child);
    if (!WIFEXITED(status))
        return Failure{fmt::format("{} was ended by a signal", command[0])};
    return WEXITSTATUS(status);
}

Result<> Start(const std::vector<std::string>& command)
{
    const Result<pid_t> child = Spawn(command);
    if (!child)
        return Failure{child.error()};
    // Somebody has to wait for the child, or it would stay a zombie after its end for as long as
    // this process runs.
    std::thread(AwaitStatus, *child).detach();
    return {};
}

} // namespace Velmora::Process

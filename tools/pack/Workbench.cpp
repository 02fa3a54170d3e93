/*
 * Runs command-line programs on files in a temporary folder. Put writes the inputs, Run starts a
 * program there and waits for it, and Take reads back what it left. Each program started
 * overwrites the printed output of the one before.
 */
#include "tools/pack/Workbench.h"

#include "tools/pack/Source.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Velmora {

namespace {

constexpr const char* PRINTED = "printed.txt";

} // namespace

void Workbench::Put(const std::string& name, std::string_view bytes) const
{
    WriteBytes(m_Folder.path() / name, bytes);
}

std::string Workbench::Take(const std::string& name) const
{
    return ReadSource(m_Folder.path() / name);
}

std::string Workbench::Run(std::vector<std::string> command) const
{
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in order: the folder changes first, so that the relative PRINTED
    // lands in it, and stderr joins stdout only once that goes to the file.
    posix_spawn_file_actions_addchdir_np(&actions, m_Folder.path().c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, PRINTED, O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw PackError(fmt::format("cannot run {}: scripts/setup installs it", command.front()));

    int status = 0;
    // A status other than 0 covers both a failing exit code and a death by signal.
    if (waitpid(child, &status, 0) != child || status != 0)
        throw PackError(fmt::format("{} failed: {}", command.front(), Take(PRINTED)));
    return Take(PRINTED);
}

} // namespace Velmora

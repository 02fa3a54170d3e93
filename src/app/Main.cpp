/*
 * Turns the command line into options, runs the game with them and maps the outcome to an exit
 * code.
 */
#include "app/DesktopGame.h"
#include "engine/device/Application.h"
#include "engine/device/CommandLine.h"
#include "engine/device/Window.h"

#include <fmt/core.h>

int main(int argc, char** argv)
try {
    Velmora::DesktopGame::Options options;
    Velmora::CommandLine app(
        "velmora", "Velmora, a story in episodes. Click to read on, hold an answer to choose it, Escape goes back.");
    app.set_version_flag("--version", Velmora::Application::version());
    app.add_option("--data-dir", options.dataFolder, "Where to keep your progress, in place of ~/.local/share/velmora");
    app.add_option("--content", options.contentFolder, "A folder that velmora-pack wrote")
        ->check(CLI::ExistingDirectory);
    app.add_option("--server", options.serverUrl, "The address of a velmora-server, in place of the built-in services");
    // Returns from main on a bad argument, and also after --help or --version, so in those cases
    // no folder is locked and no window opened.
    CLI11_PARSE(app, argc, argv);

    Velmora::DesktopGame(options).Run();
    return EXIT_SUCCESS;
} catch (const std::exception& exception) {
    // The stack is unwound by now: the game's window is closed and its lock released before the
    // message is shown.
    fmt::print(stderr, "velmora: {}\n", exception.what());
    Velmora::Window::ShowProblem(Velmora::Application::productName(), exception.what());
    return EXIT_FAILURE;
}

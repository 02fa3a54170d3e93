/*
 * Runs the services as a program of their own: the command line is read over a set of defaults,
 * then the services answer on their own threads while the main thread sleeps until SIGINT or
 * SIGTERM. Failures thrown on the way, such as a port that is taken, end as one line on stderr and
 * a failing exit code.
 */
#include "engine/device/CommandLine.h"
#include "engine/device/Folders.h"
#include "server/LocalServices.h"

#include <fmt/core.h>

#include <csignal>

using namespace Velmora;

namespace {

constexpr int DEFAULT_PORT = 8730;
constexpr int HIGHEST_PORT = 65535;

void ServeUntilInterrupted(LocalServices::Options options)
{
    // Blocked before the services start their threads, so that the signals come to this one.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const LocalServices services(std::move(options));
    fmt::print("Serving at {}\n", services.url());
    // Output to a pipe or a file is buffered, and without this the address would not show there
    // while the thread waits below.
    std::fflush(stdout);
    int received = 0;
    // Takes the blocked signal instead of letting it kill the process, so the services are
    // destroyed in the ordinary way on return.
    sigwait(&signals, &received);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        Folders::UseStandardFolders("velmora");
        LocalServices::Options options{
            .dataFolder = Folders::data(), .contentFolder = Folders::content(), .port = DEFAULT_PORT};

        CommandLine app("velmora-server",
                        "Runs Velmora's game server, messaging service and content server. Not for an open network.");
        // Must come before the options are added, as only those added later inherit it; the help
        // then shows the values already in the options as defaults.
        app.option_defaults()->always_capture_default();
        app.add_option("--host", options.host, "The address to listen on");
        app.add_option("--public-url", options.publicUrl,
                       "The address handed out to clients, such as http://192.168.1.20:8730/; by default the one "
                       "listened on, or an address of this machine when that is 0.0.0.0 or ::");
        app.add_option("--port", options.port, "The port to listen on; 0 takes a free one")
            ->check(CLI::Range(0, HIGHEST_PORT));
        app.add_option("--data-dir", options.dataFolder, "Where the accounts are kept");
        app.add_option("--content", options.contentFolder, "A folder that velmora-pack wrote");
        bool noSafetyCopy = false;
        app.add_flag("--no-safety-copy", noSafetyCopy,
                     "Keep no background copy of the accounts beside the database, which alone keeps every answered "
                     "change through a crash");
        // Returns from main by itself after --help or a bad argument, so nothing is started then.
        CLI11_PARSE(app, argc, argv);
        options.keepsSafetyCopy = !noSafetyCopy;

        ServeUntilInterrupted(std::move(options));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

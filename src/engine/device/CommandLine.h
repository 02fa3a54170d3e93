#pragma once

#include <CLI/CLI.hpp>

namespace Velmora {

// A program's options. A wrong one is answered with a single line. Heavy to compile: for a Main.cpp only.
class CommandLine final : public CLI::App {
public:
    CommandLine(std::string program, std::string description) : App(std::move(description), std::move(program))
    {
        failure_message([](const App* app, const CLI::Error& error) {
            return app->get_name() + ": " + error.what() + " (see --help)\n";
        });
    }
};

} // namespace Velmora

/*
 * Takes two folders from the command line, runs the packer on them and turns its success into the
 * exit code.
 */
#include "engine/device/CommandLine.h"
#include "tools/pack/Packer.h"

#include <iostream>

int main(int argc, char** argv)
{
    Velmora::CommandLine app(
        "velmora-pack", "Turns the authored sources into shipped and downloadable content, redoing only what changed.");
    std::string source;
    std::string out;
    app.add_option("SOURCE", source, "The folder of sources (assets)")->required()->check(CLI::ExistingDirectory);
    app.add_option("OUT", out, "The folder that receives shipped/, download/, server/ and cache/")->required();
    // Returns from main on --help or bad arguments, before a packer exists.
    CLI11_PARSE(app, argc, argv);

    return Velmora::Packer(source, out, std::cerr).Pack() ? EXIT_SUCCESS : EXIT_FAILURE;
}

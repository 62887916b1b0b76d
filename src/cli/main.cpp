/*
 * Initializes astronomy with the program's data folder, then runs the command line on the
 * arguments after the program name and returns its exit code.
 */
#include "app/BSCPaths.h"
#include "astro/AstronomyStartup.h"
#include "cli/CliMain.h"

#include <iostream>

int main(int argc, char** argv) {
    astro::InitializeAstronomy(BSCPaths::ProgramFolders().DataFolder);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return cli::runCli(arguments, std::cout, std::cerr);
}

#include "app/BSCPaths.h"
#include "cli/Arguments.h"
#include "cli/commands/Commands.h"

namespace cli::commands {

namespace {

// The folders the program and this tool use when started from here, and
// why; nothing is created.
int run(const std::vector<std::string>& words, CommandContext& context) {
    parseArguments(words, {.flags = {}, .valueOptions = {}, .minPositional = 0, .maxPositional = 0});
    const BSCPaths::Folders& folders = BSCPaths::ProgramFolders();
    const bool portable = folders.Mode == BSCPaths::RunMode::Portable;
    context.out << "mode:      " << (portable ? "portable" : "installed") << " (" << folders.Reason << ")\n"
                << "data:      " << folders.DataFolder << "\n"
                << "settings:  " << folders.SettingsFolder << "bsc.ini\n"
                << "export:    " << folders.ExportFolder << "\n"
                << "temporary: " << folders.TemporaryFolder << "\n";
    return ExitSuccess;
}

}  // namespace

Command paths() {
    return {"paths", "paths", "Show the folders in use (data, settings, export, temporary) and why.", run};
}

}  // namespace cli::commands

/*
 * Turns the --out text into the writer's file name, and sends the report line to context.err when
 * that file's descriptor is STDOUT_FILENO.
 */
#include "cli/commands/OutputArgument.h"

#include "config/FileAccess.h"

#include <unistd.h>

namespace cli::commands {

std::string outputFile(const std::string& out) { return out == "-" ? std::string("/dev/stdout") : out; }

std::ostream& reportStream(const std::string& file, CommandContext& context) {
    return config::OwnDescriptorOf(file) == STDOUT_FILENO ? context.err : context.out;
}

}  // namespace cli::commands

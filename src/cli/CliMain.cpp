#include "cli/CliMain.h"

#include "Version.h"
#include "cli/Arguments.h"
#include "cli/CommandRegistry.h"

#include <algorithm>
#include <exception>

namespace cli {

namespace {

// Words of the text in lines of at most `width` columns, every line after
// the first starting with `indent` blanks.
std::string wrapped(const std::string& text, std::size_t indent, std::size_t width = 79) {
    std::string result;
    std::size_t column = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (column > indent && column + 1 + word.size() > width) {
            result += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            result += ' ';
            ++column;
        }
        result += word;
        column += word.size();
    }
    return result;
}

void printHelp(std::ostream& out) {
    out << "Usage: lumarel-cli COMMAND [ARGUMENTS]\n"
           "       lumarel-cli COMMAND --help\n"
           "       lumarel-cli --help | --version\n\n"
           "The Bright Star Catalogue browser of Lumarel without a window.\n\n"
           "Commands:\n";
    std::size_t width = 0;
    for (const Command& command : allCommands()) width = std::max(width, command.name.size());
    for (const Command& command : allCommands())
        out << "  " << command.name << std::string(width + 2 - command.name.size(), ' ')
            << wrapped(command.summary, width + 4) << "\n";
}

void printCommandHelp(const Command& command, std::ostream& out) {
    out << "Usage: lumarel-cli " << command.usage << "\n\n" << wrapped(command.summary, 0) << "\n";
}

const Command* findCommand(const std::string& name) {
    for (const Command& command : allCommands())
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        printHelp(err);
        return ExitUsage;
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp(out);
        return ExitSuccess;
    }
    if (first == "--version") {
        out << "lumarel-cli " << lumarel::kVersion << "\n";
        return ExitSuccess;
    }
    const Command* command = findCommand(first);
    if (!command) {
        err << "lumarel-cli: unknown command \"" << first
            << "\". Run \"lumarel-cli --help\" for the list of commands.\n";
        return ExitUsage;
    }
    const std::vector<std::string> words(arguments.begin() + 1, arguments.end());
    if (std::find(words.begin(), words.end(), "--help") != words.end()) {
        printCommandHelp(*command, out);
        return ExitSuccess;
    }
    CommandContext context{out, err};
    try {
        return command->run(words, context);
    } catch (const UsageError& error) {
        err << "lumarel-cli " << command->name << ": " << error.what() << "\nUsage: lumarel-cli "
            << command->usage << "\n";
        return ExitUsage;
    } catch (const std::exception& error) {
        err << "lumarel-cli " << command->name << ": " << error.what() << "\n";
        return ExitFailure;
    }
}

}  // namespace cli

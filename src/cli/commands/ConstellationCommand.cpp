/*
 * Runs the "constellation" subcommand: it looks up one name, abbreviation or genitive and prints
 * that constellation's index, abbreviation, name and genitive, separated by tabs.
 */
#include "astro/Constellations.h"
#include "cli/Arguments.h"
#include "cli/commands/Commands.h"

#include <stdexcept>

namespace cli::commands {

namespace {

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(words, {.flags = {}, .valueOptions = {}, .minPositional = 1, .maxPositional = 1});
    const std::string& text = arguments.positional.front();
    const int index = astro::ConstellationIndex(text);
    // 0 is the not-found result. Any other index is used directly as the row of the three tables.
    if (index == 0)
        throw std::runtime_error("no constellation is called \"" + text +
                                 "\" (give an abbreviation, a name or a genitive)");
    const auto row = static_cast<std::size_t>(index);
    context.out << index << "\t" << astro::ConstellationAbbr[row] << "\t"
                << astro::ConstellationName[row] << "\t" << astro::ConstellationGenitive[row]
                << "\n";
    return ExitSuccess;
}

}  // namespace

Command constellation() {
    return {"constellation", "constellation NAME_OR_ABBR",
            "Show index, abbreviation, name and genitive of a constellation.", run};
}

}  // namespace cli::commands

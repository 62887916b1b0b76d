/*
 * Turns the night options into a night date, filtering criteria and the finished list.
 * tonightListOfArguments validates the criteria first, then the date, then computes the night for
 * the site. Only after that does it load the catalogue and deep-sky sources from the data folder,
 * so an argument error is reported before any data is read. Each bad value becomes a UsageError
 * that names its option.
 */
#include "cli/commands/TonightArguments.h"

#include "astro/Constellations.h"
#include "astro/IsoTime.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/SiteArguments.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace cli::commands {

observing::TNightDate tonightDateArgument(const Arguments& arguments, const observing::TObservingSite& site) {
    const auto date = arguments.value("--date");
    // Without --date, NightDateAt derives the night from the --now instant, or the present, at the
    // site.
    if (!date) return observing::NightDateAt(site, instantArgument(arguments, "--now"));
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    std::smatch parts;
    // The regex checks the shape only; "2026-13-40" matches it and is caught by the parse below.
    if (!std::regex_match(*date, parts, shape)) throw UsageError("--date must be YYYY-MM-DD, not \"" + *date + "\"");
    // The ISO parser judges the date in its calendar (no 2026-02-30).
    try {
        astro::ParseIsoTime(*date);
    } catch (const std::invalid_argument& error) {
        throw UsageError(std::string("--date: ") + error.what());
    }
    // The groups are all digits of fixed length, so std::stoi cannot fail or overflow here.
    return {std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3])};
}

observing::TTonightCriteria tonightCriteriaArguments(const Arguments& arguments) {
    observing::TTonightCriteria criteria;
    if (const auto value = arguments.value("--min-alt")) {
        criteria.minimumAltitude = parseReal(*value, "--min-alt");
        // The bounds are inclusive, so 90 and -90 are accepted.
        if (criteria.minimumAltitude < -90 || criteria.minimumAltitude > 90)
            throw UsageError("--min-alt must be between -90 and 90 degrees, not " + *value);
    }
    if (const auto value = arguments.value("--min-time")) {
        criteria.minimumMinutes = parseReal(*value, "--min-time");
        // 1440 minutes is one full day; 0 is allowed.
        if (criteria.minimumMinutes < 0 || criteria.minimumMinutes > 1440)
            throw UsageError("--min-time must be between 0 and 1440 minutes, not " + *value);
    }
    if (const auto value = arguments.value("--twilight")) {
        const auto darkness = observing::DarknessOfName(*value);
        if (!darkness) throw UsageError("--twilight must be civil, nautical or astronomical, not \"" + *value + "\"");
        criteria.darkness = *darkness;
    }
    criteria.moonless = arguments.has("--moonless");
    if (const auto value = arguments.value("--mag")) criteria.magnitudeLimit = parseReal(*value, "--mag");
    if (const auto value = arguments.value("--kind")) {
        // Several kinds, separated by commas: "--kind star,planet".
        std::stringstream words(*value);
        std::string word;
        // Each comma-separated word maps to a set of kinds, and the sets are merged, so repeated
        // or overlapping kinds collapse into one entry.
        while (std::getline(words, word, ',')) {
            const auto kinds = observing::TonightKindsOfWord(word);
            if (!kinds)
                throw UsageError("--kind: unknown kind \"" + word + "\"; give " + observing::TonightKindWords());
            criteria.kinds.insert(kinds->begin(), kinds->end());
        }
    }
    if (const auto value = arguments.value("--con")) {
        const int index = astro::ConstellationIndex(*value);
        // Index 0 is treated as no match. A found index is stored as its catalogue abbreviation,
        // so any accepted spelling ends up as the same value.
        if (index == 0) throw UsageError("--con: no constellation is called \"" + *value + "\"");
        criteria.constellation = std::string(astro::ConstellationAbbr[index]);
    }
    return criteria;
}

observing::TTonightList tonightListOfArguments(const Arguments& arguments, const observing::TObservingSite& site) {
    const observing::TTonightCriteria criteria = tonightCriteriaArguments(arguments);
    const observing::TNightDate date = tonightDateArgument(arguments, site);
    observing::TTonightNight night;
    try {
        // A range error from the night computation is reported against --date, even when the date
        // came from --now or the present.
        night = observing::TonightNightOf(site, date, criteria);
    } catch (const std::out_of_range& error) {
        throw UsageError(std::string("--date: ") + error.what());
    }
    // The sources are loaded only after every argument and the night have been accepted.
    const observing::TTonightSources sources = observing::LoadTonightSources(catalogueDataFolder(arguments));
    return observing::ComputeTonightList(sources, night, criteria);
}

}  // namespace cli::commands

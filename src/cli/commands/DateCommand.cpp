/*
 * Runs the "date" subcommand: it parses a Julian date, range-checks it unless --no-range-check is
 * given, and prints it as a UT calendar date via JDToCalendar.
 */
#include "astro/CalendarDate.h"
#include "cli/Arguments.h"
#include "cli/commands/Commands.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace cli::commands {

namespace {

const char* const Usage =
    "date [--no-range-check] JD\n"
    "  Prints YYYY-MM-DD HH:MM:SS UT, rounded to the second. Years are numbered\n"
    "  historically (-1 is 1 BC, there is no year 0); the calendar is Julian up to\n"
    "  1582-10-04 and Gregorian from 1582-10-15. Julian dates outside\n"
    "  625673.5 .. 2816787.5 are refused unless --no-range-check is given.";

std::string formatDate(const astro::TCalendarDate& date) {
    // 64 bytes is enough for six ints in this format even with a negative year.
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d UT", date.Year, date.Month,
                  date.Day, date.Hour, date.Minute, date.Second);
    return text;
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(words, {.flags = {"--no-range-check"},
                                                       .valueOptions = {},
                                                       .minPositional = 1,
                                                       .maxPositional = 1});
    const double jd = parseReal(arguments.positional[0], "JD");
    // parseReal may return an infinite or NaN value, which CheckJDRange and the conversion must
    // not see, even when the range check is turned off.
    if (!std::isfinite(jd)) throw UsageError("JD must be a finite number");
    if (!arguments.has("--no-range-check")) astro::CheckJDRange(jd);
    context.out << formatDate(astro::JDToCalendar(jd, 0)) << "\n";
    return ExitSuccess;
}

}  // namespace

Command date() {
    return {"date", Usage, "Convert a Julian date to a calendar date (UT).", run};
}

}  // namespace cli::commands

/*
 * Runs the "jd" subcommand: it parses a historical-year calendar date and time, checks that the
 * date exists, and prints its Julian date with six decimals. parseDate matches the text with a
 * regex and then checks, in order, year 0, month, day against the month's length, the 1582 gap and
 * the time of day. isLeapYear and daysInMonth choose the Julian or Gregorian leap rule by year.
 */
#include "astro/CalendarDate.h"
#include "astro/NumberText.h"
#include "cli/Arguments.h"
#include "cli/commands/Commands.h"

#include <regex>
#include <string>

namespace cli::commands {

namespace {

const char* const Usage =
    "jd [--no-range-check] DATE\n"
    "  DATE is [-]YYYY-MM-DD[THH:MM[:SS]] in UT (a blank may stand for the T).\n"
    "  Years are numbered historically: -1 is 1 BC and there is no year 0.\n"
    "  The calendar is Julian up to 1582-10-04 and Gregorian from 1582-10-15.\n"
    "  Dates outside -3000-01-01 .. 3000-01-01 are refused unless --no-range-check is given.";

// A group left out, such as missing seconds, counts as 0.
int number(const std::ssub_match& match) { return match.matched ? std::stoi(match.str()) : 0; }

bool isLeapYear(int historicalYear, bool gregorian) {
    // The leap rules count years astronomically: 1 BC (year 0) is a leap year.
    const long long year = historicalYear < 0 ? historicalYear + 1LL : historicalYear;
    // The +4 keeps the remainder non-negative for negative years: astronomical -3 gives -3 % 4 =
    // -3, then 1, so the year is not a leap year.
    const bool fourth = ((year % 4) + 4) % 4 == 0;
    if (!gregorian) return fourth;
    return fourth && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Every year up to 1582 uses the Julian rule. February 1582 has 28 days under either rule, so
    // the switch in October does not change any month's length.
    const bool gregorian = year > 1582;
    if (month == 2 && isLeapYear(year, gregorian)) return 29;
    return Days[month - 1];
}

astro::TCalendarDate parseDate(const std::string& text) {
    // Year, month and day are required; the time is optional with either T or a blank, and seconds
    // only come together with minutes. Up to seven digits of year are accepted.
    static const std::regex Pattern(
        R"((-?\d{1,7})-(\d{1,2})-(\d{1,2})(?:[T ](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?)");
    std::smatch match;
    if (!std::regex_match(text, match, Pattern))
        throw UsageError("\"" + text + "\" is not a date of the form [-]YYYY-MM-DD[THH:MM[:SS]]");
    astro::TCalendarDate date;
    date.Year = number(match[1]);
    date.Month = number(match[2]);
    date.Day = number(match[3]);
    date.Hour = number(match[4]);
    date.Minute = number(match[5]);
    date.Second = number(match[6]);
    // Year 0 is refused before the month and day checks, which would otherwise treat it as
    // astronomical 1 BC.
    if (date.Year == 0) throw UsageError("there is no year 0 (1 BC is -1)");
    if (date.Month < 1 || date.Month > 12)
        throw UsageError("month " + std::to_string(date.Month) + " does not exist");
    if (date.Day < 1 || date.Day > daysInMonth(date.Year, date.Month))
        throw UsageError(text + " does not exist: that month has " +
                         std::to_string(daysInMonth(date.Year, date.Month)) + " days");
    // Days 5 to 14 of October 1582 pass the month-length check but fall in the calendar gap.
    if (date.Year == 1582 && date.Month == 10 && date.Day > 4 && date.Day < 15)
        throw UsageError(text + " does not exist: the Gregorian calendar follows 1582-10-04 "
                                "with 1582-10-15");
    // The regex allows only digits here, so only upper bounds need checking; "24:00" is refused.
    if (date.Hour > 23 || date.Minute > 59 || date.Second > 59)
        throw UsageError("\"" + text + "\" is no time of day (00:00:00 .. 23:59:59)");
    return date;
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(words, {.flags = {"--no-range-check"},
                                                       .valueOptions = {},
                                                       .minPositional = 1,
                                                       .maxPositional = 2});
    // "2000-01-01 12:00" may come as one word or as two.
    std::string text = arguments.positional[0];
    // A second word is joined with a blank, which the regex accepts in place of the T.
    if (arguments.positional.size() == 2) text += " " + arguments.positional[1];
    astro::TCalendarDate date = parseDate(text);
    if (!arguments.has("--no-range-check")) astro::CheckDateRange(date);
    // A point whatever the locale, so "date" and other programs can read it back.
    context.out << astro::FormatFixed(astro::CalendarToJD(date), 6, '.') << "\n";
    return ExitSuccess;
}

}  // namespace

Command jd() {
    return {"jd", Usage, "Convert a calendar date (UT) to a Julian date.", run};
}

}  // namespace cli::commands

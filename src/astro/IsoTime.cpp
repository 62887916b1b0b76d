#include "astro/IsoTime.h"

#include "astro/CalendarDate.h"
#include "astro/TimeScales.h"

#include <cstdio>
#include <regex>
#include <stdexcept>

namespace astro {

std::string FormatIsoUtc(Extended jdUT) {
    const TCalendarDate date = JDToCalendar(jdUT, 0);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.Year, date.Month, date.Day, date.Hour,
                  date.Minute, date.Second);
    return text;
}

Extended ParseIsoTime(const std::string& text) {
    static const std::regex iso(
        R"((\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(\.\d+)?)?)?(Z|[+-]\d{2}:?\d{2})?)");
    std::smatch match;
    const auto wrong = [&] { return std::invalid_argument("\"" + text + "\" is not an ISO 8601 date and time"); };
    if (!std::regex_match(text, match, iso)) throw wrong();
    const auto number = [&](int group) { return match[group].matched ? std::stoi(match[group].str()) : 0; };
    TCalendarDate date;
    date.Year = number(1);
    date.Month = number(2);
    date.Day = number(3);
    date.Hour = number(4);
    date.Minute = number(5);
    date.Second = number(6);
    if (date.Month < 1 || date.Month > 12 || date.Day < 1 || date.Day > 31 || date.Hour > 23 || date.Minute > 59 ||
        date.Second > 59 || date.Year < 1)
        throw wrong();
    Extended jd = 0;
    try {
        jd = CalendarToJD(date);
        // A day beyond the month's end would roll into the next: refuse it.
        const TCalendarDate back = JDToCalendar(jd, 0);
        if (back.Day != date.Day || back.Month != date.Month) throw wrong();
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::exception&) {
        throw wrong();
    }
    if (match[7].matched) jd += std::stold(match[7].str()) / SecondsPerDay;
    if (match[8].matched && match[8].str() != "Z") {
        const std::string zone = match[8].str();
        const int sign = zone[0] == '-' ? -1 : 1;
        const std::string digits = zone.substr(1);
        const int hours = std::stoi(digits.substr(0, 2));
        const int minutes = std::stoi(digits.substr(digits.size() - 2));
        if (hours > 23 || minutes > 59) throw wrong();
        jd -= sign * (hours * 60 + minutes) * 60 / SecondsPerDay;
    }
    return jd;
}

}  // namespace astro

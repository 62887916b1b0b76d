#include "astro/GregorianDays.h"

namespace astro {

TDayAndRest SplitIntoDays(std::int64_t units, std::int64_t unitsPerDay) {
    TDayAndRest split{units / unitsPerDay, units % unitsPerDay};
    if (split.rest < 0) {
        split.rest += unitsPerDay;
        --split.days;
    }
    return split;
}

// Both count in 400-year eras of 146,097 days starting on 1 March, so that
// the leap day is the last day of a year.

std::int64_t DaysFromGregorian(std::int64_t year, std::int32_t month, std::int32_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

TGregorianDate GregorianFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<std::int32_t>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const auto month = static_cast<std::int32_t>(shifted < 10 ? shifted + 3 : shifted - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace astro

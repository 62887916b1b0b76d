#include "config/OleDate.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace config {

namespace {

using namespace std::chrono;

constexpr sys_days OleEpoch = sys_days{year{1899} / December / 30};
// 0100-01-01 and 9999-12-31 23:59:59 as OLE dates.
constexpr double FirstOleDate = -657434.0;
constexpr double LastOleDate = 2958465.99999;

}  // namespace

double LocalOleNow() {
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double subsecond = duration<double>(now - system_clock::from_time_t(seconds)).count();
    const sys_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    const double dayNumber = static_cast<double>((day - OleEpoch).count());
    const double timeOfDay =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + subsecond;
    return dayNumber + timeOfDay / 86400.0;
}

std::string FormatOleDate(double date) {
    char text[40];
    if (!std::isfinite(date) || date < FirstOleDate || date > LastOleDate) {
        std::snprintf(text, sizeof text, "%.17g", date);
        return text;
    }
    // Before the epoch the whole part counts days backwards while the
    // fraction still runs forwards through the day.
    double whole = std::trunc(date);
    long long secondsOfDay = std::llround(std::fabs(date - whole) * 86400.0);
    if (secondsOfDay >= 86400) {
        secondsOfDay -= 86400;
        whole += date < 0 ? -1 : 1;
    }
    const year_month_day ymd{OleEpoch + days{static_cast<long long>(whole)}};
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), secondsOfDay / 3600, secondsOfDay / 60 % 60,
                  secondsOfDay % 60);
    return text;
}

}  // namespace config

#include "astro/IsoTime.h"

#include "astro/GregorianDays.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace astro {

namespace {

// 1970-01-01 0h UT.
constexpr Extended UnixEpochJD = 2440587.5L;
constexpr std::int64_t SecondsOfDay = 86400;

bool leapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(std::int64_t year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// A left-to-right reader of the text: no backtracking, so no input makes it
// recurse or take long, whatever its length.
class TReader {
public:
    explicit TReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[position_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++position_;
        return true;
    }
    bool takeEither(char a, char b) { return take(a) || take(b); }
    bool digitNext() const { return peek() >= '0' && peek() <= '9'; }

    // Exactly `count` digits, or nothing taken.
    std::optional<int> digits(int count) {
        if (text_.size() - position_ < static_cast<std::size_t>(count)) return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text_[position_ + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        position_ += static_cast<std::size_t>(count);
        return value;
    }

    // The digits after a decimal mark as a fraction; any number of them,
    // those past the nanosecond only checked.
    std::optional<Extended> fraction() {
        if (!digitNext()) return std::nullopt;
        Extended value = 0;
        Extended unit = 1;
        for (int kept = 0; digitNext(); ++position_, ++kept) {
            if (kept >= 9) continue;
            unit /= 10;
            value += unit * (text_[position_] - '0');
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

struct TIsoParts {
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    Extended fraction = 0;
    int offsetMinutes = 0;  // east of Greenwich
};

// The time zone designator: "Z", "+02", "+0200" or "+02:00" (or with '-').
bool readZone(TReader& reader, TIsoParts& parts) {
    if (reader.takeEither('Z', 'z')) return true;
    const bool minus = reader.peek() == '-';
    if (!reader.takeEither('+', '-')) return true;  // no zone: UTC
    const auto hours = reader.digits(2);
    if (!hours || *hours > 23) return false;
    int minutes = 0;
    if (!reader.atEnd()) {
        reader.take(':');
        const auto digits = reader.digits(2);
        if (!digits || *digits > 59) return false;
        minutes = *digits;
    }
    parts.offsetMinutes = (minus ? -1 : 1) * (*hours * 60 + minutes);
    return true;
}

bool readTime(TReader& reader, TIsoParts& parts) {
    const auto hour = reader.digits(2);
    if (!hour || !reader.take(':')) return false;
    const auto minute = reader.digits(2);
    if (!minute || *hour > 23 || *minute > 59) return false;
    parts.hour = *hour;
    parts.minute = *minute;
    if (reader.take(':')) {
        const auto second = reader.digits(2);
        if (!second || *second > 59) return false;
        parts.second = *second;
        if (reader.takeEither('.', ',')) {
            const auto fraction = reader.fraction();
            if (!fraction) return false;
            parts.fraction = *fraction;
        }
    }
    return true;
}

std::optional<TIsoParts> readIso(std::string_view text) {
    TReader reader(text);
    TIsoParts parts;
    const bool negative = reader.take('-');
    if (!negative) reader.take('+');
    const auto year = reader.digits(4);
    if (!year || !reader.take('-')) return std::nullopt;
    const auto month = reader.digits(2);
    if (!month || !reader.take('-')) return std::nullopt;
    const auto day = reader.digits(2);
    if (!day) return std::nullopt;
    parts.year = negative ? -*year : *year;
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(parts.year, *month)) return std::nullopt;
    parts.month = *month;
    parts.day = *day;
    if (reader.atEnd()) return parts;
    // A zone right after the date stands for its midnight there.
    if (const char next = reader.peek(); next == 'Z' || next == 'z' || next == '+' || next == '-')
        return readZone(reader, parts) && reader.atEnd() ? std::optional(parts) : std::nullopt;
    if (!reader.takeEither('T', 't') && !reader.take(' ')) return std::nullopt;
    if (!readTime(reader, parts) || !readZone(reader, parts) || !reader.atEnd()) return std::nullopt;
    return parts;
}

// The date and time of day of a count of seconds from 1970-01-01 0h:
// "2026-12-13T18:04:05", followed by the suffix.
std::string isoText(Extended seconds, const char* suffix) {
    // A billion days either way is past any calendar the program uses.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e9L * SecondsOfDay)
        throw std::out_of_range("the Julian date lies too far from any calendar date");
    const auto [days, ofDay] = SplitIntoDays(static_cast<std::int64_t>(seconds), SecondsOfDay);
    const TGregorianDate date = GregorianFromDays(days);
    char text[80];
    std::snprintf(text, sizeof text, "%s%04lld-%02d-%02dT%02d:%02d:%02d%s", date.year < 0 ? "-" : "",
                  static_cast<long long>(date.year < 0 ? -date.year : date.year), date.month, date.day,
                  static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60),
                  suffix);
    return text;
}

}  // namespace

std::string FormatIsoUtc(Extended jdUT) { return isoText(std::round((jdUT - UnixEpochJD) * SecondsOfDay), "Z"); }

std::string FormatIsoWithOffset(Extended jdUT, int offsetSeconds) {
    const int minutes = static_cast<int>(std::lround(offsetSeconds / 60.0));
    const int size = minutes < 0 ? -minutes : minutes;
    char offset[16];
    std::snprintf(offset, sizeof offset, "%c%02d:%02d", minutes < 0 ? '-' : '+', size / 60, size % 60);
    return isoText(std::round((jdUT - UnixEpochJD) * SecondsOfDay) + static_cast<Extended>(minutes) * 60, offset);
}

Extended ParseIsoTime(const std::string& text) {
    const std::optional<TIsoParts> parts = readIso(text);
    if (!parts)
        throw std::invalid_argument("\"" + text + "\" is not an ISO 8601 date and time of the form " +
                                    IsoTimeForm);
    const std::int64_t days = DaysFromGregorian(parts->year, parts->month, parts->day);
    const std::int64_t seconds =
        (static_cast<std::int64_t>(parts->hour) * 60 + parts->minute - parts->offsetMinutes) * 60 + parts->second;
    return UnixEpochJD + static_cast<Extended>(days) +
           (static_cast<Extended>(seconds) + parts->fraction) / SecondsOfDay;
}

}  // namespace astro

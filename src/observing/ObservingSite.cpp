/*
 * Reads a latitude, a longitude and a height, typed by people or written by programs. A text whose
 * value is not finite or lies out of range is refused with an ESiteInput carrying the dialog's
 * message. Latitude and longitude share one parser, set up by a TAxis that gives the limit, the
 * hemisphere letters and the forms the message lists; the single-character overloads feed the
 * string_view ones. The site is also turned into the astronomy library's radians and into a
 * caption.
 */
#include "observing/ObservingSite.h"

#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"

#include <cmath>

namespace observing {

namespace {

// A latitude or a longitude: its range, its hemispheres' letters and the
// forms the message that refuses a text names.
struct TAxis {
    const char* name;
    double limit;
    char positive;
    char negative;
    const char* forms;
};

// The escaped bytes end a literal, so the digits that follow are not read as more hex digits of
// the escape.
constexpr TAxis LatitudeAxis{"latitude", 90, 'N', 'S',
                             "Degrees from -90 to 90, north positive: 48.2, 48 12, 52 31 12.5, 48\xC2\xB0"
                             "12'30\", or with N or S instead of the sign: 48\xC2\xB0"
                             "12'N, 33.87 S."};
constexpr TAxis LongitudeAxis{"longitude", 180, 'E', 'W',
                              "Degrees from -180 to 180, east positive: 16.37, 16 22, 16 22 30.5, 16\xC2\xB0"
                              "22'30\", or with E or W instead of the sign: 16\xC2\xB0"
                              "22'E, 118.25 W."};

// Degrees as people write them, kept whole: a latitude of 100° must be
// refused, not wrapped round.
double parseDegrees(const std::string& text, std::string_view decimalMarks, const TAxis& axis) {
    // The message is built before parsing, so the same text is thrown whether the library rejects
    // the text or the value lies out of range. With a comma among the marks, as in
    // TypedDecimalMarks, it adds that a comma may stand for the point.
    std::string message = std::string("Invalid input in ") + axis.name + ". " + axis.forms;
    if (decimalMarks.find(',') != std::string_view::npos) message += " A comma may stand for the point.";
    double degrees = 0;
    try {
        // Any exception from the library becomes an ESiteInput carrying the message.
        degrees = static_cast<double>(astro::ParseGeographic(text, decimalMarks, axis.positive, axis.negative));
    } catch (const std::exception&) {
        throw ESiteInput(message);
    }
    // NaN fails isfinite and is refused. The limit itself is allowed: 90 passes, 90.0001 does not.
    if (!std::isfinite(degrees) || std::fabs(degrees) > axis.limit) throw ESiteInput(message);
    return degrees;
}

std::string angleText(double degrees, char positive, char negative) {
    // Only the magnitude is formatted, then the hemisphere letter is appended: -33.87 gives a
    // positive DMS text followed by S, and zero takes the positive letter.
    const std::string text =
        astro::FormatDMS(astro::RadToDMS(astro::DegToRad(std::fabs(degrees))), astro::PrecisionSeconds);
    return text + " " + (degrees < 0 ? negative : positive);
}

}  // namespace

double ParseLatitude(const std::string& text, std::string_view decimalMarks) {
    return parseDegrees(text, decimalMarks, LatitudeAxis);
}

double ParseLongitude(const std::string& text, std::string_view decimalMarks) {
    return parseDegrees(text, decimalMarks, LongitudeAxis);
}

double ParseLatitude(const std::string& text, char decimalSeparator) {
    // A one-character view over the parameter, used only within this call.
    return ParseLatitude(text, std::string_view(&decimalSeparator, 1));
}

double ParseLongitude(const std::string& text, char decimalSeparator) {
    return ParseLongitude(text, std::string_view(&decimalSeparator, 1));
}

double ParseHeight(const std::string& text, char decimalSeparator) {
    double value = 0;
    try {
        value = static_cast<double>(astro::StrToFloat(text, decimalSeparator));
    } catch (const std::exception&) {
        throw ESiteInput("Invalid input in height.");
    }
    // Both ends of the range are allowed: -500 and 9000 pass.
    if (!std::isfinite(value) || value < LowestHeight || value > HighestHeight)
        throw ESiteInput("Invalid input in height.");
    return value;
}

astro::TObserverSite ObserverSiteOf(const TObservingSite& site) {
    // Only the angles become radians; the height stays in metres.
    return {astro::DegToRad(site.latitude), astro::DegToRad(site.longitude), site.height};
}

std::string SiteDescription(const TObservingSite& site) {
    // Whole metres with a point, whatever the locale.
    return angleText(site.latitude, 'N', 'S') + ", " + angleText(site.longitude, 'E', 'W') + ", " +
           astro::FormatFixed(site.height, 0, '.') + " m";
}

}  // namespace observing

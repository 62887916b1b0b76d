#include "observing/ObservingSite.h"

#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"

#include <cmath>

namespace observing {

namespace {

// The forms a latitude or longitude may take, for the message that refuses
// one: each with its axis's range and letters.
std::string acceptedForms(const char* what, std::string_view decimalMarks) {
    const bool latitude = std::string_view(what) == "latitude";
    std::string text = latitude ? "Degrees from -90 to 90, north positive: 48.2, 48 12, 52 31 12.5, 48\xC2\xB0"
                                  "12'30\", or with N or S instead of the sign: 48\xC2\xB0"
                                  "12'N, 33.87 S."
                                : "Degrees from -180 to 180, east positive: 16.37, 16 22, 16 22 30.5, 16\xC2\xB0"
                                  "22'30\", or with E or W instead of the sign: 16\xC2\xB0"
                                  "22'E, 118.25 W.";
    if (decimalMarks.find(',') != std::string_view::npos) text += " A comma may stand for the point.";
    return text;
}

// Degrees as people write them, kept whole: a latitude of 100° must be
// refused, not wrapped round.
double parseDegrees(const std::string& text, std::string_view decimalMarks, double limit, const char* what) {
    const std::string message = std::string("Invalid input in ") + what + ". " + acceptedForms(what, decimalMarks);
    const bool latitude = limit == 90;
    double degrees = 0;
    try {
        degrees = static_cast<double>(
            astro::ParseGeographic(text, decimalMarks, latitude ? 'N' : 'E', latitude ? 'S' : 'W'));
    } catch (const std::exception&) {
        throw ESiteInput(message);
    }
    if (!std::isfinite(degrees) || std::fabs(degrees) > limit) throw ESiteInput(message);
    return degrees;
}

std::string angleText(double degrees, char positive, char negative) {
    const std::string text =
        astro::FormatDMS(astro::RadToDMS(astro::DegToRad(std::fabs(degrees))), astro::PrecisionSeconds);
    return text + " " + (degrees < 0 ? negative : positive);
}

}  // namespace

double ParseLatitude(const std::string& text, std::string_view decimalMarks) {
    return parseDegrees(text, decimalMarks, 90, "latitude");
}

double ParseLongitude(const std::string& text, std::string_view decimalMarks) {
    return parseDegrees(text, decimalMarks, 180, "longitude");
}

double ParseLatitude(const std::string& text, char decimalSeparator) {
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
    if (!std::isfinite(value) || value < LowestHeight || value > HighestHeight)
        throw ESiteInput("Invalid input in height.");
    return value;
}

astro::TObserverSite ObserverSiteOf(const TObservingSite& site) {
    return {astro::DegToRad(site.latitude), astro::DegToRad(site.longitude), site.height};
}

std::string SiteDescription(const TObservingSite& site) {
    return angleText(site.latitude, 'N', 'S') + ", " + angleText(site.longitude, 'E', 'W') + ", " +
           astro::FormatFixed(site.height, 0, '.') + " m";
}

}  // namespace observing

#include "observing/ObservingSite.h"

#include "astro/NumberText.h"
#include "astro/Sexagesimal.h"

#include <cmath>

namespace observing {

namespace {

// Degrees of a position string, kept whole: a latitude of 100° must be
// refused, not wrapped round.
double parseDegrees(const std::string& text, char decimalSeparator, double limit, const char* what) {
    const std::string message = std::string("Invalid input in ") + what + ".";
    astro::TSexagesimal record;
    try {
        record = astro::ParseDMS(text, decimalSeparator);
    } catch (const std::exception&) {
        throw ESiteInput(message);
    }
    const double degrees = record.Sign * (record.Whole + record.Minutes / 60.0 + static_cast<double>(record.Seconds) / 3600);
    if (!std::isfinite(degrees) || std::fabs(degrees) > limit) throw ESiteInput(message);
    return degrees;
}

std::string angleText(double degrees, char positive, char negative) {
    const std::string text =
        astro::FormatDMS(astro::RadToDMS(astro::DegToRad(std::fabs(degrees))), astro::PrecisionSeconds);
    return text + " " + (degrees < 0 ? negative : positive);
}

}  // namespace

double ParseLatitude(const std::string& text, char decimalSeparator) {
    return parseDegrees(text, decimalSeparator, 90, "latitude");
}

double ParseLongitude(const std::string& text, char decimalSeparator) {
    return parseDegrees(text, decimalSeparator, 180, "longitude");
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

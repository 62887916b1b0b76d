#include "cli/commands/SiteArguments.h"

#include "astro/CalendarDate.h"
#include "astro/Clock.h"
#include "astro/IsoTime.h"
#include "astro/NumberText.h"
#include "observing/ObservingSite.h"

namespace cli::commands {

namespace {

std::string required(const Arguments& arguments, const std::string& option) {
    const auto value = arguments.value(option);
    if (!value) throw UsageError(option + " is required");
    return *value;
}

}  // namespace

astro::TObserverSite siteArguments(const Arguments& arguments) {
    observing::TObservingSite site;
    try {
        // A point whatever the locale: a script writes its numbers one way.
        site.latitude = observing::ParseLatitude(required(arguments, "--lat"), '.');
        site.longitude = observing::ParseLongitude(required(arguments, "--lon"), '.');
        if (const auto height = arguments.value("--height")) site.height = observing::ParseHeight(*height, '.');
    } catch (const observing::ESiteInput& error) {
        throw UsageError(error.what());
    }
    return observing::ObserverSiteOf(site);
}

astro::Extended instantArgument(const Arguments& arguments, const std::string& option) {
    const auto text = arguments.value(option);
    if (!text) return astro::CalendarToJD(astro::CurrentUTDate());
    astro::Extended jd = 0;
    try {
        jd = astro::ParseIsoTime(*text);
        astro::CheckJDRange(jd);
    } catch (const std::exception& error) {
        throw UsageError(option + ": " + error.what());
    }
    return jd;
}

std::string isoOrDash(const std::optional<astro::Extended>& jd) { return jd ? astro::FormatIsoUtc(*jd) : "-"; }

std::string degreesText(astro::Extended radians) { return astro::FormatFixed(astro::RadToDeg(radians), 6, '.'); }

}  // namespace cli::commands

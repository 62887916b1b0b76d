/*
 * Builds the inputs that the observing commands share: the site, the clock that times are printed
 * on, and instants. The site comes from --lat and --lon when either is given; otherwise from the
 * window's settings file, opened read-only; otherwise it is an error asking for --lat. --height
 * overrides the height of either source. The output zone is taken from --tz, then the saved site,
 * then the system. Site, parse and range errors all become UsageError, so callers report them the
 * same way.
 */
#include "cli/commands/SiteArguments.h"

#include "app/BSCPaths.h"
#include "astro/CalendarDate.h"
#include "astro/Clock.h"
#include "astro/IsoTime.h"
#include "astro/NumberText.h"
#include "config/FreeBase.h"
#include "observing/ObservingSite.h"
#include "observing/SiteSettings.h"
#include "observing/SiteTime.h"

#include <filesystem>

namespace cli::commands {

namespace {

std::string required(const Arguments& arguments, const std::string& option) {
    const auto value = arguments.value(option);
    if (!value) throw UsageError(option + " is required");
    return *value;
}

// The site the window keeps in this user's settings, if one is saved there;
// the file is only read.
std::optional<observing::TObservingSite> savedSite() {
    // The settings folder is joined to the file name with no separator added, as the paths command
    // also does.
    const std::string file = BSCPaths::ProgramFolders().SettingsFolder + "bsc.ini";
    std::error_code error;
    // Passing an error_code keeps is_regular_file from throwing. A missing path, a path that is
    // not a regular file, or a failed test all mean there is no saved site.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    config::TFreeBase store;
    store.SetFileName(file);
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    if (!store.Open()) return std::nullopt;
    const observing::TStoredSite stored = observing::LoadObservingSite(store);
    store.Close();
    return stored.site;
}

}  // namespace

std::optional<observing::TObservingSite> savedObservingSite() { return savedSite(); }

astro::TObserverSite siteArguments(const Arguments& arguments) {
    observing::TObservingSite site;
    try {
        // Either coordinate turns the saved site off completely, so --lat alone fails with "--lon
        // is required" instead of being combined with the saved longitude.
        const bool given = arguments.value("--lat") || arguments.value("--lon");
        const auto saved = given ? std::nullopt : savedSite();
        if (saved) {
            site = *saved;
        } else {
            // A point whatever the locale: a script writes its numbers one way.
            site.latitude = observing::ParseLatitude(required(arguments, "--lat"), '.');
            site.longitude = observing::ParseLongitude(required(arguments, "--lon"), '.');
        }
        // Applied after either source, so --height replaces a saved site's height as well.
        if (const auto height = arguments.value("--height")) site.height = observing::ParseHeight(*height, '.');
    } catch (const observing::ESiteInput& error) {
        throw UsageError(error.what());
    }
    return observing::ObserverSiteOf(site);
}

TTimeOutput timeOutputArguments(const Arguments& arguments) {
    TTimeOutput output;
    const auto zone = arguments.value("--tz");
    // --tz on its own implies local output; without either option, times stay in UTC and no zone
    // is looked up.
    output.local = arguments.has("--local") || zone.has_value();
    if (!output.local) return output;
    if (zone) {
        // An empty --tz is rejected before the time-zone database is asked.
        if (zone->empty() || !observing::IsKnownTimeZone(*zone))
            throw UsageError("--tz: unknown time zone \"" + *zone +
                             "\"; give an IANA name such as Europe/Vienna or America/New_York (the names are those "
                             "under " + observing::ZoneInfoFolder() + ")");
        output.zone = *zone;
    } else if (const auto saved = savedSite()) {
        output.zone = saved->timeZone;
    }
    // A saved site whose zone is empty also falls back to the computer's zone.
    if (output.zone.empty()) output.zone = observing::SystemTimeZoneName();
    return output;
}

astro::Extended instantArgument(const Arguments& arguments, const std::string& option) {
    const auto text = arguments.value(option);
    // The default is the current UT calendar date, converted without the range check applied to
    // typed instants.
    if (!text) return astro::CalendarToJD(astro::CurrentUTDate());
    astro::Extended jd = 0;
    try {
        jd = astro::ParseIsoTime(*text);
        astro::CheckJDRange(jd);
    } catch (const std::exception& error) {
        // Parse failures and out-of-range dates both surface here, prefixed with the option name.
        throw UsageError(option + ": " + error.what());
    }
    return jd;
}

std::string isoOrDash(const std::optional<astro::Extended>& jd) { return jd ? astro::FormatIsoUtc(*jd) : "-"; }

std::string isoOrDash(const std::optional<astro::Extended>& jd, const TTimeOutput& output) {
    if (!jd) return "-";
    // Local output formats on output.zone, which timeOutputArguments fills whenever local is set.
    return output.local ? observing::SiteIsoTime(*jd, output.zone) : astro::FormatIsoUtc(*jd);
}

std::string degreesText(astro::Extended radians) { return astro::FormatFixed(astro::RadToDeg(radians), 6, '.'); }

}  // namespace cli::commands

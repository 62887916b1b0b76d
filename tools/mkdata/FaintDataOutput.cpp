/*
 * Builds faint.dat from two sources: the star list, and the Bright Star Catalogue rows turned into
 * places in degrees. It drops every listed star that matches a catalogue star and writes the rest
 * as chart records. Matching sorts a copy of the catalogue by declination once. For each listed
 * star it then scans only the declination band within SameBrightnessDistance, so each star is
 * compared with a handful of catalogue stars. buildFaintData calls the reader, the filter, the
 * slot check and the writer in that order, and reports what was kept and what was dropped.
 */
#include "mkdata/FaintDataOutput.h"

#include "astro/AngleMath.h"
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/SlotTables.h"
#include "chart/engine/TypedValueWriter.h"
#include "mkdata/BscCatalog.h"
#include "mkdata/SourceError.h"
#include "mkdata/WrittenFile.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

// Proper motions in the list are milliarcseconds per year; dividing by this gives degrees per
// year: 100 mas/yr becomes about 2.78e-5 degrees per year.
constexpr double MilliarcsecondsPerDegree = 3.6e6;
constexpr const char* FreeText =
    "Hipparcos and Tycho stars (faint/stars.dat) that are not in the Bright Star Catalogue; "
    "ID = line of the star in that file; proper motions in degrees per year, the one in RA projected";

// Rows without a position or without a V magnitude are left out, so they can never count as a
// match for a listed star; FRA and FDEC are converted from radians to degrees to match the list.
std::vector<CataloguePlace> cataloguePlaces(const std::filesystem::path& catalog) {
    std::vector<CataloguePlace> places;
    for (const BscRow& row : readBscCatalog(catalog)) {
        if (!hasPosition(row) || isNull(row[bsc::Vmag])) continue;
        places.push_back({static_cast<double>(astro::RadToDeg(std::get<double>(row[bsc::FRA]))),
                          static_cast<double>(astro::RadToDeg(std::get<double>(row[bsc::FDEC]))),
                          std::get<double>(row[bsc::Vmag])});
    }
    return places;
}

double separation(double ra1, double dec1, double ra2, double dec2) {
    return static_cast<double>(astro::RadToDeg(astro::AngularSeparation(
        astro::DegToRad(ra1), astro::DegToRad(dec1), astro::DegToRad(ra2), astro::DegToRad(dec2))));
}

// Magnitude of the light of several stars together.
double combinedMagnitude(const std::vector<double>& magnitudes) {
    // Sums the fluxes 10^(-0.4 m) and converts back: two stars of magnitude 6.7 give 2 × 0.00209 =
    // 0.00418, which is magnitude 5.95.
    double flux = 0;
    for (const double magnitude : magnitudes) flux += std::pow(10.0, -0.4 * magnitude);
    return -2.5 * std::log10(flux);
}

// The catalogue sorted by declination, searched in the band of the
// matching distance around each star.
class CatalogueIndex {
public:
    explicit CatalogueIndex(std::vector<CataloguePlace> places) : places_(std::move(places)) {
        std::sort(places_.begin(), places_.end(), [](const auto& a, const auto& b) { return a.dec < b.dec; });
    }

    // Returns true as soon as a catalogue star lies within SamePlaceDistance; otherwise it
    // collects the magnitudes of all within SameBrightnessDistance and tests each, then their
    // combined light. Example: a listed star of magnitude 6.0 with catalogue stars of 6.7 and 6.7
    // at 12″: neither alone is within 0.2, but together they make 5.95, so the star counts as a
    // catalogue star.
    bool has(const FaintSourceStar& star) const {
        std::vector<double> near;
        // Only declination bounds the band; right ascension is not bounded, so every star in the
        // band is tested with the true angular separation below.
        auto it = std::lower_bound(places_.begin(), places_.end(), star.dec - SameBrightnessDistance,
                                   [](const CataloguePlace& place, double dec) { return place.dec < dec; });
        for (; it != places_.end() && it->dec <= star.dec + SameBrightnessDistance; ++it) {
            const double distance = separation(it->ra, it->dec, star.ra, star.dec);
            if (distance > SameBrightnessDistance) continue;
            if (distance <= SamePlaceDistance) return true;
            near.push_back(it->magnitude);
        }
        const auto sameBrightness = [&star](double magnitude) {
            return std::fabs(magnitude - star.magnitude) <= SameBrightnessMagnitudes;
        };
        if (std::any_of(near.begin(), near.end(), sameBrightness)) return true;
        // The combined light is tried only with two or more neighbours; with one it would equal
        // that star's own magnitude, which the line above has already tested.
        return near.size() > 1 && sameBrightness(combinedMagnitude(near));
    }

private:
    std::vector<CataloguePlace> places_;
};

}  // namespace

FaintSources FaintSources::in(const std::filesystem::path& catalogues) {
    return {catalogues / "faint" / "stars.dat", catalogues / "bsc5" / "catalog"};
}

std::vector<chart::TFaintStar> faintStarsBeyondCatalogue(const std::vector<FaintSourceStar>& stars,
                                                         const std::vector<CataloguePlace>& catalogue) {
    // Built once for the whole list; the constructor sorts its own copy, so the caller's catalogue
    // order is untouched.
    const CatalogueIndex index(catalogue);
    std::vector<chart::TFaintStar> faint;
    for (const FaintSourceStar& star : stars) {
        if (index.has(star)) continue;
        // The record takes the star's file line as its ID, then declination before right
        // ascension.
        chart::TFaintStar& record = faint.emplace_back(star.line, star.dec, star.ra);
        record.SetMagnitude(star.magnitude);
        record.SetPMDec(star.pmDec / MilliarcsecondsPerDegree);
        record.SetPMRA(star.pmRA / MilliarcsecondsPerDegree);
    }
    return faint;
}

FaintSummary buildFaintData(const FaintSources& sources, const std::filesystem::path& target) {
    const std::vector<FaintSourceStar> stars = readFaintSource(sources.stars);
    const std::vector<chart::TFaintStar> faint = faintStarsBeyondCatalogue(stars, cataloguePlaces(sources.catalog));
    // Checked before anything is written, so a list that outgrows the chart's slots throws and
    // this call writes nothing.
    if (faint.size() > static_cast<std::size_t>(chart::FaintSlotCount))
        throw SourceError(sources.stars.string(), std::to_string(faint.size()) +
                                                      " stars beyond the catalogue are more than the chart's " +
                                                      std::to_string(chart::FaintSlotCount) + " slots");
    chart::TTypedValueWriter writer;
    chart::WriteFaintStars(writer, FreeText, faint);
    writeReplacing(target, writer.Bytes());
    // Catalogue stars are the difference between the stars read and the stars kept.
    return {static_cast<int>(stars.size()), static_cast<int>(stars.size() - faint.size()),
            static_cast<int>(faint.size())};
}

void printFaintSummary(std::ostream& out, const FaintSummary& summary) {
    out << "faint.dat: " << summary.written << " faint stars (" << summary.sourceStars << " in the source, "
        << summary.catalogueStars << " of them catalogue stars)\n";
}

}  // namespace mkdata

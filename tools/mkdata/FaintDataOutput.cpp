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

constexpr double MilliarcsecondsPerDegree = 3.6e6;
constexpr const char* FreeText =
    "Hipparcos and Tycho stars (faint/stars.dat) that are not in the Bright Star Catalogue; "
    "ID = line of the star in that file; proper motions in degrees per year, the one in RA projected";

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

// The catalogue sorted by declination, searched in the band of the
// matching distance around each star.
class CatalogueIndex {
public:
    explicit CatalogueIndex(std::vector<CataloguePlace> places) : places_(std::move(places)) {
        std::sort(places_.begin(), places_.end(), [](const auto& a, const auto& b) { return a.dec < b.dec; });
    }

    bool has(const FaintSourceStar& star) const {
        auto it = std::lower_bound(places_.begin(), places_.end(), star.dec - SameStarDistance,
                                   [](const CataloguePlace& place, double dec) { return place.dec < dec; });
        for (; it != places_.end() && it->dec <= star.dec + SameStarDistance; ++it)
            if (std::fabs(it->magnitude - star.magnitude) <= SameStarMagnitudes &&
                separation(it->ra, it->dec, star.ra, star.dec) <= SameStarDistance)
                return true;
        return false;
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
    const CatalogueIndex index(catalogue);
    std::vector<chart::TFaintStar> faint;
    for (const FaintSourceStar& star : stars) {
        if (index.has(star)) continue;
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
    if (faint.size() > static_cast<std::size_t>(chart::FaintSlotCount))
        throw SourceError(sources.stars.string(), std::to_string(faint.size()) +
                                                      " stars beyond the catalogue are more than the chart's " +
                                                      std::to_string(chart::FaintSlotCount) + " slots");
    chart::TTypedValueWriter writer;
    chart::WriteFaintStars(writer, FreeText, faint);
    writeReplacing(target, writer.Bytes());
    return {static_cast<int>(stars.size()), static_cast<int>(stars.size() - faint.size()),
            static_cast<int>(faint.size())};
}

void printFaintSummary(std::ostream& out, const FaintSummary& summary) {
    out << "faint.dat: " << summary.written << " faint stars (" << summary.sourceStars << " in the source, "
        << summary.catalogueStars << " of them catalogue stars)\n";
}

}  // namespace mkdata

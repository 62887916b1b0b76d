/*
 * Holds the chart's sky objects at one epoch: catalogue stars in fixed slots, deep-sky objects,
 * faint stars in a TFaintStarTable, and constellation label places. LoadFromDataFolder reads the
 * catalogue and the deep-sky file at once but only records the faint-star file, which
 * FaintStarsReady reads on its first call. When a faint limit under 90° is set, the reading keeps
 * only the stars inside a cap around the limit's centre, widened for precession and motion. If the
 * stars turn out to move farther than that widening, the file is read again in full. SetEpoch
 * carries every loaded set to the new epoch and recomputes the labels.
 */
#include "chart/engine/SkyObjects.h"

#include "astro/AngleMath.h"
#include "catalogue/CatalogueDatabase.h"
#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/MappedDataFile.h"
#include "chart/engine/Star.h"
#include "chart/engine/TypedValueReader.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double RadPerDeg = 3.14159265358979323846 / 180;
// A limit of this many degrees or more keeps every faint star.
constexpr double LimitedBelow = 90;
// Degrees of proper motion a limit allows for before the stars' motions
// are known: far more than any star of the file moves between 1800 and 2200.
constexpr double MotionAllowance = 1;
// Records between two gives-back of the file's pages read.
constexpr std::size_t ReleaseEvery = 2048;

// A circle on the sky around a place: which J2000.0 places lie within it.
struct TCap {
    // RA, Dec and Radius are in degrees; capOf works out the centre's sine and cosine and the
    // radius's cosine once, so each star costs one sine, two cosines and a third for the RA
    // difference.
    double Dec, Radius, SinDec, CosDec, RA, CosRadius;
    bool Holds(const TFaintStar& star) const {
        // Most stars are told apart by declination alone, without the cost
        // of the circle's test.
        if (!(std::fabs(star.Dec2000() - Dec) <= Radius)) return false;
        const double dec = star.Dec2000() * RadPerDeg;
        // This is the spherical law of cosines for the distance between star and centre. For a
        // centre at RA 0, Dec 0 with radius 10, a star at RA 5, Dec 0 gives cos 5° ≈ 0.9962 ≥ cos
        // 10° ≈ 0.9848, so it is held.
        const double cosine =
            SinDec * std::sin(dec) + CosDec * std::cos(dec) * std::cos((star.RA2000() - RA) * RadPerDeg);
        return cosine >= CosRadius;  // false for a place that is not finite
    }
};

TCap capOf(double ra, double dec, double radius) {
    // The radius is capped at 180 because the cosine rises again beyond it; at 180, CosRadius is
    // −1 and every finite place is held.
    return {dec, radius, std::sin(dec * RadPerDeg), std::cos(dec * RadPerDeg), ra, std::cos(std::min(radius, 180.0) * RadPerDeg)};
}

}  // namespace

// Both slot vectors have fixed sizes and are indexed by slot number. The labels get places for the
// default epoch at once.
TSkyObjects::TSkyObjects()
    : starSlots_(StarSlotCount), deepSkySlots_(DeepSkySlotCount) {
    updateLabels();
}

TSkyObjects::~TSkyObjects() = default;

TStarListSummary TSkyObjects::LoadStars(const catalogue::TCatalogueDatabase& database, TChartProgress& progress) {
    TProgressScope scope(progress, ReadingStarsMessage, false);
    const TStarListSummary summary = ReadCatalogueStars(database, starSlots_, scope);
    starsLoaded_ = true;
    // Constellation lines count as ready only when the loaded stars complete every figure.
    constellationLinesReady_ = ConstellationFiguresComplete(starSlots_);
    return summary;
}

void TSkyObjects::LoadFromDataFolder(const std::string& dataFolder, const TChartElements& elements,
                                     TChartProgress& progress) {
    {
        // The block ends the database's lifetime before the deep-sky and faint-star files are
        // touched.
        const catalogue::TCatalogueDatabase database(dataFolder + catalogue::CatalogueFileName);
        LoadStars(database, progress);
    }
    LoadDeepSkyObjects(dataFolder, elements);
    DeferFaintStars(dataFolder, elements);
}

void TSkyObjects::DeferFaintStars(const std::filesystem::path& dataFolder, const TChartElements& elements,
                                  TChartProgress* progress, TFaintStarsFailed failed) {
    const std::filesystem::path path = dataFolder / FaintStarsFileName;
    std::error_code error;
    // When nothing is to be deferred, an earlier deferral is left as it was.
    if (faintStarsLoaded_ || !elements.GetOption(ceFaintStars) || !std::filesystem::exists(path, error)) return;
    deferredFaintStars_ = path;
    deferredProgress_ = progress;
    deferredFailed_ = std::move(failed);
}

bool TSkyObjects::FaintStarsReady() const {
    if (!deferredFaintStars_.empty()) {
        // Cleared first: a damaged file is tried, and told, once.
        const std::filesystem::path path = std::move(deferredFaintStars_);
        deferredFaintStars_.clear();
        try {
            // The mapping lives only for this call, and it lets the reader give back the pages it
            // has passed.
            const TMappedDataFile file(path);
            TNoProgress none;
            loadFaintStars(file.Bytes(), path.string(), deferredProgress_ ? *deferredProgress_ : none, &file);
        } catch (const std::exception& error) {
            // Without a callback the error reaches the caller. With one it is reported, and the
            // call returns false, since faintStarsLoaded_ stays unset.
            if (!deferredFailed_) throw;
            deferredFailed_(error);
        }
    }
    return faintStarsLoaded_;
}

void TSkyObjects::LoadFaintStars(const std::filesystem::path& dataFolder, const TChartElements& elements,
                                 TChartProgress& progress) {
    const std::filesystem::path path = dataFolder / FaintStarsFileName;
    std::error_code error;
    if (faintStarsLoaded_ || !elements.GetOption(ceFaintStars) || !std::filesystem::exists(path, error)) return;
    const TMappedDataFile file(path);
    loadFaintStars(file.Bytes(), path.string(), progress, &file);
}

void TSkyObjects::LoadFaintStars(std::span<const char> bytes, const std::string& source, TChartProgress& progress) {
    loadFaintStars(bytes, source, progress);
}

void TSkyObjects::loadFaintStars(std::span<const char> bytes, const std::string& source, TChartProgress& progress,
                                 const TMappedDataFile* file) const {
    if (faintStarsLoaded_) return;
    // A direct load ends any pending deferral, so FaintStarsReady will not read the file a second
    // time.
    deferredFaintStars_.clear();
    TProgressScope scope(progress, ReadingFaintStarsMessage, true);
    // Read again without the limit when the stars move farther than it
    // allowed for.
    for (bool limited = faintLimit_.Radius < LimitedBelow;; limited = false) {
        TTypedValueReader reader(bytes, source);
        std::vector<TFaintStar> stars;
        TFaintStarTable::TMotionRates rates;
        // With a radius of 10 and a PrecessionAngle of 0.5, the bound is 10 + 0.505 + 1 = 11.505°.
        const double bound = faintLimit_.Radius + PrecessionAngle(epoch_) * 1.01 + MotionAllowance;
        const TCap cap = capOf(faintLimit_.RA, faintLimit_.Dec, bound);
        const TDataFileContents contents = ReadFaintStars(reader, stars, [&](std::size_t i, std::size_t n) {
            scope.Step(i, n);
            if (limited) {
                // Motion is added before the cap test, so the rates cover the dropped stars too;
                // pop_back then drops the record just read if it lies outside the cap.
                TFaintStarTable::AddMotion(rates, stars.back());
                if (!cap.Holds(stars.back())) stars.pop_back();
            }
            // Every 2048th record hands back the mapped pages already read.
            if (file && i % ReleaseEvery == 0) file->Release(reader.Position());
        });
        // A file whose header does not match leaves faint stars unloaded, without an exception.
        if (!contents.HeaderMatched) return;
        if (limited) {
            // This returns the capacity left over from the dropped stars.
            stars.shrink_to_fit();
            faintStars_.Assign(std::move(stars), rates);
        } else {
            faintStars_.Assign(std::move(stars));
        }
        faintStars_.SetEpoch(epoch_);
        // The loop ends when the limit plus the stars' largest motion fits within the bound;
        // otherwise it reads again unlimited, and that pass always ends here.
        if (!limited || faintLimit_.Radius + faintStars_.LargestMotion() <= bound) break;
    }
    faintStarsLoaded_ = true;
}

void TSkyObjects::LoadDeepSkyObjects(const std::filesystem::path& dataFolder, const TChartElements& elements) {
    const std::filesystem::path path = dataFolder / DeepSkyFileName;
    std::error_code error;
    if (deepSkyLoaded_ || !elements.GetOption(ceDeepSky) || !std::filesystem::exists(path, error)) return;
    // Unlike the faint stars, the deep-sky file is read whole onto the heap.
    const std::vector<char> bytes = ReadDataFile(path);
    LoadDeepSkyObjects(bytes, path.string());
}

void TSkyObjects::LoadDeepSkyObjects(std::span<const char> bytes, const std::string& source) {
    if (deepSkyLoaded_) return;
    TTypedValueReader reader(bytes, source);
    const TDataFileContents contents = ReadDeepSkyObjects(
        reader, deepSkySlots_, [&](std::size_t i, std::size_t) { deepSkySlots_[i]->UpdateToEpoch(epoch_); });
    // Only a matching header marks the objects loaded, so a mismatched file can be loaded again
    // later.
    deepSkyLoaded_ = contents.HeaderMatched;
}

void TSkyObjects::SetEpoch(double jd) {
    epoch_ = jd;
    for (const auto& star : starSlots_)
        if (star) star->UpdateToEpoch(jd);
    // Faint stars only take the new epoch here; their places are computed when asked for.
    faintStars_.SetEpoch(jd);
    if (deepSkyLoaded_)
        for (const auto& object : deepSkySlots_)
            if (object) object->UpdateToEpoch(jd);
    updateLabels();
}

void TSkyObjects::updateLabels() {
    // Entry 0 of ConstellationCenters is skipped and keeps whatever label it had.
    for (std::size_t k = 1; k < ConstellationCenters.size(); ++k) {
        const TConstellationCenter& center = ConstellationCenters[k];
        const TSkyPlace place = PrecessedFromJ2000(center.RA, center.Dec, epoch_);
        const double ra = static_cast<double>(
            astro::NormalizePositive(astro::DegToRad(place.RA)) * astro::DegPerRad);
        constellationLabels_[k] = {static_cast<float>(ra), static_cast<float>(place.Dec), center.FOV};
    }
}

}  // namespace chart

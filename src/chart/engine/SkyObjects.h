#pragma once

#include "chart/engine/ConstellationFigures.h"
#include "chart/engine/EpochPlace.h"
#include "chart/engine/FaintStarTable.h"
#include "chart/engine/SlotTables.h"
#include "chart/engine/StarList.h"

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

// Everything the chart draws from data: the catalogue stars, the faint
// stars and the deep-sky objects in their slot tables, and the constellation
// label places, all carried to the chart epoch. The chart window owns one.

namespace catalogue {
class TCatalogueDatabase;
}

namespace chart {

class TChartElements;
class TChartProgress;
class TMappedDataFile;

class TSkyObjects {
public:
    // Empty tables of their fixed sizes; epoch J2000.0 (JD 2451545.0).
    TSkyObjects();
    ~TSkyObjects();
    TSkyObjects(const TSkyObjects&) = delete;
    TSkyObjects& operator=(const TSkyObjects&) = delete;

    const TStarSlots& StarSlots() const { return starSlots_; }
    // The faint stars, each carried to the epoch when asked for.
    const TFaintStarTable& FaintStars() const { return faintStars_; }
    const TDeepSkySlots& DeepSkySlots() const { return deepSkySlots_; }

    bool StarsLoaded() const { return starsLoaded_; }
    bool FaintStarsLoaded() const { return faintStarsLoaded_; }
    bool DeepSkyLoaded() const { return deepSkyLoaded_; }
    // Every star of the constellation figures is in StarSlots.
    bool ConstellationLinesReady() const { return constellationLinesReady_; }

    // The catalogue's stars, at their J2000.0 places until the next
    // SetEpoch; then the figure check. Database errors propagate.
    TStarListSummary LoadStars(const catalogue::TCatalogueDatabase& database, TChartProgress& progress);

    // The catalogue's stars and the deep-sky objects of the data folder (with
    // its trailing separator), as drawn without a window, and its faint
    // stars deferred (DeferFaintStars); every error propagates.
    void LoadFromDataFolder(const std::string& dataFolder, const TChartElements& elements, TChartProgress& progress);

    // What a deferred read does with its error instead of letting it
    // propagate: a window that draws on without the faint stars.
    using TFaintStarsFailed = std::function<void(const std::exception& error)>;

    // faint.dat of the data folder is read only when FaintStarsReady is
    // first asked, unless already loaded, the option ceFaintStars is off or
    // the file is missing: a chart that shows no faint star never reads the
    // 7 MB file. The read shows its forced progress on `progress` (none
    // without one), which must outlive the deferral.
    void DeferFaintStars(const std::filesystem::path& dataFolder, const TChartElements& elements,
                         TChartProgress* progress = nullptr, TFaintStarsFailed failed = {});
    // Whether the faint stars are loaded, reading the deferred file first if
    // there is one; its errors (TReadError and the file's own) go once to
    // the deferral's `failed`, else propagate once, with the stars left
    // unloaded.
    bool FaintStarsReady() const;
    // Keeps, of the faint stars read after this, only those that may show
    // within `radius` degrees of (ra, dec) of the epoch: for a program that
    // draws one chart of a small part of the sky and needs the memory of the
    // others for its image (a radius of 90 or more keeps every star).
    // Charts beyond that part miss faint stars.
    void LimitFaintStars(double ra, double dec, double radius) { faintLimit_ = {ra, dec, radius}; }

    // faint.dat of the data folder, unless already loaded, the option
    // ceFaintStars is off or the file is missing; forced progress. A wrong
    // header loads nothing and leaves the flag false; read errors
    // (TReadError) propagate with the flag false.
    void LoadFaintStars(const std::filesystem::path& dataFolder, const TChartElements& elements,
                        TChartProgress& progress);
    // deepsky.dat likewise, under ceDeepSky and without progress.
    void LoadDeepSkyObjects(const std::filesystem::path& dataFolder, const TChartElements& elements);

    // The same from bytes in memory; source names them in messages. Each
    // deep-sky object read is carried to the epoch at once, the faint stars
    // when asked for. A faint-star file that fails halfway loads none.
    void LoadFaintStars(std::span<const char> bytes, const std::string& source, TChartProgress& progress);
    void LoadDeepSkyObjects(std::span<const char> bytes, const std::string& source);

    double Epoch() const { return epoch_; }
    // Carries every catalogue star, the loaded faint stars and deep-sky
    // objects, and the constellation label places to the Julian date.
    void SetEpoch(double jd);

    // ConstellationCenters carried to the epoch (no proper motion), right
    // ascension in [0, 360); one-based like the table.
    const std::array<TConstellationCenter, ConstellationCenterCount + 1>& ConstellationLabels() const {
        return constellationLabels_;
    }

private:
    void updateLabels();
    void loadFaintStars(std::span<const char> bytes, const std::string& source, TChartProgress& progress,
                        const TMappedDataFile* file = nullptr) const;
    struct TFaintLimit {
        double RA = 0;
        double Dec = 0;
        double Radius = 180;  // 90 or more: no limit
    };
    TFaintLimit faintLimit_;

    TStarSlots starSlots_;
    // Filled in by the first FaintStarsReady after DeferFaintStars.
    mutable TFaintStarTable faintStars_;
    mutable std::filesystem::path deferredFaintStars_;
    TChartProgress* deferredProgress_ = nullptr;
    TFaintStarsFailed deferredFailed_;
    TDeepSkySlots deepSkySlots_;
    bool starsLoaded_ = false;
    mutable bool faintStarsLoaded_ = false;
    bool deepSkyLoaded_ = false;
    bool constellationLinesReady_ = false;
    double epoch_ = 2451545.0;
    std::array<TConstellationCenter, ConstellationCenterCount + 1> constellationLabels_{};
};

}  // namespace chart

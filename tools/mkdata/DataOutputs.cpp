#include "mkdata/DataOutputs.h"

#include "astro/ConstellationBoundaries.h"
#include "mkdata/BscSqliteOutput.h"
#include "mkdata/ChartDataOutputs.h"

#include <stdexcept>

namespace mkdata {

namespace {

void buildBsc(const OutputContext& context) {
    if (!astro::BoundariesAvailable())
        throw std::runtime_error(
            "this lumarel-mkdata was built without the constellation boundary catalogue "
            "(boundaries/constbnd.dat), so it cannot find the constellations of the stars; "
            "build it again with LUMAREL_CATALOGUES naming the catalogue folder");
    const BscSummary summary = buildBscDatabase(
        BscSources::in(context.catalogues), context.dataFolder / "bsc.sqlite",
        [](double ra, double dec) { return astro::ConstellationAtJ2000(ra, dec); });
    printBscSummary(context.out, summary, context.details);
}

}  // namespace

const std::vector<DataOutput>& DataOutputs() {
    static const std::vector<DataOutput> outputs = {
        {"bsc.sqlite", "the catalogue database: tables BSC and BSCNOTES",
         {"bsc5/catalog", "bsc5/notes", "names/iau-star-names.txt", "boundaries/constbnd.dat"}, buildBsc},
        {"faint.dat", "the chart's faint stars: those of the star list not in the catalogue",
         {"faint/stars.dat", "bsc5/catalog"}, buildFaintStarsOutput},
        {"deepsky.dat", "the chart's deep-sky objects: clusters, nebulae, galaxy groups, the brightest galaxies",
         {"deepsky/NGC.csv", "deepsky/addendum.csv"}, buildDeepSkyOutput},
    };
    return outputs;
}

}  // namespace mkdata

#include "mkdata/ChartDataOutputs.h"

#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/FaintDataOutput.h"

namespace mkdata {

void buildFaintStarsOutput(const OutputContext& context) {
    printFaintSummary(context.out,
                      buildFaintData(FaintSources::in(context.catalogues), context.dataFolder / "faint.dat"));
}

void buildDeepSkyOutput(const OutputContext& context) {
    printDeepSkySummary(context.out,
                        buildDeepSkyData(DeepSkySources::in(context.catalogues, context.magnitudes), context.dataFolder / "deepsky.dat"));
}

}  // namespace mkdata

#pragma once

#include "mkdata/DataOutputs.h"

// The star chart's two data files as outputs of lumarel-mkdata.

namespace mkdata {

void buildFaintStarsOutput(const OutputContext& context);
void buildDeepSkyOutput(const OutputContext& context);

}  // namespace mkdata

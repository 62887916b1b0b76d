#include "astro/TimeScales.h"

#include "astro/DeltaT.h"

#include <cmath>

namespace astro {

Extended DeltaTSeconds(Extended jdUT) {
    const Extended year = 2000 + (jdUT - 2451545.0L) / 365.25L;
    return static_cast<Extended>(DeltaTData().valueOf(static_cast<int>(std::floor(year)))) / 100;
}

Extended TerrestrialTime(Extended jdUT) { return jdUT + DeltaTSeconds(jdUT) / SecondsPerDay; }

}  // namespace astro

#include "astro/AstronomyStartup.h"

#include "astro/Clock.h"
#include "astro/Coordinates.h"
#include "astro/CorrectionFile.h"
#include "astro/DeltaT.h"
#include "astro/NumberText.h"

namespace astro {

void InitializeAstronomy(const std::filesystem::path& programFolder) {
    InitializeDecimalSeparator();
    LoadDeltaT(programFolder);
    OpenCorrectionFile(programFolder);
    InitializeLocalZone();
    SetObliquity(2451544.5L);
}

}  // namespace astro

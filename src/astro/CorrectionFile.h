#pragma once

#include <filesystem>

// The correction table "correction.dat": opened and checked once at start-up
// and kept open while the program runs. Nothing reads from it afterwards;
// only its availability and version are known to the rest of the system.

namespace astro {

// Opens and checks "correction.dat" in the folder (the program passes its
// own folder). Any problem (missing, unreadable, wrong size, no version)
// leaves the table unavailable without a message. A further call starts the
// check again and closes a file it kept open before.
void OpenCorrectionFile(const std::filesystem::path& folder);

bool CorrectionAvailable();
int CorrectionVersion();

}  // namespace astro

#pragma once

#include "mkdata/DeepSkyDataOutput.h"

#include <filesystem>
#include <vector>

// Our own table of corrections to deep-sky objects: the labels observers
// know them by ("LMC", "47 Tuc", "M 102"), the other designation, common
// names given to the wrong object (the Flame Nebula is NGC 2024), and
// published places and sizes where OpenNGC's are far off. Semicolon-separated
// with the header "Name;Field;Value;Source": the object's name in the
// sources ("NGC0104", or a name of the table of added objects), the field,
// its value and where the value was published. The fields:
//   Label   what the chart labels (code page 1252; "omega Cen" for ω Cen,
//           the chart draws the Greek letter)
//   Other   the other designation the hover text shows
//   Names   the common names, comma-separated; empty for none
//   RA, Dec J2000.0, "hh:mm:ss" and "±dd:mm:ss"
//   Size    the major dimension in arcminutes

namespace mkdata {

// Throws SourceError naming file and line of a row naming no object of the
// chart's kinds, an unknown field, a value that does not fit the field, a
// field of an object given twice, or a label another object has already.
void applyDeepSkyCorrections(std::vector<OpenNgcObject>& objects, const std::filesystem::path& path);

}  // namespace mkdata

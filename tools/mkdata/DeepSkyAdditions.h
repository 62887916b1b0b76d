#pragma once

#include "mkdata/DeepSkyDataOutput.h"

#include <filesystem>
#include <vector>

// Our own table of deep-sky objects OpenNGC lacks (the Collinder, Trumpler
// and Stock clusters, Melotte 20) or keeps as types the chart leaves out
// (the Sagittarius star cloud M 24, the double star M 40, the asterism
// M 73, the Coalsack), each with its published place, size and visual
// magnitude. Semicolon-separated with the header
// "Name;Other;Kind;RA;Dec;Size;Magnitude;Common names;Source":
//   Name          the chart's label ("Cr 399", "M 24")
//   Other         the other designation ("C 99"), or nothing
//   Kind          OCl (drawn as an open cluster), Cl+N, Neb, or DrkN (a dark
//                 nebula: a nebula without a magnitude, drawn as an outline)
//   RA, Dec       J2000.0, "hh:mm:ss" and "±dd:mm:ss"
//   Size          arcminutes
//   Magnitude     integrated visual magnitude; empty for a dark nebula only
//   Common names  comma-separated, or nothing
//   Source        where place, size and magnitude were published

namespace mkdata {

// Throws SourceError naming file and line of a malformed row, a name given
// twice, or a name or other designation OpenNGC's drawn objects carry
// already (the object would be there twice).
std::vector<OpenNgcObject> readAddedObjects(const std::filesystem::path& path,
                                            const std::vector<OpenNgcObject>& openNgc);

}  // namespace mkdata

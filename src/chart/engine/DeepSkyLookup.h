#pragma once

#include "chart/engine/SlotTables.h"

#include <string>
#include <string_view>
#include <vector>

// Finding a deep-sky object of deepsky.dat by the name an observer types:
// its Messier, NGC, IC, Caldwell or other designation ("M42", "m 42",
// "NGC 1976", "IC 434", "C 14") or one of its common names ("Orion Nebula",
// "double cluster"). The main window's search, the chart's Go to and the
// command line all look objects up here.

namespace chart {

class TDeepSkyObject;

// The form names are compared in: ASCII letters in lower case, digits
// without leading zeros, blanks and punctuation left out ("NGC 0104" and
// "ngc104" both give "ngc104").
std::string DeepSkySearchKey(std::string_view text);

// The designations the object is found by: its name, then its other
// designation when it has one.
std::vector<std::string> DeepSkyDesignations(const TDeepSkyObject& object);

// Its common names. The record's detail text holds them, separated by
// commas; for a galaxy without a common name it holds the Hubble type
// instead ("Sb", "E"), which is no name.
std::vector<std::string> DeepSkyCommonNames(const TDeepSkyObject& object);

// The first object whose designation matches the text, else the first one
// with a matching common name; nullptr when none does or the text is blank.
const TDeepSkyObject* FindDeepSkyObject(const TDeepSkySlots& slots, std::string_view text);

// "M 42 = NGC 1976, open cluster with nebulosity, 4.0 mag, 90': Great Orion
// Nebula, Orion Nebula" for the chart's status line.
std::string DeepSkyDescription(const TDeepSkyObject& object);

// A field of view in degrees that shows the object whole with sky around
// it: four times its size, at least 5 degrees so that stars to find it by
// are in the picture.
double DeepSkyViewAngle(const TDeepSkyObject& object);

// Magnitude with one decimal, "unknown" for 99; size in arcminutes, "unknown" for 0.
std::string DeepSkyMagnitudeText(const TDeepSkyObject& object);
std::string DeepSkySizeText(const TDeepSkyObject& object);

}  // namespace chart

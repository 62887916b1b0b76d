#pragma once

#include <string>

namespace config {
class TFreeBase;
}

// The main window's settings under a root key ("\Main"): its position, the
// colour scheme of the data sheet's chart picture and the export folder.
// An inactive store (missing, damaged or unreadable file) reads every
// default and writes nothing.

struct TMainFormSettings {
    int left = 0;
    int top = 0;
    std::string colourProfilePath;  // full path of the colour scheme file
    std::string exportFolder;       // with a trailing separator
};

inline constexpr const char* MainSettingsRoot = "\\Main";
inline constexpr const char* DefaultColourProfile = "black-white.csf";

// The stored values with the current ones as defaults. The colour scheme is
// a file of the data folder; a remembered export folder counts only while
// it exists.
TMainFormSettings LoadMainFormSettings(const config::TFreeBase& store, const std::string& root,
                                       const TMainFormSettings& current, const std::string& dataFolder);

// Writes the four values; the colour scheme as its file name only.
void SaveMainFormSettings(config::TFreeBase& store, const std::string& root,
                          const TMainFormSettings& settings);

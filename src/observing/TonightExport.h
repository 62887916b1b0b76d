#pragma once

#include "observing/TonightList.h"

#include <string>
#include <vector>

// The Tonight list as files to take out: a CSV table for spreadsheets and a
// SkySafari observing list. The window and the command line write the same
// texts, through the program's one writer.

namespace observing {

// How times are written: UTC ISO 8601 ("2026-12-13T16:44:10Z"), or on the
// zone's clock with its offset ("2026-12-13T17:44:10+01:00") when local.
struct TTonightTimes {
    bool local = false;
    std::string zone;  // IANA name; empty: the computer's zone
};

std::string TonightTimeText(astro::Extended jdUT, const TTonightTimes& times);

// The CSV's header row: designation, name, kind, magnitude, constellation,
// from, best, to, altitude, azimuth, transit, moon, minutes, ra2000, dec2000.
std::vector<std::string> TonightCsvHeader();

// The header and one line per row, in the rows' order: times as the times
// say, angles in degrees with 6 decimals, the magnitude with 2, an unknown
// value empty.
std::string TonightCsv(const std::vector<TTonightRow>& rows, const TTonightTimes& times);

// A SkySafari observing list of the rows, in their order: each object named
// by its catalogue designation (HR number, Messier/NGC/IC designation,
// the body's name).
std::string TonightSkyList(const std::vector<TTonightRow>& rows);

// Writes one of those texts through the program's writer; a failure throws
// std::runtime_error naming the file and the reason.
void WriteTonightFile(const std::string& fileName, const std::string& text);

}  // namespace observing

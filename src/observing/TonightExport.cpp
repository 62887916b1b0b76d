#include "observing/TonightExport.h"

#include "astro/IsoTime.h"
#include "astro/NumberText.h"
#include "config/FileAccess.h"
#include "observing/SiteTime.h"
#include "text/Csv.h"

#include <regex>
#include <stdexcept>

namespace observing {

namespace {

std::string degrees(double value) { return astro::FormatFixed(value, 6, '.'); }

// A deep-sky object without a common name goes by its other designation
// ("NGC 1976"): another number to be found by, not a name.
bool isDesignation(const std::string& name) {
    static const std::regex designation(R"((M|NGC|IC|C) ?\d+[A-Za-z]?)");
    return std::regex_match(name, designation);
}

}  // namespace

std::string TonightTimeText(astro::Extended jdUT, const TTonightTimes& times) {
    return times.local ? SiteIsoTime(jdUT, times.zone) : astro::FormatIsoUtc(jdUT);
}

std::vector<std::string> TonightCsvHeader() {
    return {"designation", "name",    "kind",    "magnitude", "constellation", "from",   "best",   "to",
            "altitude",    "azimuth", "transit", "moon",      "minutes",       "ra2000", "dec2000"};
}

std::string TonightCsv(const std::vector<TTonightRow>& rows, const TTonightTimes& times) {
    std::vector<std::vector<std::string>> lines{TonightCsvHeader()};
    for (const TTonightRow& row : rows)
        lines.push_back({row.designation, row.name, row.kindText,
                         row.magnitude ? astro::FormatFixed(*row.magnitude, 2, '.') : std::string(),
                         row.constellation, TonightTimeText(row.from, times), TonightTimeText(row.best, times),
                         TonightTimeText(row.to, times), degrees(row.altitude), degrees(row.azimuth),
                         row.transit ? TonightTimeText(*row.transit, times) : std::string(),
                         degrees(row.moonSeparation), astro::FormatFixed(row.minutes, 1, '.'), degrees(row.ra2000),
                         degrees(row.dec2000)});
    return text::CsvText(lines);
}

std::string TonightSkyList(const std::vector<TTonightRow>& rows) {
    // A header line, then each object between its begin and end lines: its
    // kind (2 a star, 4 a deep-sky object) with no index into SkySafari's
    // own tables, so that SkySafari looks it up by its catalogue number.
    // The planets and the Moon have no catalogue number to be found by, and
    // SkySafari shows them on its own: they are left out.
    std::string list = "SkySafariObservingListVersion=3.0\n";
    for (const TTonightRow& row : rows) {
        if (row.object.body) continue;
        list += "SkyObject=BeginObject\n";
        list += row.object.kind == TTonightKind::Star ? "\tObjectID=2,-1,-1\n" : "\tObjectID=4,-1,-1\n";
        const bool otherNumber = row.object.kind != TTonightKind::Star && isDesignation(row.name);
        if (!row.name.empty() && row.name != row.designation && !otherNumber)
            list += "\tCommonName=" + row.name + "\n";
        list += "\tCatalogNumber=" + row.designation + "\n";
        if (otherNumber) list += "\tCatalogNumber=" + row.name + "\n";
        list += "EndObject=SkyObject\n";
    }
    return list;
}

void WriteTonightFile(const std::string& fileName, const std::string& text) {
    const config::TWriteResult written = config::ReplaceFileContents(fileName, text);
    if (!written.ok)
        throw std::runtime_error("The list could not be written to \"" + fileName + "\": " + written.reason + ".");
}

}  // namespace observing

#include "mkdata/DeepSkyDataOutput.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueWriter.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"
#include "mkdata/WrittenFile.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace mkdata {

namespace {

constexpr double UnknownMagnitude = 99;
constexpr const char* FreeText =
    "OpenNGC (deepsky/NGC.csv, deepsky/addendum.csv, CC BY-SA 4.0): clusters and nebulae with a known "
    "magnitude or size, then the brightest galaxies";

constexpr std::array<std::pair<std::string_view, int>, 13> Kinds = {{
    {"OCl", 1}, {"Cl+N", 2}, {"GCl", 3}, {"G", 4}, {"GPair", 4}, {"GTrpl", 4}, {"GGroup", 5},
    {"PN", 6}, {"Neb", 7}, {"EmN", 7}, {"RfN", 7}, {"HII", 7}, {"SNR", 7},
}};

bool isGalaxyKind(int kind) { return kind == 4 || kind == 5; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The columns of OpenNGC the chart takes.
struct Columns {
    std::size_t name, type, ra, dec, majAx, minAx, posAng, bMag, vMag, hubble, centralStarV, messier, commonNames;

    explicit Columns(const CsvTable& table)
        : name(table.column("Name")), type(table.column("Type")), ra(table.column("RA")), dec(table.column("Dec")),
          majAx(table.column("MajAx")), minAx(table.column("MinAx")), posAng(table.column("PosAng")),
          bMag(table.column("B-Mag")), vMag(table.column("V-Mag")), hubble(table.column("Hubble")),
          centralStarV(table.column("Cstar V-Mag")), messier(table.column("M")),
          commonNames(table.column("Common names")) {}
};

class RowReader {
public:
    RowReader(const CsvTable& table, const CsvRow& row) : table_(table), row_(row) {}

    const std::string& file() const { return table_.file(); }
    int line() const { return row_.line; }

    const std::string& text(std::size_t column) const { return row_.fields[column]; }

    [[noreturn]] void fail(const std::string& message) const { throw SourceError(table_.file(), row_.line, message); }

    std::optional<double> number(std::size_t column, const char* what) const {
        const std::string_view value = trimBlanks(text(column));
        if (value.empty()) return std::nullopt;
        const auto number = parseRealText(value);
        if (!number) fail(std::string(what) + " is not a number: \"" + std::string(value) + "\"");
        return number;
    }

    std::optional<double> size(std::size_t column, const char* what) const {
        const auto value = number(column, what);
        if (value && *value < 0) fail(std::string(what) + " is negative");
        return value;
    }

    // "hh:mm:ss.s" (RA, hours) or "±dd:mm:ss.s" (Dec, degrees) as degrees.
    double sexagesimal(std::size_t column, bool declination) const {
        const std::string& value = text(column);
        const char* what = declination ? "the declination" : "the right ascension";
        std::string_view rest = value;
        bool negative = false;
        if (declination) {
            if (rest.empty() || (rest.front() != '+' && rest.front() != '-'))
                fail(std::string(what) + " \"" + value + "\" needs a sign");
            negative = rest.front() == '-';
            rest.remove_prefix(1);
        }
        const auto twoDigits = [](std::string_view digits) -> std::optional<long long> {
            if (digits.size() != 2 || !isDigit(digits[0]) || !isDigit(digits[1])) return std::nullopt;
            return (digits[0] - '0') * 10 + (digits[1] - '0');
        };
        const bool shaped = rest.size() >= 7 && rest[2] == ':' && rest[5] == ':' && isDigit(rest[6]);
        const auto units = shaped ? twoDigits(rest.substr(0, 2)) : std::nullopt;
        const auto minutes = shaped ? twoDigits(rest.substr(3, 2)) : std::nullopt;
        const auto seconds = shaped ? parseRealText(rest.substr(6)) : std::nullopt;
        const long long limit = declination ? 91 : 24;
        if (!units || !minutes || !seconds || *units >= limit || *minutes >= 60 || *seconds >= 60)
            fail(std::string(what) + " \"" + value + "\" is not of the form " +
                 (declination ? "+dd:mm:ss.s" : "hh:mm:ss.s"));
        double degrees = static_cast<double>(*units) + static_cast<double>(*minutes) / 60 + *seconds / 3600;
        if (declination && degrees > 90) fail(std::string(what) + " \"" + value + "\" lies beyond the pole");
        if (!declination) degrees *= 15;
        return negative ? -degrees : degrees;
    }

private:
    const CsvTable& table_;
    const CsvRow& row_;
};

std::vector<std::string> commonNames(const std::string& field) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= field.size()) {
        const std::size_t end = std::min(field.find(',', begin), field.size());
        const std::string_view name = trimBlanks(std::string_view(field).substr(begin, end - begin));
        if (!name.empty()) names.emplace_back(name);
        begin = end + 1;
    }
    return names;
}

OpenNgcObject objectOf(const RowReader& row, const Columns& at, int kind) {
    OpenNgcObject object;
    object.file = row.file();
    object.line = row.line();
    object.kind = kind;
    const std::string_view name = trimBlanks(row.text(at.name));
    if (name.empty()) row.fail("the object has no name");
    object.name = designationText(name);
    object.ra = row.sexagesimal(at.ra, false);
    object.dec = row.sexagesimal(at.dec, true);
    object.vMag = row.number(at.vMag, "V-Mag");
    object.bMag = row.number(at.bMag, "B-Mag");
    object.centralStarMag = row.number(at.centralStarV, "Cstar V-Mag");
    object.majorAxis = row.size(at.majAx, "MajAx");
    object.minorAxis = row.size(at.minAx, "MinAx");
    if (const auto angle = row.number(at.posAng, "PosAng")) {
        if (*angle < 0 || *angle > 360) row.fail("PosAng must lie from 0 to 360 degrees");
        object.positionAngle = static_cast<int>(std::nearbyint(*angle));
    }

    const std::vector<std::string> names = commonNames(row.text(at.commonNames));
    const std::string_view messier = trimBlanks(row.text(at.messier));
    if (!messier.empty()) {
        const auto number = parseIntegerText(messier);
        if (!number || *number <= 0 || messier.front() == '+' || messier.front() == '-')
            row.fail("the Messier number \"" + std::string(messier) + "\" is not a number");
        object.altName = "M " + std::to_string(*number);
    } else if (!names.empty()) {
        object.altName = names.front();
    }
    for (const std::string& common : names) object.details += (object.details.empty() ? "" : ", ") + common;
    if (object.details.empty()) object.details = std::string(trimBlanks(row.text(at.hubble)));
    // deepsky.dat keeps its texts in code page 1252; a character beyond it
    // would come back from the file as "?".
    for (const std::string* text : {&object.name, &object.altName, &object.details})
        if (!text::IsCp1252Representable(*text))
            row.fail("\"" + *text + "\" holds a character code page 1252 cannot hold, which deepsky.dat needs");
    return object;
}

}  // namespace

DeepSkySources DeepSkySources::in(const std::filesystem::path& catalogues) {
    return {{catalogues / "deepsky" / "NGC.csv", catalogues / "deepsky" / "addendum.csv"}};
}

double OpenNgcObject::magnitude() const { return vMag ? *vMag : bMag ? *bMag : UnknownMagnitude; }

int deepSkyKindOf(std::string_view openNgcType) {
    for (const auto& [type, kind] : Kinds)
        if (type == openNgcType) return kind;
    return 0;
}

std::string designationText(std::string_view openNgcName) {
    std::size_t prefix = 0;
    while (prefix < openNgcName.size() && isLetter(openNgcName[prefix])) ++prefix;
    std::size_t digits = prefix;
    while (digits < openNgcName.size() && isDigit(openNgcName[digits])) ++digits;
    if (prefix == 0 || digits == prefix) return std::string(openNgcName);
    std::size_t firstSignificant = prefix;
    while (firstSignificant + 1 < digits && openNgcName[firstSignificant] == '0') ++firstSignificant;
    return std::string(openNgcName.substr(0, prefix)) + " " + std::string(openNgcName.substr(firstSignificant));
}

std::vector<OpenNgcObject> readOpenNgc(const std::filesystem::path& path) {
    const CsvTable table(path);
    const Columns at(table);
    std::vector<OpenNgcObject> objects;
    for (const CsvRow& row : table.rows()) {
        const int kind = deepSkyKindOf(trimBlanks(row.fields[at.type]));
        if (kind == 0) continue;
        objects.push_back(objectOf(RowReader(table, row), at, kind));
    }
    return objects;
}

DeepSkySelection selectDeepSky(const std::vector<OpenNgcObject>& objects, std::size_t limit) {
    DeepSkySelection selection;
    std::vector<bool> chosen(objects.size(), false);
    std::vector<std::size_t> galaxies;
    std::size_t count = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const OpenNgcObject& object = objects[i];
        if (isGalaxyKind(object.kind)) {
            if (object.vMag || object.bMag) galaxies.push_back(i);
        } else if (object.vMag || object.bMag || object.majorAxis) {
            if (++count > limit)
                throw SourceError(object.file, object.line,
                                  "more than " + std::to_string(limit) +
                                      " clusters and nebulae with a magnitude or size: the chart cannot keep them all");
            chosen[i] = true;
        }
    }
    selection.clustersAndNebulae = static_cast<int>(count);
    selection.galaxiesWithMagnitude = static_cast<int>(galaxies.size());
    std::stable_sort(galaxies.begin(), galaxies.end(), [&](std::size_t a, std::size_t b) {
        return objects[a].magnitude() < objects[b].magnitude();
    });
    for (std::size_t k = 0; k < galaxies.size() && count < limit; ++k, ++count) chosen[galaxies[k]] = true;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (chosen[i]) selection.objects.push_back(&objects[i]);
    return selection;
}

std::unique_ptr<chart::TDeepSkyObject> chartObjectOf(const OpenNgcObject& object) {
    auto chartObject = chart::CreateDeepSkyObject(object.kind, object.name, object.dec, object.ra);
    chartObject->SetAltName(object.altName);
    chartObject->SetDetails(object.details);
    chartObject->SetMagnitude(object.magnitude());
    chartObject->SetMagnitude2(object.vMag && object.bMag ? *object.bMag : UnknownMagnitude);
    const double major = object.majorAxis.value_or(0);
    const double minor = object.minorAxis.value_or(0);
    if (auto* galaxy = dynamic_cast<chart::TGalaxy*>(chartObject.get())) {
        galaxy->SetMajorAxis(major);
        galaxy->SetMinorAxis(minor);
        galaxy->SetPositionAngle(object.positionAngle);
        galaxy->SetHasPositionAngle(object.positionAngle >= 0);
    } else if (auto* planetary = dynamic_cast<chart::TPlanetaryNebula*>(chartObject.get())) {
        planetary->SetPrimarySize(major);
        planetary->SetSize2(minor);
        planetary->SetExtraMagnitude(object.centralStarMag.value_or(UnknownMagnitude));
    } else if (auto* nebula = dynamic_cast<chart::TNebula*>(chartObject.get())) {
        nebula->SetPrimarySize(major);
        nebula->SetSize2(minor);
    } else {
        chartObject->SetSize(major);
    }
    return chartObject;
}

DeepSkySummary buildDeepSkyData(const DeepSkySources& sources, const std::filesystem::path& target) {
    std::vector<OpenNgcObject> objects;
    for (const std::filesystem::path& table : sources.tables) {
        std::vector<OpenNgcObject> more = readOpenNgc(table);
        objects.insert(objects.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    const DeepSkySelection selection = selectDeepSky(objects);
    std::vector<std::unique_ptr<chart::TDeepSkyObject>> chartObjects;
    for (const OpenNgcObject* object : selection.objects) chartObjects.push_back(chartObjectOf(*object));
    chart::TTypedValueWriter writer;
    chart::WriteDeepSkyObjects(writer, FreeText, chartObjects);
    writeReplacing(target, writer.Bytes());
    return {static_cast<int>(objects.size()), static_cast<int>(chartObjects.size()), selection.clustersAndNebulae,
            static_cast<int>(chartObjects.size()) - selection.clustersAndNebulae, selection.galaxiesWithMagnitude};
}

void printDeepSkySummary(std::ostream& out, const DeepSkySummary& summary) {
    out << "deepsky.dat: " << summary.written << " objects: " << summary.clustersAndNebulae
        << " clusters and nebulae with a magnitude or size, the " << summary.galaxies
        << " brightest galaxies and galaxy groups (of " << summary.galaxiesWithMagnitude
        << " with a magnitude); " << summary.sourceObjects << " objects of these kinds in the sources\n";
}

}  // namespace mkdata

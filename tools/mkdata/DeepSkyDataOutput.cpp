#include "mkdata/DeepSkyDataOutput.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueWriter.h"
#include "mkdata/DeepSkyAdditions.h"
#include "mkdata/DeepSkyCorrections.h"
#include "mkdata/DeepSkyNames.h"
#include "mkdata/FixedWidth.h"
#include "mkdata/PublishedMagnitudes.h"
#include "mkdata/SemicolonCsv.h"
#include "mkdata/SourceError.h"
#include "mkdata/WrittenFile.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace mkdata {

namespace {

constexpr double UnknownMagnitude = 99;
constexpr const char* FreeText =
    "OpenNGC (deepsky/NGC.csv, deepsky/addendum.csv, CC BY-SA 4.0) with published visual magnitudes, labels, "
    "places and sizes, and objects OpenNGC lacks, from Lumarel's own tables: clusters, nebulae and galaxy groups "
    "with a known magnitude or size, then the brightest galaxies";

constexpr std::array<std::pair<std::string_view, int>, 13> Kinds = {{
    {"OCl", 1}, {"Cl+N", 2}, {"GCl", 3}, {"G", 4}, {"GPair", 4}, {"GTrpl", 4}, {"GGroup", 5},
    {"PN", 6}, {"Neb", 7}, {"EmN", 7}, {"RfN", 7}, {"HII", 7}, {"SNR", 7},
}};

constexpr int GalaxyKind = 4;
constexpr const char* KindNames[] = {"",         "open clusters", "open clusters with nebulosity", "globular clusters",
                                     "galaxies", "galaxy groups", "planetary nebulae",             "nebulae"};
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The columns of OpenNGC the chart takes.
struct Columns {
    std::size_t name, type, ra, dec, majAx, minAx, posAng, bMag, vMag, hubble, centralStarV, messier, identifiers,
        commonNames;

    explicit Columns(const CsvTable& table)
        : name(table.column("Name")), type(table.column("Type")), ra(table.column("RA")), dec(table.column("Dec")),
          majAx(table.column("MajAx")), minAx(table.column("MinAx")), posAng(table.column("PosAng")),
          bMag(table.column("B-Mag")), vMag(table.column("V-Mag")), hubble(table.column("Hubble")),
          centralStarV(table.column("Cstar V-Mag")), messier(table.column("M")),
          identifiers(table.column("Identifiers")), commonNames(table.column("Common names")) {}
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

    double sexagesimal(std::size_t column, bool declination) const {
        try {
            return sexagesimalDegrees(text(column), declination);
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
    }

private:
    const CsvTable& table_;
    const CsvRow& row_;
};

// The items of a comma-separated field, without blanks around them.
std::vector<std::string> listItems(std::string_view field) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= field.size()) {
        const std::size_t end = std::min(field.find(',', begin), field.size());
        const std::string_view name = trimBlanks(field.substr(begin, end - begin));
        if (!name.empty()) names.emplace_back(name);
        begin = end + 1;
    }
    return names;
}

// "C 41" for the identifier "C 041" of the catalogue prefix "C", if the
// identifiers hold one.
std::optional<std::string> catalogueNumber(std::string_view identifiers, std::string_view prefix) {
    for (const std::string& item : listItems(identifiers)) {
        const std::string_view text = item;
        if (text.size() <= prefix.size() + 1 || text.substr(0, prefix.size()) != prefix || text[prefix.size()] != ' ')
            continue;
        const std::string_view digits = text.substr(prefix.size() + 1);
        if (std::all_of(digits.begin(), digits.end(), isDigit))
            return designationText(std::string(prefix) + std::string(digits));
    }
    return std::nullopt;
}

OpenNgcObject objectOf(const RowReader& row, const Columns& at, int kind) {
    OpenNgcObject object;
    object.file = row.file();
    object.line = row.line();
    object.kind = kind;
    const std::string_view name = trimBlanks(row.text(at.name));
    if (name.empty()) row.fail("the object has no name");
    object.openNgcName = std::string(name);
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

    const std::string_view messierText = trimBlanks(row.text(at.messier));
    std::optional<int> messier;
    if (!messierText.empty()) {
        const auto number = parseIntegerText(messierText);
        if (!number || *number <= 0 || *number > 110 || messierText.front() == '+' || messierText.front() == '-')
            row.fail("the Messier number \"" + std::string(messierText) + "\" is not a number from 1 to 110");
        messier = static_cast<int>(*number);
    }
    DeepSkyDesignations designations = designationsOf(name, messier, row.text(at.identifiers));
    object.name = std::move(designations.name);
    object.altName = std::move(designations.altName);
    for (const std::string& common : listItems(row.text(at.commonNames)))
        object.details += (object.details.empty() ? "" : ", ") + withGreekLettersWrittenOut(common);
    if (object.details.empty()) object.details = std::string(trimBlanks(row.text(at.hubble)));
    // deepsky.dat keeps its texts in code page 1252; a character beyond it
    // would come back from the file as "?".
    for (const std::string* text : {&object.name, &object.altName, &object.details})
        if (!text::IsCp1252Representable(*text))
            row.fail("\"" + *text + "\" holds a character code page 1252 cannot hold, which deepsky.dat needs");
    return object;
}

}  // namespace

double sexagesimalDegrees(std::string_view value, bool declination) {
    const char* what = declination ? "the declination" : "the right ascension";
    const auto fail = [&](const std::string& why) {
        throw std::invalid_argument(std::string(what) + " \"" + std::string(value) + "\" " + why);
    };
    std::string_view rest = value;
    bool negative = false;
    if (declination) {
        if (rest.empty() || (rest.front() != '+' && rest.front() != '-')) fail("needs a sign");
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
        fail(std::string("is not of the form ") + (declination ? "+dd:mm:ss.s" : "hh:mm:ss.s"));
    double degrees = static_cast<double>(*units) + static_cast<double>(*minutes) / 60 + *seconds / 3600;
    if (declination && degrees > 90) fail("lies beyond the pole");
    if (!declination) degrees *= 15;
    return negative ? -degrees : degrees;
}

DeepSkySources DeepSkySources::in(const std::filesystem::path& catalogues, const std::filesystem::path& magnitudes) {
    const std::filesystem::path tables = magnitudes.parent_path();
    return {{catalogues / "deepsky" / "NGC.csv", catalogues / "deepsky" / "addendum.csv"},
            magnitudes,
            tables / "deepsky-objects.csv",
            tables / "deepsky-corrections.csv"};
}

double OpenNgcObject::magnitude() const {
    if (publishedMag) return *publishedMag;
    if (kind == GalaxyKind && vMag && bMag && *vMag > *bMag) return *bMag;
    return vMag ? *vMag : bMag ? *bMag : UnknownMagnitude;
}

bool takesPartByMagnitudeOrSize(int kind) { return kind != GalaxyKind; }

DeepSkyDesignations designationsOf(std::string_view openNgcName, std::optional<int> messier,
                                   std::string_view identifiers) {
    const std::string own = designationText(openNgcName);
    DeepSkyDesignations designations;
    designations.name = messier ? "M " + std::to_string(*messier) : own;
    std::vector<std::string> others;
    if (messier) others.push_back(own);
    for (const char* prefix : {"C", "Mel"})
        if (auto number = catalogueNumber(identifiers, prefix)) others.push_back(std::move(*number));
    for (std::string& other : others)
        if (other != designations.name) {
            designations.altName = std::move(other);
            break;
        }
    return designations;
}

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

void applyPublishedMagnitudes(std::vector<OpenNgcObject>& objects, const std::filesystem::path& table) {
    std::map<std::string, std::vector<OpenNgcObject*>> byName;
    for (OpenNgcObject& object : objects) byName[object.openNgcName].push_back(&object);
    for (const PublishedMagnitude& entry : readPublishedMagnitudes(table)) {
        const auto found = byName.find(entry.name);
        if (found == byName.end())
            throw SourceError(entry.file, entry.line,
                              entry.name + " is not a cluster, nebula or galaxy of the OpenNGC tables");
        for (OpenNgcObject* object : found->second) {
            object->publishedMag = entry.magnitude;
            object->publishedSource = entry.source;
        }
    }
}

DeepSkySelection selectDeepSky(const std::vector<OpenNgcObject>& objects, std::size_t limit) {
    DeepSkySelection selection;
    std::vector<bool> chosen(objects.size(), false);
    std::vector<std::size_t> galaxies;
    std::size_t count = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const OpenNgcObject& object = objects[i];
        const bool hasMagnitude = object.magnitude() != UnknownMagnitude;
        if (!takesPartByMagnitudeOrSize(object.kind)) {
            if (hasMagnitude) galaxies.push_back(i);
        } else if (hasMagnitude || object.majorAxis) {
            if (++count > limit)
                throw SourceError(object.file, object.line,
                                  "more than " + std::to_string(limit) +
                                      " clusters, nebulae and galaxy groups with a magnitude or size: the chart "
                                      "cannot keep them all");
            chosen[i] = true;
        }
    }
    selection.clustersAndNebulae = static_cast<int>(count);
    selection.galaxiesWithMagnitude = static_cast<int>(galaxies.size());
    std::stable_sort(galaxies.begin(), galaxies.end(), [&](std::size_t a, std::size_t b) {
        return objects[a].magnitude() < objects[b].magnitude();
    });
    for (std::size_t k = 0; k < galaxies.size() && count < limit; ++k, ++count) {
        chosen[galaxies[k]] = true;
        selection.faintestGalaxy = objects[galaxies[k]].magnitude();
    }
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

namespace {

std::vector<DeepSkyKindCount> countByKind(const std::vector<OpenNgcObject>& objects, const DeepSkySelection& selection) {
    std::vector<DeepSkyKindCount> kinds;
    for (int kind = 1; kind < static_cast<int>(std::size(KindNames)); ++kind) kinds.push_back({kind});
    for (const OpenNgcObject& object : objects) {
        DeepSkyKindCount& count = kinds[static_cast<std::size_t>(object.kind - 1)];
        ++count.inSources;
        const bool hasMagnitude = object.magnitude() != UnknownMagnitude;
        if (!hasMagnitude && (!takesPartByMagnitudeOrSize(object.kind) || !object.majorAxis))
            ++count.withoutMagnitudeOrSize;
    }
    for (const OpenNgcObject* object : selection.objects) ++kinds[static_cast<std::size_t>(object->kind - 1)].written;
    for (DeepSkyKindCount& count : kinds)
        count.noPlaceLeft = count.inSources - count.written - count.withoutMagnitudeOrSize;
    return kinds;
}

std::string magnitudeText(double magnitude) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << magnitude;
    return text.str();
}

std::vector<std::string> publishedMagnitudesUsed(const std::vector<OpenNgcObject>& objects) {
    std::vector<std::string> lines;
    for (const OpenNgcObject& object : objects) {
        if (!object.publishedMag) continue;
        std::string line = object.name;
        if (!object.details.empty()) line += " (" + object.details + ")";
        lines.push_back(line + " " + magnitudeText(*object.publishedMag) + ": " + object.publishedSource);
    }
    return lines;
}

}  // namespace

namespace {

// "NGC 4656 NED01" is labelled "NGC 4656" where it is the only part of
// NGC 4656 the chart draws; the parts of one NGC object drawn together
// (NGC 1487 NED01 and NED02) keep their suffixes to stay apart.
void labelWithoutComponentSuffixes(std::vector<OpenNgcObject>& objects, const DeepSkySelection& selection) {
    std::map<std::string, int> count;
    for (const OpenNgcObject* object : selection.objects) ++count[withoutComponentSuffix(object->name)];
    std::set<const OpenNgcObject*> drawn(selection.objects.begin(), selection.objects.end());
    for (OpenNgcObject& object : objects) {
        std::string plain = withoutComponentSuffix(object.name);
        if (plain != object.name && drawn.count(&object) > 0 && count[plain] == 1) object.name = std::move(plain);
    }
}

}  // namespace

std::vector<OpenNgcObject> readDeepSkySources(const DeepSkySources& sources) {
    std::vector<OpenNgcObject> objects;
    for (const std::filesystem::path& table : sources.tables) {
        std::vector<OpenNgcObject> more = readOpenNgc(table);
        objects.insert(objects.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    std::vector<OpenNgcObject> added = readAddedObjects(sources.addedObjects, objects);
    objects.insert(objects.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    applyDeepSkyCorrections(objects, sources.corrections);
    applyPublishedMagnitudes(objects, sources.magnitudes);
    return objects;
}

DeepSkySummary buildDeepSkyData(const DeepSkySources& sources, const std::filesystem::path& target) {
    std::vector<OpenNgcObject> objects = readDeepSkySources(sources);
    const DeepSkySelection selection = selectDeepSky(objects);
    labelWithoutComponentSuffixes(objects, selection);
    std::vector<std::unique_ptr<chart::TDeepSkyObject>> chartObjects;
    for (const OpenNgcObject* object : selection.objects) chartObjects.push_back(chartObjectOf(*object));
    chart::TTypedValueWriter writer;
    chart::WriteDeepSkyObjects(writer, FreeText, chartObjects);
    writeReplacing(target, writer.Bytes());

    DeepSkySummary summary;
    summary.sourceObjects = static_cast<int>(objects.size());
    summary.written = static_cast<int>(chartObjects.size());
    summary.clustersAndNebulae = selection.clustersAndNebulae;
    summary.galaxies = summary.written - selection.clustersAndNebulae;
    summary.galaxiesWithMagnitude = selection.galaxiesWithMagnitude;
    summary.faintestGalaxy = selection.faintestGalaxy;
    summary.kinds = countByKind(objects, selection);
    summary.publishedMagnitudes = publishedMagnitudesUsed(objects);
    return summary;
}

void printDeepSkySummary(std::ostream& out, const DeepSkySummary& summary) {
    out << "deepsky.dat: " << summary.written << " objects: " << summary.clustersAndNebulae
        << " clusters, nebulae and galaxy groups with a magnitude or size, the " << summary.galaxies
        << " brightest galaxies (of " << summary.galaxiesWithMagnitude << " with a magnitude";
    if (summary.galaxies > 0) out << "; the faintest taken is of magnitude " << magnitudeText(summary.faintestGalaxy);
    out << "); " << summary.sourceObjects << " objects of these kinds in the sources\n";
    out << "  " << std::left << std::setw(31) << "kind" << std::right << std::setw(8) << "sources" << std::setw(9)
        << "written" << "  left out\n";
    for (const DeepSkyKindCount& kind : summary.kinds) {
        out << "  " << std::left << std::setw(31) << KindNames[kind.kind] << std::right << std::setw(8)
            << kind.inSources << std::setw(9) << kind.written << "  ";
        std::string leftOut;
        if (kind.withoutMagnitudeOrSize > 0)
            leftOut += std::to_string(kind.withoutMagnitudeOrSize) +
                       (takesPartByMagnitudeOrSize(kind.kind) ? " without magnitude or size" : " without magnitude");
        if (kind.noPlaceLeft > 0)
            leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(kind.noPlaceLeft) + " fainter, no place left";
        out << (leftOut.empty() ? "none" : leftOut) << "\n";
    }
    out << "  " << summary.publishedMagnitudes.size() << " magnitudes from the table of published ones:\n";
    for (const std::string& line : summary.publishedMagnitudes) out << "    " << line << "\n";
}

}  // namespace mkdata

#include "mkdata/BscSqliteOutput.h"

#include "mkdata/BscCatalog.h"
#include "mkdata/BscDatabaseWriter.h"
#include "mkdata/BscNotes.h"
#include "mkdata/ReplacementFile.h"
#include "mkdata/SourceError.h"
#include "mkdata/StarNames.h"

#include <set>

namespace mkdata {

namespace {

std::set<long long> catalogueNumbers(const std::vector<BscRow>& rows) {
    std::set<long long> numbers;
    for (const BscRow& row : rows) numbers.insert(std::get<long long>(row[bsc::HR]));
    return numbers;
}

void checkNotesBelongToStars(const std::vector<BscNote>& notes, const std::set<long long>& numbers,
                             const std::filesystem::path& file) {
    for (const BscNote& note : notes)
        if (!numbers.count(note.hr))
            throw SourceError(file.string(), note.line,
                              "a remark for HR " + std::to_string(note.hr) + ", which the catalogue does not have");
}

// Stars without a position keep the catalogue's own name text.
int applyNames(std::vector<BscRow>& rows, const std::map<long long, StarName>& names,
               const std::set<long long>& numbers, const std::filesystem::path& file) {
    for (const auto& [hr, name] : names)
        if (!numbers.count(hr))
            throw SourceError(file.string(), name.line,
                              "a name for HR " + std::to_string(hr) + ", which the catalogue does not have");
    int applied = 0;
    for (BscRow& row : rows) {
        const auto found = names.find(std::get<long long>(row[bsc::HR]));
        if (found == names.end() || !hasPosition(row)) continue;
        row[bsc::NAME] = found->second.name;
        ++applied;
    }
    return applied;
}

}  // namespace

BscSources BscSources::in(const std::filesystem::path& catalogues) {
    return {catalogues / "bsc5" / "catalog", catalogues / "bsc5" / "notes",
            catalogues / "names" / "iau-star-names.txt"};
}

BscSummary buildBscDatabase(const BscSources& sources, const std::filesystem::path& target,
                            const ConstellationLocator& locate) {
    std::vector<BscRow> stars = readBscCatalog(sources.catalog);
    const std::vector<BscNote> notes = readBscNotes(sources.notes);
    const std::map<long long, StarName> names = readIauStarNames(sources.names);
    const std::set<long long> numbers = catalogueNumbers(stars);
    checkNotesBelongToStars(notes, numbers, sources.notes);

    BscSummary summary;
    summary.names = applyNames(stars, names, numbers, sources.names);
    summary.constellations = assignConstellations(stars, notes, locate);
    summary.stars = static_cast<int>(stars.size());
    summary.notes = static_cast<int>(notes.size());
    for (const BscRow& row : stars)
        if (hasPosition(row)) ++summary.starsWithPosition;

    ReplacementFile file(target);
    writeBscDatabase(file.temporaryPath(), stars, notes);
    file.commit();
    return summary;
}

void printBscSummary(std::ostream& out, const BscSummary& summary, bool details) {
    const ConstellationReport& report = summary.constellations;
    const int noted = static_cast<int>(report.disagreements.size()) - report.unexplained();
    out << "bsc.sqlite: " << summary.stars << " stars (" << summary.starsWithPosition << " with a position), "
        << summary.notes << " remark lines, " << summary.names << " proper names\n"
        << "  constellation from the designation for " << report.fromDesignation << " stars, from the boundaries for "
        << report.fromBoundaries << "\n"
        << "  designated stars lying in another constellation: " << report.disagreements.size() << " (" << noted
        << " as their remarks say, " << report.unexplained() << " not remarked)\n";
    if (!details) return;
    for (const auto& disagreement : report.disagreements)
        out << "    HR " << disagreement.hr << ": named in " << disagreement.designated << ", lies in "
            << disagreement.located << (disagreement.noted ? " (remarked)" : "") << "\n";
}

}  // namespace mkdata

/*
 * Fills in and checks the constellation of each star row that has a position. assignConstellations
 * indexes the notes by HR number and asks the locator about each position. Where Con is null it
 * writes the located abbreviation. Where a designated constellation differs it records a
 * disagreement, marked noted when one of the star's remarks, tested by RemarkPlacesStarIn, already
 * says the star lies there.
 */
#include "mkdata/StarConstellations.h"

#include "astro/Constellations.h"
#include "mkdata/BscCatalog.h"

#include <map>
#include <stdexcept>
#include <string_view>

namespace mkdata {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string abbreviationOf(int index) {
    // Index 0 is the locator's "none", and anything above ConstellationCount is outside the table.
    // Both give an empty abbreviation.
    if (index < 1 || index > astro::ConstellationCount) return {};
    return std::string(astro::ConstellationAbbr[static_cast<std::size_t>(index)]);
}

bool notesPlaceStarIn(const std::multimap<long long, const BscNote*>& notesByStar, long long hr,
                      const std::string& abbreviation) {
    const auto [first, last] = notesByStar.equal_range(hr);
    for (auto it = first; it != last; ++it)
        if (it->second->text && RemarkPlacesStarIn(*it->second->text, abbreviation)) return true;
    return false;
}

}  // namespace

int ConstellationReport::unexplained() const {
    int count = 0;
    for (const auto& disagreement : disagreements)
        if (!disagreement.noted) ++count;
    return count;
}

bool RemarkPlacesStarIn(const std::string& remark, const std::string& abbreviation) {
    const std::size_t length = abbreviation.size();
    // The bound leaves room for "in", a space and the abbreviation. Any extra spaces after "in"
    // are skipped further down.
    for (std::size_t i = 0; i + 3 + length <= remark.size(); ++i) {
        // A letter before "in" rules out words such as "within".
        if (i > 0 && isLetter(remark[i - 1])) continue;
        // "in" matches in either case, but the abbreviation must match exactly.
        if (lower(remark[i]) != 'i' || lower(remark[i + 1]) != 'n' || remark[i + 2] != ' ') continue;
        std::size_t word = i + 3;
        while (word < remark.size() && remark[word] == ' ') ++word;
        if (remark.compare(word, length, abbreviation) != 0) continue;
        // "in Ori 1 assoc." and "In UMa cluster" speak of groups, not of
        // where the star lies: the abbreviation must end the clause.
        const std::size_t after = word + length;
        // Example: for "4 Cet in Psc." and "Psc", "in" starts at byte 6, the abbreviation at byte
        // 9, and byte 12 is '.', so it matches. "in Psca" would not match.
        if (after == remark.size() || std::string_view(".,;:)").find(remark[after]) != std::string_view::npos)
            return true;
    }
    return false;
}

ConstellationReport assignConstellations(std::vector<BscRow>& rows, const std::vector<BscNote>& notes,
                                         const ConstellationLocator& locate) {
    std::multimap<long long, const BscNote*> notesByStar;
    // The pointers into notes stay valid because the map lives only for this call.
    for (const BscNote& note : notes) notesByStar.emplace(note.hr, &note);

    ConstellationReport report;
    for (BscRow& row : rows) {
        // Rows without a position keep Con as it is and are not counted.
        if (!hasPosition(row)) continue;
        const long long hr = std::get<long long>(row[bsc::HR]);
        // Every positioned star is located, designated ones too, so a position outside all
        // boundaries throws even when Con is already set.
        const std::string located =
            abbreviationOf(locate(std::get<double>(row[bsc::FRA]), std::get<double>(row[bsc::FDEC])));
        if (located.empty())
            throw std::runtime_error("no constellation boundary holds the position of HR " + std::to_string(hr));
        if (isNull(row[bsc::Con])) {
            row[bsc::Con] = located;
            ++report.fromBoundaries;
            continue;
        }
        ++report.fromDesignation;
        const std::string& designated = std::get<std::string>(row[bsc::Con]);
        if (designated != located)
            report.disagreements.push_back({hr, designated, located, notesPlaceStarIn(notesByStar, hr, located)});
    }
    return report;
}

}  // namespace mkdata

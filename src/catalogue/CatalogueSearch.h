#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The search line of the main window: a designation as an observer types it
// (constellation, HR, SAO or Flamsteed number, Bayer letter, the beginning of
// a proper name, or the list keywords ALL, HR, SAO and FK5) turned into a
// condition on the star table, a sort key and the first result column.

namespace catalogue {

class TCatalogueQueries;

// The text cannot be searched; no statement has run and the result is empty.
class TSearchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first column of the result grid: the field shown, its header and its
// width in pixels.
struct TResultColumn {
    std::string field = "HR";
    std::string header = "HR";
    int width = 31;

    bool operator==(const TResultColumn&) const = default;
};

struct TSearchPlan {
    std::string condition;  // empty: all stars
    std::string sortKey = "VMag";
    TResultColumn firstColumn;
    // Searches by words (rather than the list keywords) leave the search
    // text selected with the focus in the search box.
    bool wordSearch = false;
};

// The entries of the search box's list: the 88 constellation names, then
// "HR", "SAO", "FK5".
std::vector<std::string> SearchListEntries();

// Word tests of the search grammar; keywords and table entries are compared
// without ASCII letter case.
bool IsConstellationName(std::string_view word);
bool IsConstellationAbbreviation(std::string_view word);
bool IsSearchInteger(std::string_view word);  // decimal, optional sign, 32 bits
std::optional<std::string> GreekLetterCode(std::string_view word);  // "alpha" → "*a"
bool IsSingleLetter(std::string_view word);

// At most three words: separated at blanks, several blanks counting as one;
// from the fourth word on the rest of the line stays in the third word.
std::vector<std::string> SplitSearchWords(std::string_view text);

// The condition, sort key and first column for a typed text. Throws
// TSearchError for "HR" or "SAO" followed by something that is not a number.
TSearchPlan PlanSearch(std::string_view text);

// Where the designations above find no star, the forms observers also
// write: the constellation's genitive ("alpha Orionis", "alpha Canis
// Majoris", "58 Orionis"), a Greek letter typed as such ("α Ori") and a Henry
// Draper number ("HD 39801"). None for any other text.
std::optional<std::string> ObserverFormCondition(std::string_view text);

// Plans the search and runs the star query with it; when that finds no star
// and the text is one of the observers' forms, runs that instead. On any error the star
// result is left closed and the error is thrown.
TSearchPlan SearchCatalogue(TCatalogueQueries& queries, std::string_view text);

// The search text that selects one HR number, and that search run.
std::string SearchHRText(int hr);
TSearchPlan SearchHR(TCatalogueQueries& queries, int hr);

}  // namespace catalogue

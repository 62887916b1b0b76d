#include "catalogue/CatalogueSearch.h"

#include "astro/Constellations.h"
#include "catalogue/CatalogueQueries.h"
#include "catalogue/StarTexts.h"
#include "catalogue/TextCase.h"

#include <limits>
#include <utility>

namespace catalogue {

namespace {

// A typed name goes into a double-quoted literal: a double quote in it is
// doubled so that it is searched for rather than ending the literal.
std::string quotedName(std::string_view name) {
    std::string escaped;
    for (char c : name) {
        if (c == '"') escaped += '"';
        escaped += c;
    }
    return escaped;
}

std::string nameCondition(std::string_view name) {
    return "(NAME LIKE \"" + quotedName(name) + "%\")";
}

std::string conTest(std::string_view abbreviation) {
    return "(Con = \"" + AsciiUpper(abbreviation) + "\")";
}

// "HR" and "SAO" take a number; anything else would end up in the statement
// as SQL, so it is refused before the database sees it.
std::string numberAfterKeyword(std::string_view keyword, std::string_view word) {
    if (!IsSearchInteger(word))
        throw TSearchError("\"" + std::string(word) + "\" is not an " + std::string(keyword) +
                           " number. Type " + std::string(keyword) +
                           " followed by a whole number, for example \"" + std::string(keyword) +
                           " 2061\".");
    return AsciiUpper(word);
}

// The abbreviation for a constellation written as its abbreviation or its
// genitive ("Ori", "Orionis", "Canis Majoris"); empty for anything else.
std::string conAbbreviation(std::string_view word) {
    if (IsConstellationAbbreviation(word)) return std::string(word);
    for (int i = 1; i <= astro::ConstellationCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (EqualsIgnoringAsciiCase(word, astro::ConstellationGenitive[index]))
            return std::string(astro::ConstellationAbbr[index]);
    }
    return {};
}

// A star's designation before a constellation: Greek letter, single letter
// or Flamsteed number; empty when the word is none of them.
std::string designationBeforeCon(const std::string& word, const std::string& con) {
    if (const auto greek = GreekLetterCode(word))
        return "(" + conTest(con) + " AND (Bayer LIKE \"" + *greek + "%\"))";
    if (IsSingleLetter(word)) return "(" + conTest(con) + " AND (Bayer LIKE \"" + word + "%\"))";
    if (IsSearchInteger(word)) return "(" + conTest(con) + " AND (Flamsteed = " + word + "))";
    return {};
}

std::string oneWordCondition(const std::string& w0) {
    if (IsConstellationAbbreviation(w0)) return conTest(w0);
    if (IsSearchInteger(w0)) return "(HR = " + AsciiUpper(w0) + ")";
    if (const auto greek = GreekLetterCode(w0)) return "(Bayer LIKE \"" + *greek + "%\")";
    return nameCondition(w0);
}

std::string bayerAndIndex(const std::string& greek, const std::string& index, const std::string& con) {
    return "(" + conTest(con) + " AND ((Bayer LIKE \"" + greek + index + "%\") OR (Bayer LIKE \"" + greek + " " +
           index + "%\")))";
}

std::string twoWordCondition(const std::string& w0, const std::string& w1) {
    if (IsConstellationAbbreviation(w1))
        if (std::string condition = designationBeforeCon(w0, w1); !condition.empty()) return condition;
    if (AsciiUpper(w0) == "HR") return "(HR = " + numberAfterKeyword("HR", w1) + ")";
    if (AsciiUpper(w0) == "SAO") return "(SAO = " + numberAfterKeyword("SAO", w1) + ")";
    return nameCondition(w0 + " " + w1);
}

std::string threeWordCondition(const std::string& w0, const std::string& w1, const std::string& w2) {
    const auto greek = GreekLetterCode(w0);
    if (greek && IsSearchInteger(w1) && IsConstellationAbbreviation(w2)) return bayerAndIndex(*greek, w1, w2);
    return nameCondition(w0 + " " + w1 + " " + w2);
}

// The Greek letter typed as such ("α") written as its name ("alpha").
std::string greekSymbolAsName(const std::string& word);

// The forms observers also write, read only where the designations above
// found no star: the constellation's genitive ("alpha Orionis", "85 Ursae
// Majoris"), a Greek letter typed as such ("α Ori") and a Henry Draper
// number ("HD 39801"). Empty for any other text.
std::string observerFormCondition(const std::vector<std::string>& typed) {
    std::vector<std::string> words;
    for (const std::string& word : typed) words.push_back(greekSymbolAsName(word));
    if (words.size() == 2 && AsciiUpper(words[0]) == "HD" && IsSearchInteger(words[1]))
        return "(HD = " + AsciiUpper(words[1]) + ")";
    if (words.size() == 1)
        if (const auto greek = GreekLetterCode(words[0])) return "(Bayer LIKE \"" + *greek + "%\")";
    if (words.size() == 2)
        if (const std::string con = conAbbreviation(words[1]); !con.empty()) return designationBeforeCon(words[0], con);
    if (words.size() == 3) {
        const auto greek = GreekLetterCode(words[0]);
        if (const std::string con = conAbbreviation(words[2]); greek && IsSearchInteger(words[1]) && !con.empty())
            return bayerAndIndex(*greek, words[1], con);
        if (const std::string con = conAbbreviation(words[1] + " " + words[2]); !con.empty())
            return designationBeforeCon(words[0], con);
    }
    return {};
}

}  // namespace

std::vector<std::string> SearchListEntries() {
    std::vector<std::string> entries;
    for (int i = 1; i <= astro::ConstellationCount; ++i)
        entries.emplace_back(astro::ConstellationName[static_cast<std::size_t>(i)]);
    entries.insert(entries.end(), {"HR", "SAO", "FK5"});
    return entries;
}

bool IsConstellationName(std::string_view word) {
    for (int i = 1; i <= astro::ConstellationCount; ++i)
        if (EqualsIgnoringAsciiCase(word, astro::ConstellationName[static_cast<std::size_t>(i)]))
            return true;
    return false;
}

bool IsConstellationAbbreviation(std::string_view word) {
    for (int i = 1; i <= astro::ConstellationCount; ++i)
        if (EqualsIgnoringAsciiCase(word, astro::ConstellationAbbr[static_cast<std::size_t>(i)]))
            return true;
    return false;
}

bool IsSearchInteger(std::string_view word) {
    std::size_t i = 0;
    bool negative = false;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        negative = word[0] == '-';
        i = 1;
    }
    if (i == word.size()) return false;
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        value = value * 10 + (word[i] - '0');
        if (value > limit) return false;
    }
    return true;
}

namespace {

// The small Greek letters as typed from a Greek keyboard, by the name the
// catalogue's Bayer codes are spelt with.
constexpr std::pair<std::string_view, std::string_view> GreekSymbols[] = {
    {"α", "alpha"}, {"β", "beta"},  {"γ", "gamma"},   {"δ", "delta"}, {"ε", "epsilon"}, {"ζ", "zeta"},
    {"η", "eta"},   {"θ", "theta"}, {"ι", "iota"},    {"κ", "kappa"}, {"λ", "lambda"},  {"μ", "mu"},
    {"ν", "nu"},    {"ξ", "xi"},    {"ο", "omicron"}, {"π", "pi"},    {"ρ", "rho"},     {"σ", "sigma"},
    {"ς", "sigma"}, {"τ", "tau"},   {"υ", "upsilon"}, {"φ", "phi"},   {"ϕ", "phi"},     {"χ", "chi"},
    {"ψ", "psi"},   {"ω", "omega"}};

std::string greekSymbolAsName(const std::string& word) {
    for (const auto& [symbol, name] : GreekSymbols)
        if (word == symbol) return std::string(name);
    return word;
}

}  // namespace

std::optional<std::string> GreekLetterCode(std::string_view word) {
    for (char key = 'a'; key <= 'z'; ++key) {
        const std::string_view name = astro::GreekLetterName(key);
        if (!name.empty() && EqualsIgnoringAsciiCase(word, name)) return std::string{'*', key};
    }
    return std::nullopt;
}

bool IsSingleLetter(std::string_view word) {
    return word.size() == 1 &&
           ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

std::vector<std::string> SplitSearchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string_view rest = TrimBlanks(text);
    std::size_t blank;
    while (words.size() < 2 && (blank = rest.find(' ')) != std::string_view::npos) {
        words.emplace_back(rest.substr(0, blank));
        rest = TrimBlanks(rest.substr(blank + 1));
    }
    words.emplace_back(rest);
    return words;
}

TSearchPlan PlanSearch(std::string_view text) {
    TSearchPlan plan;
    const std::string_view s = TrimBlanks(text);
    // A NUL would end the statement early for the database and leave it
    // broken; no name or designation holds one.
    if (s.find('\0') != std::string_view::npos)
        throw TSearchError("The search text contains a null character. Type a name or a designation.");
    if (s.empty() || EqualsIgnoringAsciiCase(s, "ALL") || EqualsIgnoringAsciiCase(s, "HR"))
        return plan;
    if (IsConstellationName(s)) {
        // The whole line, so that names of two words such as "Canis Major" are found.
        const auto index = static_cast<std::size_t>(astro::ConstellationIndex(s));
        plan.condition = "(Con=\"" + std::string(astro::ConstellationAbbr[index]) + "\")";
        return plan;
    }
    if (EqualsIgnoringAsciiCase(s, "FK5")) {
        plan.condition = "(FK5 >= 1)";
        plan.sortKey = "FK5";
        plan.firstColumn = {"FK5", "FK5", plan.firstColumn.width};
        return plan;
    }
    if (EqualsIgnoringAsciiCase(s, "SAO")) {
        plan.condition = "(SAO >= 1)";
        plan.sortKey = "SAO";
        plan.firstColumn = {"SAO", "SAO", 48};
        return plan;
    }
    const std::vector<std::string> w = SplitSearchWords(s);
    plan.wordSearch = true;
    if (w.size() == 1) plan.condition = oneWordCondition(w[0]);
    if (w.size() == 2) plan.condition = twoWordCondition(w[0], w[1]);
    if (w.size() == 3) plan.condition = threeWordCondition(w[0], w[1], w[2]);
    return plan;
}

std::optional<std::string> ObserverFormCondition(std::string_view text) {
    std::string condition = observerFormCondition(SplitSearchWords(text));
    if (condition.empty()) return std::nullopt;
    return condition;
}

TSearchPlan SearchCatalogue(TCatalogueQueries& queries, std::string_view text) {
    queries.CloseStars();
    TSearchPlan plan = PlanSearch(text);
    queries.RunStarQuery(plan.condition, plan.sortKey);
    if (queries.rowCount() == 0)
        if (const auto observers = ObserverFormCondition(text); observers && *observers != plan.condition) {
            queries.CloseStars();
            plan.condition = *observers;
            queries.RunStarQuery(plan.condition, plan.sortKey);
        }
    return plan;
}

std::string SearchHRText(int hr) { return "HR " + std::to_string(hr); }

TSearchPlan SearchHR(TCatalogueQueries& queries, int hr) {
    return SearchCatalogue(queries, SearchHRText(hr));
}

}  // namespace catalogue

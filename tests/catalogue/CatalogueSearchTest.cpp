/*
 * Tests the search layer. PlanSearch turns typed text into a TSearchPlan holding a condition, a
 * sort key, a first column and a word-search flag. ObserverFormCondition gives the second reading
 * of genitives, Greek letters and HD numbers. Further tests cover word splitting, the search list,
 * and SearchCatalogue and SearchHR against a seven-star fixture. Plans are checked as text, and
 * searches by the HRs they return in VMag order.
 */
#include "CatalogueFixture.h"

#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"

#include <gtest/gtest.h>

namespace {

using namespace catalogue;

// The defaults are sort by VMag, no first column and a word search, so most cases give only the
// input and the condition.
struct SearchCase {
    const char* input;
    const char* condition;
    const char* sortKey = "VMag";
    TResultColumn firstColumn = {};
    bool wordSearch = true;
};

// The first columns expected when a plan comes from the FK5 or SAO keyword.
const TResultColumn FK5Column{"FK5", "FK5", 31};
const TResultColumn SAOColumn{"SAO", "SAO", 48};

class SearchGrammar : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchGrammar, BuildsConditionSortKeyAndFirstColumn) {
    const SearchCase& c = GetParam();
    const TSearchPlan plan = PlanSearch(c.input);
    EXPECT_EQ(plan.condition, c.condition);
    EXPECT_EQ(plan.sortKey, c.sortKey);
    EXPECT_EQ(plan.firstColumn, c.firstColumn);
    EXPECT_EQ(plan.wordSearch, c.wordSearch);
}

// HR takes only words that fit a 32-bit int: "2147483647" is an HR, while "2147483648" falls back
// to NAME LIKE. A leading "+" or zeros pass into the SQL as typed. Greek names become Bayer codes
// ("theta" to "*q", "phi" to "*j"). The fallback rejoins the words with single blanks, so "a  b
// c    d" gives "a b c    d" because the third word keeps its inner blanks. A typed double quote
// is doubled inside the literal.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SearchGrammar,
    testing::Values(
        // All stars.
        SearchCase{"", "", "VMag", {}, false},
        SearchCase{"   ", "", "VMag", {}, false},
        SearchCase{"\t hr \r\n", "", "VMag", {}, false},
        SearchCase{"HR", "", "VMag", {}, false},
        SearchCase{"all", "", "VMag", {}, false},
        SearchCase{"ALL", "", "VMag", {}, false},
        // Constellation names, whole line, any letter case.
        SearchCase{"orion", "(Con=\"Ori\")", "VMag", {}, false},
        SearchCase{"  Orion  ", "(Con=\"Ori\")", "VMag", {}, false},
        SearchCase{"Canis Major", "(Con=\"CMa\")", "VMag", {}, false},
        SearchCase{"canis major", "(Con=\"CMa\")", "VMag", {}, false},
        SearchCase{"Corona Australis", "(Con=\"CrA\")", "VMag", {}, false},
        SearchCase{"canis", "(NAME LIKE \"canis%\")"},
        SearchCase{"Canis  Major", "(NAME LIKE \"Canis Major%\")"},
        // The catalogue keywords.
        SearchCase{"fk5", "(FK5 >= 1)", "FK5", FK5Column, false},
        SearchCase{"FK5", "(FK5 >= 1)", "FK5", FK5Column, false},
        SearchCase{"sao", "(SAO >= 1)", "SAO", SAOColumn, false},
        SearchCase{"Sao", "(SAO >= 1)", "SAO", SAOColumn, false},
        // One word.
        SearchCase{"ori", "(Con = \"ORI\")"},
        SearchCase{"Ser", "(Con = \"SER\")"},
        SearchCase{"2061", "(HR = 2061)"},
        SearchCase{"1", "(HR = 1)"},
        SearchCase{"+1", "(HR = +1)"},
        SearchCase{"007", "(HR = 007)"},
        SearchCase{"2147483647", "(HR = 2147483647)"},
        SearchCase{"-2147483648", "(HR = -2147483648)"},
        SearchCase{"2147483648", "(NAME LIKE \"2147483648%\")"},
        SearchCase{"-2147483649", "(NAME LIKE \"-2147483649%\")"},
        SearchCase{"+", "(NAME LIKE \"+%\")"},
        SearchCase{"alpha", "(Bayer LIKE \"*a%\")"},
        SearchCase{"THETA", "(Bayer LIKE \"*q%\")"},
        SearchCase{"omicron", "(Bayer LIKE \"*o%\")"},
        SearchCase{"f", "(NAME LIKE \"f%\")"},
        SearchCase{"Sir", "(NAME LIKE \"Sir%\")"},
        SearchCase{"SAO12", "(NAME LIKE \"SAO12%\")"},
        // Two words.
        SearchCase{"Alpha Ori", "((Con = \"ORI\") AND (Bayer LIKE \"*a%\"))"},
        SearchCase{"alpha  Ori", "((Con = \"ORI\") AND (Bayer LIKE \"*a%\"))"},
        SearchCase{"phi Ori", "((Con = \"ORI\") AND (Bayer LIKE \"*j%\"))"},
        SearchCase{"A Car", "((Con = \"CAR\") AND (Bayer LIKE \"A%\"))"},
        SearchCase{"b ori", "((Con = \"ORI\") AND (Bayer LIKE \"b%\"))"},
        SearchCase{"58 Ori", "((Con = \"ORI\") AND (Flamsteed = 58))"},
        SearchCase{"+5 ori", "((Con = \"ORI\") AND (Flamsteed = +5))"},
        SearchCase{"hr 2061", "(HR = 2061)"},
        SearchCase{"Hr  +7", "(HR = +7)"},
        SearchCase{"sao 12", "(SAO = 12)"},
        SearchCase{"SAO -3", "(SAO = -3)"},
        SearchCase{"1 2", "(NAME LIKE \"1 2%\")"},
        SearchCase{"Alpha Centauri", "(NAME LIKE \"Alpha Centauri%\")"},
        SearchCase{"Alpha Centaurus", "(NAME LIKE \"Alpha Centaurus%\")"},
        SearchCase{"alpha Orionis", "(NAME LIKE \"alpha Orionis%\")"},
        SearchCase{"HD 39801", "(NAME LIKE \"HD 39801%\")"},
        SearchCase{"α Ori", "(NAME LIKE \"α Ori%\")"},
        SearchCase{"AB Ori", "(NAME LIKE \"AB Ori%\")"},
        // Three words; from the fourth on the rest stays in the third.
        SearchCase{"theta 1 Ori", "((Con = \"ORI\") AND ((Bayer LIKE \"*q1%\") OR (Bayer LIKE \"*q 1%\")))"},
        SearchCase{"theta  +1   ori", "((Con = \"ORI\") AND ((Bayer LIKE \"*q+1%\") OR (Bayer LIKE \"*q +1%\")))"},
        SearchCase{"theta x Ori", "(NAME LIKE \"theta x Ori%\")"},
        SearchCase{"A 1 Ori", "(NAME LIKE \"A 1 Ori%\")"},
        SearchCase{"alpha 1 Cen x", "(NAME LIKE \"alpha 1 Cen x%\")"},
        SearchCase{"a  b   c    d", "(NAME LIKE \"a b c    d%\")"},
        // Typed double quotes are searched for, not ending the literal; the
        // wildcard stays a wildcard.
        SearchCase{"O\"Neil", "(NAME LIKE \"O\"\"Neil%\")"},
        SearchCase{"\"\" \"", "(NAME LIKE \"\"\"\"\" \"\"%\")"},
        SearchCase{"O'Neil", "(NAME LIKE \"O'Neil%\")"},
        SearchCase{"%geuse", "(NAME LIKE \"%geuse%\")"}));

// Where the designations find no star, a constellation's genitive stands
// for its abbreviation, a Greek letter may be typed as such, and HD takes a
// number as HR does; other texts have no second reading.
struct ObserverFormCase {
    const char* input;
    const char* condition;  // empty: none
};

class ObserverForms : public testing::TestWithParam<ObserverFormCase> {};

TEST_P(ObserverForms, ReadTheGenitiveGreekLettersAndHD) {
    const ObserverFormCase& c = GetParam();
    // An empty optional means there is no second reading, and value_or("") turns it into the
    // case's empty condition.
    const std::optional<std::string> condition = ObserverFormCondition(c.input);
    EXPECT_EQ(condition.value_or(""), c.condition) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    GenitiveGreekAndHD, ObserverForms,
    testing::Values(
        ObserverFormCase{"alpha Orionis", "((Con = \"ORI\") AND (Bayer LIKE \"*a%\"))"},
        ObserverFormCase{"Alpha Centauri", "((Con = \"CEN\") AND (Bayer LIKE \"*a%\"))"},
        ObserverFormCase{"α Orionis", "((Con = \"ORI\") AND (Bayer LIKE \"*a%\"))"},
        ObserverFormCase{"θ Ori", "((Con = \"ORI\") AND (Bayer LIKE \"*q%\"))"},
        ObserverFormCase{"ς Sco", "((Con = \"SCO\") AND (Bayer LIKE \"*s%\"))"},
        ObserverFormCase{"β", "(Bayer LIKE \"*b%\")"},
        ObserverFormCase{"b orionis", "((Con = \"ORI\") AND (Bayer LIKE \"b%\"))"},
        ObserverFormCase{"58 Orionis", "((Con = \"ORI\") AND (Flamsteed = 58))"},
        ObserverFormCase{"theta 1 Orionis",
                         "((Con = \"ORI\") AND ((Bayer LIKE \"*q1%\") OR (Bayer LIKE \"*q 1%\")))"},
        ObserverFormCase{"θ 1 Orionis", "((Con = \"ORI\") AND ((Bayer LIKE \"*q1%\") OR (Bayer LIKE \"*q 1%\")))"},
        ObserverFormCase{"alpha Canis Majoris", "((Con = \"CMA\") AND (Bayer LIKE \"*a%\"))"},
        ObserverFormCase{"85 ursae majoris", "((Con = \"UMA\") AND (Flamsteed = 85))"},
        ObserverFormCase{"HD 39801", "(HD = 39801)"},
        ObserverFormCase{"hd  +39801", "(HD = +39801)"},
        ObserverFormCase{"alpha Canis Major", ""},
        ObserverFormCase{"alpha Orion", ""},
        ObserverFormCase{"Orionis", ""},
        ObserverFormCase{"HD x", ""},
        ObserverFormCase{"HD", ""},
        ObserverFormCase{"Sir", ""}));

TEST(SearchGrammar, NonNumbersAfterHRAndSAOAreRefused) {
    // Each word after HR or SAO must be a whole number that fits an int. Anything else, including
    // a word carrying SQL text, is refused instead of being placed in the statement.
    for (const char* input : {"hr x", "HR 1)OR(1=1", "hr 99999999999", "sao 1.5", "SAO abc"}) {
        try {
            PlanSearch(input);
            ADD_FAILURE() << "accepted: " << input;
        } catch (const TSearchError& error) {
            // The second word is the one the message quotes; for "HR 1)OR(1=1" it is "1)OR(1=1".
            const std::string word = SplitSearchWords(input)[1];
            EXPECT_NE(std::string(error.what()).find("\"" + word + "\" is not an"), std::string::npos)
                << error.what();
        }
    }
}

TEST(SearchGrammar, TextWithANullCharacterIsRefused) {
    // Found by fuzzing: the NUL cut the statement short and the database refused it.
    const std::string input("Alp\t\0\0\0ri", 9);
    EXPECT_THROW(PlanSearch(input), TSearchError);
    EXPECT_THROW(PlanSearch(std::string("58 O\0ri", 8)), TSearchError);
    // At either end it is a control character like any other and trimmed.
    EXPECT_EQ(PlanSearch(std::string("ori\0", 4)).condition, "(Con = \"ORI\")");
}

TEST(SearchGrammar, WordsSplitAtBlanksIntoAtMostThree) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(SplitSearchWords("alpha"), Words{"alpha"});
    EXPECT_EQ(SplitSearchWords(" alpha   Ori "), (Words{"alpha", "Ori"}));
    // From the fourth word on, the rest stays in the third word, blanks and all.
    EXPECT_EQ(SplitSearchWords("alpha 1 Cen x"), (Words{"alpha", "1", "Cen x"}));
    EXPECT_EQ(SplitSearchWords("alpha\tOri"), Words{"alpha\tOri"});  // only the blank separates
}

TEST(SearchGrammar, ListHoldsTheConstellationNamesThenTheCatalogues) {
    const std::vector<std::string> entries = SearchListEntries();
    // 91 entries are the 88 constellations at indices 0 to 87 followed by the three catalogues.
    ASSERT_EQ(entries.size(), 91u);
    EXPECT_EQ(entries.front(), "Andromeda");
    EXPECT_EQ(entries[13], "Canis Major");
    EXPECT_EQ(entries[87], "Vulpecula");
    EXPECT_EQ(std::vector<std::string>(entries.end() - 3, entries.end()),
              (std::vector<std::string>{"HR", "SAO", "FK5"}));
}

class CatalogueSearchTest : public testing::Test {
protected:
    void SetUp() override {
        // SAO and FK5 are not parameters of Star, so they are set on the row afterwards.
        TStarRow sao = Star(6, nullptr, nullptr, std::nullopt, "And", 6.0);
        sao.SAO = 12;
        TStarRow fk5 = Star(7, "Vega", "*a", 3, "Lyr", 0.03);
        fk5.FK5 = 699;
        // In VMag order these are 5 (-1.46), 7 (0.03), 2 (0.12), 1 (0.5), 3 (5.0), 6 (6.0) and 4
        // (6.7), which is what search("") returns.
        fixture.create({
            Star(1, "Betelgeuse", "*a", 58, "Ori", 0.5),
            Star(2, "Rigel", "*b", 19, "Ori", 0.12),
            Star(3, "O\"Neil", nullptr, std::nullopt, "Ori", 5.0),
            Star(4, "O'Brien", "*q1", 41, "Ori", 6.7),
            Star(5, "Sirius", "*a", 9, "CMa", -1.46),
            sao,
            fk5,
        });
        queries.ConfigureCatalogue(fixture.dataFolder());
    }

    std::vector<int> search(const std::string& text) {
        SearchCatalogue(queries, text);
        std::vector<int> result;
        // Every fixture row has an HR, so dereferencing it is valid here.
        for (const TStarRow& row : queries.stars()) result.push_back(*row.HR);
        return result;
    }

    CatalogueFixture fixture;
    TCatalogueQueries queries;
};

TEST_F(CatalogueSearchTest, FindsTheStarsOfEachKindOfSearch) {
    using HRs = std::vector<int>;
    EXPECT_EQ(search(""), (HRs{5, 7, 2, 1, 3, 6, 4}));
    // "orion" gives Con="Ori" and "ORI" gives Con = "ORI"; NOCASE makes both match. "alpha"
    // matches "*a" for HRs 5, 7 and 1. "theta 1 Ori" matches "*q1". "%geuse" keeps its wildcard.
    // "O\"Neil" matches because its quote is doubled. "Canis Minor" finds no star of that
    // constellation.
    EXPECT_EQ(search("orion"), (HRs{2, 1, 3, 4}));
    EXPECT_EQ(search("ORI"), (HRs{2, 1, 3, 4}));
    EXPECT_EQ(search("alpha"), (HRs{5, 7, 1}));
    EXPECT_EQ(search("alpha ori"), HRs{1});
    EXPECT_EQ(search("theta 1 Ori"), HRs{4});
    EXPECT_EQ(search("58 ori"), HRs{1});
    EXPECT_EQ(search("hr 2"), HRs{2});
    EXPECT_EQ(search("sao 12"), HRs{6});
    EXPECT_EQ(search("sao"), HRs{6});
    EXPECT_EQ(search("fk5"), HRs{7});
    EXPECT_EQ(search("rig"), HRs{2});
    EXPECT_EQ(search("%geuse"), HRs{1});
    EXPECT_EQ(search("O\"Neil"), HRs{3});
    EXPECT_EQ(search("o'brien"), HRs{4});
    EXPECT_EQ(search("Canis Minor"), HRs{});
    // An empty result still leaves the star result open.
    EXPECT_TRUE(queries.starsOpen());
}

TEST_F(CatalogueSearchTest, AQuoteCannotWidenTheSearch) {
    // The quotes are doubled or kept inside the literal, so the whole text stays one name pattern
    // that matches nothing.
    EXPECT_EQ(search("x\") OR (1=1) OR (NAME LIKE \""), std::vector<int>{});
    EXPECT_EQ(search("x') OR (1=1) OR (NAME LIKE '"), std::vector<int>{});
}

TEST_F(CatalogueSearchTest, RefusedTextLeavesNoRows) {
    search("");
    ASSERT_EQ(queries.rowCount(), 7);
    // Refusing the text also closes the previous seven-row result.
    EXPECT_THROW(SearchCatalogue(queries, "hr 1)OR(1=1"), TSearchError);
    EXPECT_FALSE(queries.starsOpen());
    EXPECT_EQ(queries.rowCount(), 0);
}

TEST_F(CatalogueSearchTest, SearchHRSelectsOneStar) {
    EXPECT_EQ(SearchHRText(2061), "HR 2061");
    // SearchHR runs its plan on the queries and returns the plan.
    const TSearchPlan plan = SearchHR(queries, 5);
    EXPECT_EQ(plan.condition, "(HR = 5)");
    ASSERT_EQ(queries.rowCount(), 1);
    EXPECT_EQ(queries.currentRow()->NAME, "Sirius");
}

}  // namespace

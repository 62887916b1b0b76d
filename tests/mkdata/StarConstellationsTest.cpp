#include "mkdata/StarConstellations.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

namespace {

using mkdata::BscRow;
using mkdata::RemarkPlacesStarIn;
namespace bsc = mkdata::bsc;

TEST(RemarkPlacesStarIn, RecognisesTheCataloguesWayOfSayingWhereAStarLies) {
    const struct {
        const char* remark;
        const char* abbreviation;
        bool places;
    } cases[] = {
        {"4 Cet in Psc.", "Psc", true},
        {"49 Eri, in Tau.", "Tau", true},
        {"Formerly called 55 Cam, in UMa.", "UMa", true},
        {"34 Vul in Peg. Very close to boundary.", "Peg", true},
        {"Formerly called DS Peg, now in Cyg", "Cyg", true},
        {"4 Cet in Psc.", "Cet", false},
        {"In UMa cluster; Sirius group? UMa stream.", "UMa", false},
        {"Presumably originated in Ori 1 assoc.", "Ori", false},
        {"Member of the group within Psc.", "Psc", false},
        {"4 Cet in Pscx.", "Psc", false},
        {"in", "Psc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemarkPlacesStarIn(c.remark, c.abbreviation), c.places) << c.remark << " / " << c.abbreviation;
}

BscRow star(long long hr, std::optional<double> raHours, const char* designated = nullptr) {
    BscRow row;
    row[bsc::HR] = hr;
    if (raHours) {
        row[bsc::FRA] = *raHours * 3.14159265358979323846 / 12.0;
        row[bsc::FDEC] = 0.1;
    }
    if (designated) row[bsc::Con] = std::string(designated);
    return row;
}

TEST(AssignConstellations, DesignationWinsAndDisagreementsAreCountedWithTheirRemarks) {
    std::vector<BscRow> rows = {star(1, 1.5), star(2, 4.5, "Cet"), star(3, 4.5, "Tau"), star(4, 13.5, "Cen"),
                                star(5, std::nullopt)};
    const std::vector<mkdata::BscNote> notes = {{1, 4, 1, "N", "Phi Cen lies in Lup."},
                                                {2, 2, 1, "N", "Nothing about its place."}};
    const auto report = mkdata::assignConstellations(
        rows, notes, mkdata::testing::hourLocator({{1, "And"}, {4, "Tau"}, {13, "Lup"}}));

    EXPECT_EQ(std::get<std::string>(rows[0][bsc::Con]), "And");
    EXPECT_EQ(std::get<std::string>(rows[1][bsc::Con]), "Cet");
    EXPECT_EQ(std::get<std::string>(rows[2][bsc::Con]), "Tau");
    EXPECT_EQ(std::get<std::string>(rows[3][bsc::Con]), "Cen");
    EXPECT_TRUE(mkdata::isNull(rows[4][bsc::Con]));
    EXPECT_EQ(report.fromBoundaries, 1);
    EXPECT_EQ(report.fromDesignation, 3);
    ASSERT_EQ(report.disagreements.size(), 2u);
    EXPECT_EQ(report.disagreements[0].hr, 2);
    EXPECT_EQ(report.disagreements[0].located, "Tau");
    EXPECT_FALSE(report.disagreements[0].noted);
    EXPECT_EQ(report.disagreements[1].hr, 4);
    EXPECT_TRUE(report.disagreements[1].noted);
    EXPECT_EQ(report.unexplained(), 1);
}

TEST(AssignConstellations, AStarNoBoundaryHoldsIsAnError) {
    std::vector<BscRow> rows = {star(7, 20.5)};
    try {
        mkdata::assignConstellations(rows, {}, mkdata::testing::hourLocator({}));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("HR 7"), std::string::npos) << error.what();
    }
}

}  // namespace

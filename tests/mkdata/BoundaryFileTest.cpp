/*
 * Checks the reading of constellation boundary polygons. The published catalogue file, when
 * present, must give the expected polygon and corner counts, owners, constellation numbers and
 * pole flags. Malformed text read from a stream must throw BoundaryFileError, with a message that
 * names the stream and the failing line.
 */
#include "boundarytable/BoundaryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using boundarytable::BoundaryFileError;

TEST(BoundaryFile, ReadsThePublishedCatalogue) {
    const std::filesystem::path file = std::filesystem::path(LUMAREL_CATALOGUES) / "boundaries" / "constbnd.dat";
    // The test is skipped rather than failed when the catalogue file is not in the folder the
    // macro names.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no " << file;
    const auto polygons = boundarytable::readBoundaryFile(file);
    ASSERT_EQ(polygons.size(), 89u);
    std::size_t corners = 0;
    for (const auto& polygon : polygons) corners += polygon.corners.size();
    EXPECT_EQ(corners, 1562u);
    // The two Ser polygons share constellation number 76; from polygon 77 on, the number again
    // equals the index.
    EXPECT_EQ(polygons[75].owner, "Ser1");
    EXPECT_EQ(polygons[76].owner, "Ser2");
    EXPECT_EQ(polygons[75].constellation, 76);
    EXPECT_EQ(polygons[76].constellation, 76);
    EXPECT_EQ(polygons[77].constellation, 77);
    for (const auto& polygon : polygons) {
        // Only UMi's polygon encloses the north pole (+1) and only Oct's the south pole (-1);
        // every other polygon must give 0.
        const int pole = polygon.owner == "UMi" ? 1 : polygon.owner == "Oct" ? -1 : 0;
        EXPECT_EQ(polygon.enclosedPole, pole) << polygon.owner;
    }
}

TEST(BoundaryFile, MalformedTextIsRejectedAtItsLine) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"22.0 +34.5 And\r\n22.5 +35.0 And Lac\r\n", "f:2: the edge to this corner runs along neither"},
        {" 1.0 +10.0 Ant\n", "f:1: expected the polygon of And, found Ant"},
        {"0.0 +30.0 And\n1.0 +30.0 And Psc\n1.0 +31.0 Ant\n", "f:3: the polygon of And is not closed before Ant"},
        {"0.0 +30.0 And\n1.0 +30.0 And Psc\n1.0 +31.0 And Psc\n", "f:3: the polygon of And is not closed at the end"},
        {"x +30.0 And\n", "f:1: the right ascension \"x\" is no number"},
        {"25.0 +30.0 And\n", "f:1: the right ascension 25.0 lies outside 0..24 hours"},
        {"1.0 -91.0 And\n", "f:1: the declination -91.0 lies outside"},
        {"1.0 +30.0\n", "f:1: expected right ascension, declination"},
        {"0.0 +30.0 And\n12.0 +30.0 And Psc\n", "f:2: the edge to this corner spans 12 hours"},
        {"0 30 And\n1 30 And x\n1 31 And x\n0 31 And x\n0 30 And x\n", "f:5: found 1 polygons, expected 89"},
        {"", "f:0: found 0 polygons, expected 89"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        try {
            boundarytable::readBoundaryPolygons(in, "f");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const BoundaryFileError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
    }
}

}  // namespace

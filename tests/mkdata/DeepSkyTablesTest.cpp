/*
 * Checks the deep-sky tables kept beside OpenNGC: the rule that picks an object's magnitude, the
 * rewriting of names (Greek abbreviations written out, a database component suffix dropped), and
 * whole builds. The build tests use the DeepSkyDataTest fixture. They write a magnitudes,
 * added-objects or corrections table into the fixture's sources, run buildDeepSkyData, and read
 * the output back with readDeepSkyFile, so each test's rows sit on top of the fixture's OpenNGC
 * objects. The defect tests pass a good base table and a list of bad rows to
 * expectEachDefectRefused, each bad row paired with part of the message the build must give for
 * it.
 */
#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/DeepSkyNames.h"
#include "mkdata/SourceError.h"

#include "DeepSkyFixture.h"
#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <typeinfo>

// Our tables beside OpenNGC: the magnitude rule, the objects we add, the
// corrections, and names as observers write them.

namespace {

using namespace mkdata::testing;

// Kind codes set on OpenNgcObject::kind. The magnitude rule treats a galaxy differently from a
// globular cluster or a nebula, as the cases below show.
constexpr int Galaxy = 4;
constexpr int Globular = 3;
constexpr int Nebula = 7;

// A published value always wins. Otherwise a galaxy takes V unless B is brighter: V 8.3 beside B
// 8.9 gives 8.3, but V 11.11 beside B 7.94 gives 7.94. A globular takes V even when it is fainter
// than B, and an object with no value at all gets 99.
TEST(DeepSkyMagnitude, ThePublishedVisualMagnitudeElseAPlausibleVElseB) {
    const struct {
        const char* what;
        int kind;
        // Any of the three sources may be absent; magnitude is the result expected, with 99
        // standing for none.
        std::optional<double> v, b, published;
        double magnitude;
    } cases[] = {
        {"a galaxy's V brighter than B", Galaxy, 8.3, 8.9, std::nullopt, 8.3},
        {"a galaxy's V as bright as B", Galaxy, 9.0, 9.0, std::nullopt, 9.0},
        // The Sculptor Galaxy in OpenNGC: V 11.11 beside B 7.94.
        {"a galaxy's V fainter than B", Galaxy, 11.11, 7.94, std::nullopt, 7.94},
        {"a galaxy's V alone", Galaxy, 9.5, std::nullopt, std::nullopt, 9.5},
        {"a galaxy's B alone", Galaxy, std::nullopt, 9.59, std::nullopt, 9.59},
        {"a galaxy's published value before a wrong V", Galaxy, 11.11, 7.94, 7.1, 7.1},
        // A cluster's colour may be anything reddening makes it: no rule.
        {"a globular's V fainter than B", Globular, 6.3, 3.0, std::nullopt, 6.3},
        // M 10: OpenNGC's V is corrected for reddening; observers see 6.6.
        {"a globular's published value", Globular, 4.98, std::nullopt, 6.6, 6.6},
        {"a nebula without any", Nebula, std::nullopt, std::nullopt, std::nullopt, 99},
        {"a nebula's published value alone", Nebula, std::nullopt, std::nullopt, 7.7, 7.7},
    };
    // A fresh object for each case, so nothing set by an earlier case carries over; the case's
    // text labels any failure.
    for (const auto& c : cases) {
        mkdata::OpenNgcObject object;
        object.kind = c.kind;
        object.vMag = c.v;
        object.bMag = c.b;
        object.publishedMag = c.published;
        EXPECT_EQ(object.magnitude(), c.magnitude) << c.what;
    }
}

// An abbreviation is written out only as a whole word followed by a space and a constellation
// abbreviation written as such: "tet Car" becomes "theta Car", but "tet car", "Ptet Car", "tet
// Cart" and a lone "tet" stay as they are. Names already written out, such as "eta" and "rho",
// pass through unchanged, and the empty string stays empty.
TEST(DeepSkyNames, GreekLetterAbbreviationsBeforeAConstellationAreWrittenOut) {
    const struct {
        const char* source;
        const char* written;
    } cases[] = {{"tet Car Cluster", "theta Car Cluster"},
                 {"lam Cen Nebula", "lambda Cen Nebula"},
                 {"omi Vel Cluster", "omicron Vel Cluster"},
                 {"Carina Nebula, eta Car Nebula", "Carina Nebula, eta Car Nebula"},
                 {"rho Oph Nebula", "rho Oph Nebula"},
                 {"the tet Car", "the theta Car"},
                 // Not before a constellation, or not a whole word: unchanged.
                 {"tet Cluster", "tet Cluster"},
                 {"tet car Cluster", "tet car Cluster"},
                 {"Ptet Car", "Ptet Car"},
                 {"tet Cart", "tet Cart"},
                 {"tet", "tet"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(mkdata::withGreekLettersWrittenOut(c.source), c.written) << c.source;
}

// Only a trailing " NED" with exactly two digits after a name is dropped: "NGC 4656 NED01" becomes
// "NGC 4656". One digit, letters, or a suffix with no name before it leave the text unchanged.
TEST(DeepSkyNames, TheComponentSuffixOfTheNasaIpacDatabaseIsDropped) {
    const struct {
        const char* source;
        const char* plain;
    } cases[] = {{"NGC 4656 NED01", "NGC 4656"}, {"IC 80 NED02", "IC 80"}, {"NGC 4656", "NGC 4656"},
                 {"NGC 4656 NED1", "NGC 4656 NED1"}, {"NGC 4656 NEDxx", "NGC 4656 NEDxx"}, {" NED01", " NED01"}};
    for (const auto& c : cases) EXPECT_EQ(mkdata::withoutComponentSuffix(c.source), c.plain) << c.source;
}

// Linear search by Name(). Returns null when no object has the name, so tests can assert that a
// name is gone; the pointer is valid only while objects lives.
const chart::TDeepSkyObject* named(const std::vector<std::unique_ptr<chart::TDeepSkyObject>>& objects,
                                   const std::string& name) {
    for (const auto& object : objects)
        if (object->Name() == name) return object.get();
    return nullptr;
}

// The magnitudes table is semicolon-separated: Name;Designation;Magnitude;Source. Its values
// replace the ones OpenNGC's V or B would give, and the summary holds one entry for each of the
// two rows.
TEST_F(DeepSkyDataTest, ThePublishedMagnitudeGoesBeforeOpenNgcsValues) {
    writeText(magnitudes(), "Name;Designation;Magnitude;Source\nNGC2244;;5.3;a book\nNGC4486;M 87;8.6;another book\n");
    const mkdata::DeepSkySummary summary = mkdata::buildDeepSkyData(sources(), target);
    const auto objects = readDeepSkyFile(target);
    EXPECT_EQ(named(objects, "NGC 2244")->Magnitude(), 5.3);  // OpenNGC: V 4.80
    EXPECT_EQ(named(objects, "M 87")->Magnitude(), 8.6);      // OpenNGC: B 9.59
    EXPECT_EQ(summary.publishedMagnitudes.size(), 2u);
}

// Each added row gives name, other name, kind, RA as hh:mm:ss, signed Dec, size in arcminutes,
// magnitude, details and source. The kind picks the drawn type: OCl becomes a TOpenCluster and
// DrkN a TNebula.
TEST_F(DeepSkyDataTest, AddedObjectsAreDrawnAsTheirKindWithTheirPublishedValues) {
    writeText(addedObjects(), std::string(AddedObjectsHeader) +
                                  "\nCr 399;;OCl;19:25:24;+20:11:00;60;3.6;Coathanger, Brocchi's Cluster;a book\n"
                                  "M 24;IC 4715;OCl;18:16:54;-18:29:00;90;4.6;Star Cloud;a list\n"
                                  "Coalsack;C 99;DrkN;12:50:00;-62:30:00;420;;;an atlas\n");
    const mkdata::DeepSkySummary summary = mkdata::buildDeepSkyData(sources(), target);
    // The written count covers the fixture's own objects together with the three added rows.
    EXPECT_EQ(summary.written, 17);
    const auto objects = readDeepSkyFile(target);
    const chart::TDeepSkyObject* coathanger = named(objects, "Cr 399");
    ASSERT_NE(coathanger, nullptr);
    EXPECT_EQ(typeid(*coathanger), typeid(chart::TOpenCluster));
    EXPECT_EQ(coathanger->Magnitude(), 3.6);
    EXPECT_EQ(coathanger->Size(), 60);
    // RA is read in hours and stored in degrees: 19h25m24s is 19.42333 hours, and times 15 that is
    // 291.35 degrees.
    EXPECT_NEAR(coathanger->RA2000(), (19 + 25 / 60.0 + 24 / 3600.0) * 15, 1e-9);
    EXPECT_NEAR(coathanger->Dec2000(), 20 + 11 / 60.0, 1e-9);
    EXPECT_EQ(coathanger->Details(), "Coathanger, Brocchi's Cluster");
    const chart::TDeepSkyObject* starCloud = named(objects, "M 24");
    ASSERT_NE(starCloud, nullptr);
    EXPECT_EQ(starCloud->AltName(), "IC 4715");
    // The sign applies to the whole value: -18:29:00 is -(18 + 29/60) = -18.4833, not -18 + 29/60.
    EXPECT_NEAR(starCloud->Dec2000(), -(18 + 29 / 60.0), 1e-9);
    const auto* coalsack = dynamic_cast<const chart::TNebula*>(named(objects, "Coalsack"));
    ASSERT_NE(coalsack, nullptr);
    EXPECT_EQ(coalsack->AltName(), "C 99");
    // The dark nebula's row leaves magnitude and details empty, so it gets 99 and the details
    // "dark nebula".
    EXPECT_EQ(coalsack->Magnitude(), 99);  // a dark nebula: drawn as its outline
    EXPECT_EQ(coalsack->PrimarySize(), 420);
    EXPECT_EQ(coalsack->Details(), "dark nebula");
}

// The base table already holds Cr 2, so a second Cr 2 row is refused as a duplicate. Kinds are
// matched case-sensitively. A dark nebula must leave magnitude blank, and any other kind needs one
// from -2 to 25. Size must be above 0, the row needs an object and a source, and a name or other
// name OpenNGC already draws is refused. The last row holds bytes that code page 1252 cannot
// represent.
TEST_F(DeepSkyDataTest, AWrongAddedObjectStopsNamingTheTableLine) {
    const TableDefect defects[] = {
        {"Cr 1;;Ocl;01:00:00;+10:00:00;10;5.0;;a book", "the kind \"Ocl\" of Cr 1 is none of OCl, Cl+N, Neb, DrkN"},
        {"Cr 1;;OCl;01:00:00;+10:00:00;10;;;a book", "the magnitude of Cr 1 is not a number from -2 to 25: \"\""},
        {"Cr 1;;DrkN;01:00:00;+10:00:00;10;5.0;;a book", "Cr 1 is a dark nebula: it has no magnitude"},
        {"Cr 1;;OCl;25:00:00;+10:00:00;10;5.0;;a book", "the right ascension \"25:00:00\" is not of the form"},
        {"Cr 1;;OCl;01:00:00;10:00:00;10;5.0;;a book", "the declination \"10:00:00\" needs a sign"},
        {"Cr 1;;OCl;01:00:00;+10:00:00;0;5.0;;a book", "the size of Cr 1 is not a number of arcminutes above 0"},
        {"Cr 1;;OCl;01:00:00;+10:00:00;10;5.0;;", "Cr 1 names no source"},
        {";;OCl;01:00:00;+10:00:00;10;5.0;;a book", "the row names no object"},
        {"Cr 2;;OCl;01:00:00;+10:00:00;10;5.0;;a book", "Cr 2 has an earlier row already"},
        // The fixture's OpenNGC has the Pleiades as M 45 and Mel 22.
        {"M 45;;OCl;03:47:00;+24:07:00;120;1.6;;a book", "OpenNGC has M 45 among the objects the chart draws already"},
        {"Pleiades;Mel 22;OCl;03:47:00;+24:07:00;120;1.6;;a book", "OpenNGC has Mel 22 among the objects"},
        {"Cr 1;;OCl;01:00:00;+10:00:00;10;5.0;\xCE\xB1 Per;a book", "holds a character code page 1252 cannot hold"},
    };
    expectEachDefectRefused(addedObjects(),
                            std::string(AddedObjectsHeader) + "\nCr 2;;OCl;02:00:00;+10:00:00;10;5.0;;a book", defects);
}

// Correction rows are object;field;value;source. Label replaces the drawn name, so M 13 no longer
// appears once it is labelled "omega Her". Other sets the alternate name, Names sets the details
// with Greek abbreviations written out, and RA, Dec and Size override place and size. Corrections
// also reach added objects, as Cr 1 shows.
TEST_F(DeepSkyDataTest, CorrectionsSetLabelsNamesPlacesAndSizes) {
    writeText(addedObjects(), std::string(AddedObjectsHeader) + "\nCr 1;;OCl;01:00:00;+10:00:00;10;5.0;;a book\n");
    writeText(corrections(), std::string(CorrectionsHeader) +
                                 "\nNGC6205;Label;omega Her;a book\n"
                                 "NGC6205;Other;NGC 6205;a book\n"
                                 "NGC2244;Names;tet Mon Cluster, the Satellite;a book\n"
                                 "NGC2244;RA;06:32:00;a catalogue\n"
                                 "NGC2244;Dec;+04:52:00;a catalogue\n"
                                 "NGC2244;Size;30;a catalogue\n"
                                 "Cr 1;Label;The One;a book\n"
                                 "C041;Label;Hyades;a book\n"
                                 "C041;Other;C 41;a book\n");
    mkdata::buildDeepSkyData(sources(), target);
    const auto objects = readDeepSkyFile(target);
    const chart::TDeepSkyObject* m13 = named(objects, "omega Her");
    ASSERT_NE(m13, nullptr);
    EXPECT_EQ(m13->AltName(), "NGC 6205");
    EXPECT_EQ(named(objects, "M 13"), nullptr);
    const chart::TDeepSkyObject* rosette = named(objects, "NGC 2244");
    ASSERT_NE(rosette, nullptr);
    EXPECT_EQ(rosette->Details(), "theta Mon Cluster, the Satellite");
    // 06:32:00 is 6.5333 hours, and times 15 that is exactly 98 degrees.
    EXPECT_NEAR(rosette->RA2000(), 98, 1e-9);
    EXPECT_NEAR(rosette->Dec2000(), 4 + 52 / 60.0, 1e-9);
    EXPECT_EQ(rosette->Size(), 30);
    EXPECT_NE(named(objects, "The One"), nullptr);
    ASSERT_NE(named(objects, "Hyades"), nullptr);
    EXPECT_EQ(named(objects, "Hyades")->AltName(), "C 41");
}

// A correction must name a cluster, nebula or galaxy of the sources (the star NGC0001 is refused).
// It must use a field from the fixed list, a size above 0, RA in hh:mm:ss.s, a declination within
// the poles, and a non-empty label that is not already another object's name. The base table
// labels NGC6205 once, so a second Label row for it is refused.
TEST_F(DeepSkyDataTest, AWrongCorrectionStopsNamingTheTableLine) {
    const TableDefect defects[] = {
        {"NGC9999;Size;10;a book", "NGC9999 is not a cluster, nebula or galaxy of the sources"},
        {"NGC0001;Size;10;a book", "NGC0001 is not a cluster, nebula or galaxy"},  // a star: not drawn
        {"NGC2244;Colour;red;a book", "the field \"Colour\" is none of Label, Other, Names, RA, Dec, Size"},
        {"NGC2244;Size;-3;a book", "the Size of NGC2244 is not a number above 0: \"-3\""},
        {"NGC2244;Size;big;a book", "the Size of NGC2244 is not a number above 0"},
        {"NGC2244;RA;6h32m;a book", "the right ascension \"6h32m\" is not of the form hh:mm:ss.s"},
        {"NGC2244;Dec;+91:00:00;a book", "the declination \"+91:00:00\" is not of the form"},
        {"NGC2244;Label;;a book", "the Label of NGC2244 is empty"},
        {"NGC2244;Label;M 42;a book", "the label \"M 42\" of NGC2244 is NGC1976's already"},
        {"NGC2244;Label;Mel 22;a book", "the label \"Mel 22\" of NGC2244 is Mel022's already"},
        {"NGC6205;Label;Twice;a book", "the Label of NGC6205 has an earlier row already"},
        {"NGC2244;Label;Rosette;", "the Label of NGC2244 names no source"},
        {";Label;Rosette;a book", "the row names no object"},
        {"NGC2244;Label;\xCE\xB1 Mon;a book", "holds a character code page 1252 cannot hold"},
    };
    expectEachDefectRefused(corrections(), std::string(CorrectionsHeader) + "\nNGC6205;Label;Great Cluster;a book",
                            defects);
}

}  // namespace

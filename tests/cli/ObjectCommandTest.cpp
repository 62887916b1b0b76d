/*
 * Tests the object command against a deepsky.dat written afresh for each test into a scratch
 * folder. The file holds one open cluster with nebulosity and one galaxy. Each test runs the
 * command through runCli with the folder passed by --data, then checks the status, the printed
 * report and lookups by an object's several names.
 */
#include "support/CliRun.h"

#include "chart/DataFileFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// "object NAME": one deep-sky object of the data folder's deepsky.dat.

namespace {

using testsupport::CliRun;
using testsupport::runCli;

using namespace chart::testing;

class ObjectCommand : public testing::Test {
protected:
    void SetUp() override {
        std::vector<std::unique_ptr<chart::TDeepSkyObject>> objects;
        // The last two arguments appear in the report as RA 83.818667 and Dec -5.389667, so the
        // declination comes before the right ascension. Kind 2 prints as open cluster with
        // nebulosity.
        auto nebula = chart::CreateDeepSkyObject(2, "M 42", -5.389667, 83.818667);
        nebula->SetAltName("NGC 1976");
        nebula->SetDetails("Great Orion Nebula, Orion Nebula");
        nebula->SetMagnitude(4);
        nebula->SetSize(90);
        objects.push_back(std::move(nebula));
        // Magnitude and size stay unset, which the report shows as unknown. The details hold a
        // Hubble type rather than common names.
        auto galaxy = std::make_unique<chart::TGalaxy>("NGC 7331", 34.415, 339.267);
        galaxy->SetAltName("C 30");
        galaxy->SetDetails("Sb");
        objects.push_back(std::move(galaxy));
        folder.write("deepsky.dat", deepSkyFile(objects, "two"));
    }

    // The words after the prefix reach the command as separate arguments, so a name may be given
    // as M and 42.
    CliRun object(std::vector<std::string> words) {
        words.insert(words.begin(), {"object", "--data", folder.path().string()});
        return runCli(words);
    }

    ScratchFolder folder;
};

TEST_F(ObjectCommand, PrintsTheObjectByAnyOfItsNames) {
    // At this instant the place of date equals the J2000 place to all six decimals.
    const CliRun run = object({"--time", "2000-01-01T12:00:00Z", "M", "42"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "M 42\n"
              "designations: M 42, NGC 1976\n"
              "kind: open cluster with nebulosity\n"
              "J2000: RA 83.818667 Dec -5.389667\n"
              "of date 2000-01-01T12:00:00Z: RA 83.818667 Dec -5.389667\n"
              "magnitude: 4.0\n"
              "size: 90'\n"
              "common names: Great Orion Nebula, Orion Nebula\n");
    // Each form must find M 42: without the space, in another case, by the alternative
    // designation, or by a common name taken from the details.
    for (const std::vector<std::string>& name :
         {std::vector<std::string>{"M42"}, {"m42"}, {"NGC1976"}, {"ngc", "1976"}, {"orion", "NEBULA"}}) {
        const CliRun same = object(name);
        ASSERT_EQ(same.status, 0) << name.front() << ": " << same.err;
        EXPECT_EQ(same.out.substr(0, 5), "M 42\n") << name.front();
    }
}

TEST_F(ObjectCommand, GivesThePlaceOfTheDate) {
    const CliRun run = object({"--time", "2050-01-01T00:00:00Z", "C", "30"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("J2000: RA 339.267000 Dec 34.415000\n"), std::string::npos) << run.out;
    // Fifty years of precession: 2.75 s of time a year at this place, 0.57 degree.
    EXPECT_NE(run.out.find("of date 2050-01-01T00:00:00Z: RA 339.84"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("magnitude: unknown\nsize: unknown\ncommon names: \n"), std::string::npos) << run.out;
}

TEST_F(ObjectCommand, AnUnknownNameIsAFailureWithAClearMessage) {
    // Orion alone is only part of the common name Orion Nebula and finds nothing, so a common name
    // must match whole.
    const CliRun run = object({"Orion"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("no deep-sky object is called \"Orion\""), std::string::npos) << run.err;
    // The Hubble type of a galaxy is no name.
    EXPECT_EQ(object({"Sb"}).status, 1);
}

}  // namespace

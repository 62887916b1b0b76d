/*
 * Tests the objects command, which prints a faint-star or deep-sky data file as a header line, a
 * text line and an object count, followed by a table. The table is comma-separated with --csv and
 * in aligned columns without it. Each test writes the file's bytes into a scratch folder through
 * file() and runs the command on the returned path. A file that fails must give status 1, a
 * prefixed message on stderr and nothing on stdout.
 */
#include "support/CliRun.h"
#include "cli/CliMain.h"

#include "chart/DataFileFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::CliRun;
using testsupport::runCli;

using namespace chart::testing;

class ObjectsCommand : public testing::Test {
protected:
    // Writes the bytes under the name in the scratch folder and returns the full path for the
    // command line.
    std::string file(const std::string& name, const std::string& bytes) {
        folder.write(name, bytes);
        return (folder.path() / name).string();
    }
    ScratchFolder folder;
};

TEST_F(ObjectsCommand, ListsFaintStarsWithEveryField) {
    // Here --csv comes before the path, and in the deep-sky test after it, so both orders are
    // exercised.
    const CliRun run = runCli({"objects", "--csv", file("faint.dat", faintFile(sampleFaintStars(2), "two stars"))});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "header: Nemra 2.6 Faint Stars\n"
              "text: two stars\n"
              "objects: 2\n"
              "Slot,ID,Dec2000,RA2000,Magnitude,PMDec,PMRA\n"
              "0,1000,-60,12.5,6.5,-0,0\n"
              "1,1001,-52.75,36.25,6.625,-0.001,5e-04\n");  // shortest texts that read back exactly
    EXPECT_TRUE(run.err.empty());
}

TEST_F(ObjectsCommand, ListsDeepSkyObjectsWithTheirKindsFields) {
    std::vector<std::unique_ptr<chart::TDeepSkyObject>> objects;
    auto galaxy = std::make_unique<chart::TGalaxy>("NGC 224", 41.25, 10.5);
    galaxy->SetAltName("M 31");
    galaxy->SetDetails("Andromeda Galaxy, \"Great Nebula\"");
    galaxy->SetMagnitude(3.44);
    galaxy->SetMajorAxis(177.83);
    galaxy->SetMinorAxis(69.66);
    galaxy->SetPositionAngle(35);
    objects.push_back(std::move(galaxy));
    auto ring = std::make_unique<chart::TPlanetaryNebula>("NGC 6720", 33, 283.5);
    ring->SetPrimarySize(1.43);
    ring->SetSize2(1.1);
    ring->SetExtraMagnitude(15.75);
    objects.push_back(std::move(ring));
    objects.push_back(std::make_unique<chart::TOpenClusterNeb>("NGC 2244", 4.9, 98));

    const std::string path = file("deepsky.dat", deepSkyFile(objects, "three"));
    const CliRun csv = runCli({"objects", path, "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The columns cover all kinds together, and a kind without a field leaves it empty. A galaxy's
    // Size repeats its major axis and a planetary nebula's its primary size, and unset magnitudes
    // print 99. Details containing a comma are quoted, with inner quotes doubled.
    EXPECT_EQ(csv.out,
              "header: Nemra 2.6 Deep Sky Objects\n"
              "text: three\n"
              "objects: 3\n"
              "Slot,Kind,KindText,Name,AltName,Details,RA2000,Dec2000,Magnitude,Magnitude2,Size,ExtraMagnitude,"
              "ExtraCount,MinorAxis,MajorAxis,PositionAngle,Size2,PrimarySize\n"
              "0,4,galaxy,NGC 224,M 31,\"Andromeda Galaxy, \"\"Great Nebula\"\"\",10.5,41.25,3.44,99,177.83,,,"
              "69.66,177.83,35,,\n"
              "1,6,planetary nebula,NGC 6720,,,283.5,33,99,99,1.43,15.75,,,,,1.1,1.43\n"
              "2,2,open cluster with nebulosity,NGC 2244,,,98,4.9,99,99,0,99,0,,,,,\n");

    const CliRun aligned = runCli({"objects", path});
    ASSERT_EQ(aligned.status, 0);
    std::istringstream lines(aligned.out);
    std::string line;
    // After four reads, line holds the column header, the fourth line of output.
    for (int i = 0; i < 4; ++i) std::getline(lines, line);
    // Each column is as wide as its widest entry plus two spaces: KindText is 28 + 2 = 30
    // characters, from open cluster with nebulosity, and Name is 8 + 2 = 10, from NGC 6720.
    EXPECT_EQ(line.rfind("Slot  Kind  KindText                      Name      AltName", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("0     4     galaxy                        NGC 224   M 31", 0), 0u) << line;
}

TEST_F(ObjectsCommand, ABadFileEndsWithAClearMessageAndStatusOne) {
    const std::string whole = faintFile(sampleFaintStars(2));
    // A foreign header is quoted in the message, while an unreadable or empty one is not. A file
    // cut four bytes short fails while its objects are read.
    const struct {
        std::string name, bytes, message;
    } cases[] = {
        {"other.dat", "\x06\x05Other", "is neither a faint-star nor a deep-sky file: its header is \"Other\""},
        {"text.dat", "plain text", "is neither a faint-star nor a deep-sky file: its header cannot be read"},
        {"empty.dat", "", "its header cannot be read"},
        {"cut.dat", whole.substr(0, whole.size() - 4), "read error at byte"},
    };
    for (const auto& c : cases) {
        const std::string path = file(c.name, c.bytes);
        const CliRun run = runCli({"objects", path});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err.rfind("lumarel-cli objects: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // stdout stays empty even when the header was read before the failure.
        EXPECT_TRUE(run.out.empty()) << c.name;
    }
    const CliRun missing = runCli({"objects", (folder.path() / "none.dat").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.dat cannot be opened"), std::string::npos) << missing.err;
    // Without a file the run is a usage error with status 2, unlike the status 1 of a file that
    // cannot be opened.
    EXPECT_EQ(runCli({"objects"}).status, 2);
}

}  // namespace

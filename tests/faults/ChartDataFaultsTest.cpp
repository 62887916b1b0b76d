// The chart's data files damaged: the chart window still opens and draws
// what the other sources hold, and the damaged file is named in a message.

#include "faults/ChildProcess.h"
#include "faults/DataFolder.h"

#include "app/BSCPaths.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/window/StarChartFrm.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

namespace faults {
namespace {

// Reads past the header, free text and count of a chart data file.
chart::TTypedValueReader afterPrologue(const std::string& bytes) {
    chart::TTypedValueReader reader(std::span(bytes.data(), bytes.size()), "test");
    reader.ReadString();
    reader.ReadString();
    reader.ReadInteger();
    return reader;
}

// faint.dat cut after 1000 whole records and two values of the next.
void cutFaintStarsInARecord(const DataFolder& data) {
    const std::string bytes = data.read("faint.dat");
    chart::TTypedValueReader reader = afterPrologue(bytes);
    for (int i = 0; i < 1000; ++i) chart::TFaintStar star(reader);
    reader.ReadInteger();
    reader.ReadFloat();
    data.write("faint.dat", bytes.substr(0, reader.Position()));
}

// The kind code of deepsky.dat's 101st entry made 9, which no kind has.
void unknownDeepSkyKind(const DataFolder& data) {
    std::string bytes = data.read("deepsky.dat");
    chart::TTypedValueReader reader = afterPrologue(bytes);
    for (int i = 0; i < 100; ++i) chart::ReadDeepSkyEntry(reader);
    const std::size_t at = reader.Position();
    reader.ReadInteger();
    // The code is stored in its narrowest form: a type byte and one value byte.
    if (reader.Position() != at + 2) throw std::logic_error("unexpected form of a kind code");
    bytes[at + 1] = 9;
    data.write("deepsky.dat", bytes);
}

struct DamageCase {
    const char* what;
    void (*damage)(const DataFolder& data);
    const char* damagedFile;
    bool deepSkyLoaded;
    bool faintStarsLoaded;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

class ChartDataFaults : public testing::TestWithParam<DamageCase> {};

TEST_P(ChartDataFaults, TheChartOpensWithTheOtherSourcesAndNamesTheFile) {
    if (!DataFolder::BuiltDataAvailable()) GTEST_SKIP() << "the build made no data files";
    const DamageCase& c = GetParam();
    DataFolder data;
    data.createWorkingFolders();
    c.damage(data);

    const ChildOutcome outcome = RunWithApplication({}, [&](ChildNotes& notes) {
        BSCPaths::Initialize(data.path());
        TStarChartFrm chart(BSCPaths::DataFolder());
        chart.show();
        chart.CenterOnStar(2491);
        notes.note("stars", chart.Sky().StarsLoaded());
        notes.note("deep sky", chart.Sky().DeepSkyLoaded());
        notes.note("faint stars", chart.Sky().FaintStarsLoaded());
        notes.note("drawn", !chart.ChartImage().isNull());
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("stars"), "1");
    EXPECT_EQ(outcome.value("deep sky"), c.deepSkyLoaded ? "1" : "0");
    EXPECT_EQ(outcome.value("faint stars"), c.faintStarsLoaded ? "1" : "0");
    EXPECT_EQ(outcome.value("drawn"), "1");
    const auto errors = outcome.values("error: ");
    ASSERT_EQ(errors.size(), 1u) << outcome.describe();
    EXPECT_TRUE(errors.front().starts_with(data.file(c.damagedFile).string() + ": read error at byte "))
        << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartDataFaults,
    testing::Values(DamageCase{"faint.dat cut in the middle of a record", cutFaintStarsInARecord, "faint.dat", true,
                               false},
                    DamageCase{"deepsky.dat with an unknown kind code", unknownDeepSkyKind, "deepsky.dat", false, true}));

}  // namespace
}  // namespace faults

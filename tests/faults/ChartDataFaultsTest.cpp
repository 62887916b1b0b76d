// The chart's data files damaged: the chart window still opens and draws
// what the other sources hold, and the damaged file is named in a message.

#include "faults/ChildProcess.h"
#include "faults/DataFolder.h"

#include "app/BSCPaths.h"
#include "app/LumarelApplication.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/window/ChartPaintArea.h"
#include "chart/window/StarChartFrm.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    // faint.dat is read only when a chart first shows faint stars: its
    // message comes when the chart is zoomed in, not at the start.
    bool toldAtStart;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

// The messages noted before and after the line `mark`.
std::pair<std::vector<std::string>, std::vector<std::string>> errorsAround(const ChildOutcome& outcome,
                                                                          const std::string& mark) {
    std::pair<std::vector<std::string>, std::vector<std::string>> errors;
    bool after = false;
    for (const std::string& line : outcome.lines) {
        if (line == mark) after = true;
        if (line.starts_with("error: ")) (after ? errors.second : errors.first).push_back(line.substr(7));
    }
    return errors;
}

// Whether a widget is in its paint event.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    bool active = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &widget_ || event->type() != QEvent::Paint || active) return false;
        active = true;
        static_cast<QObject&>(widget_).event(event);
        active = false;
        return true;
    }

private:
    QWidget& widget_;
};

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
        // A message box opened while the chart paints would paint over it.
        PaintWatch painting(*chart.PaintBox());
        qobject_cast<LumarelApplication*>(qApp)->setErrorReporter([&](const QString& message) {
            notes.note("error: " + message.toStdString());
            if (painting.active) notes.note("told while painting");
        });
        chart.show();
        chart.CenterOnStar(2491);
        QApplication::processEvents();
        notes.note("stars", chart.Sky().StarsLoaded());
        notes.note("deep sky", chart.Sky().DeepSkyLoaded());
        notes.note("faint stars at start", chart.Sky().FaintStarsLoaded());
        notes.note("zoomed in");
        // Two faint-star views, the first drawn as a hidden chart paints when
        // it shows: the file is tried once, and its message waits until
        // after the painting.
        const QImage wide = chart.ChartImage();
        chart.hide();
        chart.SetViewAngle(2);
        chart.show();
        notes.note("painted", QTest::qWaitFor([&] { return chart.ChartImage() != wide; }, 5000));
        QApplication::processEvents();
        chart.SetViewAngle(3);
        QApplication::processEvents();
        notes.note("faint stars", chart.Sky().FaintStarsLoaded());
        notes.note("drawn", !chart.ChartImage().isNull());
    });

    ASSERT_TRUE(outcome.completed()) << outcome.describe();
    EXPECT_EQ(outcome.value("stars"), "1");
    EXPECT_EQ(outcome.value("deep sky"), c.deepSkyLoaded ? "1" : "0");
    EXPECT_EQ(outcome.value("faint stars at start"), "0");
    EXPECT_EQ(outcome.value("faint stars"), c.faintStarsLoaded ? "1" : "0");
    EXPECT_EQ(outcome.value("painted"), "1");
    EXPECT_EQ(outcome.value("drawn"), "1");
    EXPECT_TRUE(outcome.values("told while painting").empty()) << outcome.describe();
    const auto [atStart, zoomedIn] = errorsAround(outcome, "zoomed in");
    const auto errors = c.toldAtStart ? atStart : zoomedIn;
    EXPECT_TRUE((c.toldAtStart ? zoomedIn : atStart).empty()) << outcome.describe();
    ASSERT_EQ(errors.size(), 1u) << outcome.describe();
    EXPECT_TRUE(errors.front().starts_with(data.file(c.damagedFile).string() + ": read error at byte "))
        << errors.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartDataFaults,
    testing::Values(DamageCase{"faint.dat cut in the middle of a record", cutFaintStarsInARecord, "faint.dat", true,
                               false, false},
                    DamageCase{"deepsky.dat with an unknown kind code", unknownDeepSkyKind, "deepsky.dat", false, true,
                               true}));

}  // namespace
}  // namespace faults

#include "datasheet/DataSheetChart.h"

#include "support/CliRun.h"

#include "astro/CalendarDate.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/RenderContext.h"
#include "datasheet/PdfContent.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using datasheet::ChartPictureHeight;
using datasheet::ChartPictureWidth;
using datasheet::TRgbImage;
using datasheet::TSheetCharts;

constexpr double Epoch = 2025.5;
// Betelgeuse and Bellatrix: both sheets show the whole of Orion.
constexpr int Betelgeuse = 2061;
constexpr int Bellatrix = 1790;

std::string dataFolder() { return std::string(LUMAREL_DATA_FOLDER) + "/"; }

bool haveChartData() {
    for (const char* file : {"bsc.sqlite", "faint.dat", "deepsky.dat"})
        if (!fs::exists(dataFolder() + file)) return false;
    return true;
}

// Where the star lies on its sheet's chart, in pixels from the top-left
// corner: the projection the chart centres on it, worked out here from the
// chart's own view of the star.
class StarPlaces {
public:
    StarPlaces() {
        chart::TChartElements elements;
        chart::TNoProgress progress;
        sky_.LoadFromDataFolder(dataFolder(), elements, progress);
        sky_.SetEpoch(jd());
    }

    static double jd() { return static_cast<double>(astro::DecimalYearToJD(Epoch)); }

    // On the chart of the sheet of `sheetHr`.
    QPointF Place(int hr, int sheetHr) const {
        chart::TChartView view;
        const auto sheetStar = chart::CenterOnStar(view, sky_.StarSlots(), sheetHr, jd());
        chart::TChartView unused;
        const auto star = chart::CenterOnStar(unused, sky_.StarSlots(), hr, jd());
        EXPECT_TRUE(sheetStar && star);
        chart::TS2CTransformer transformer;
        transformer.SetRadius(chart::InitialChartRadius);
        chart::ApplyViewCenter(view, transformer);
        transformer.SetScale(ChartPictureHeight / view.ViewAngle);
        const chart::TProjected p = chart::Project(transformer, star->RA, star->Dec);
        EXPECT_TRUE(p.Visible);
        return {ChartPictureWidth / 2.0 + p.X, ChartPictureHeight / 2.0 + p.Y};
    }

    // The field of the sheet of the star.
    chart::TChartView View(int hr) const {
        chart::TChartView view;
        chart::CenterOnStar(view, sky_.StarSlots(), hr, jd());
        return view;
    }

private:
    chart::TSkyObjects sky_;
};

TRgbImage picture(TSheetCharts& charts, int hr) {
    datasheet::TDataSheetDocument sheet;
    EXPECT_TRUE(charts.Put(hr, sheet));
    EXPECT_NE(sheet.pictureImage, nullptr);
    return sheet.pictureImage ? *sheet.pictureImage : TRgbImage{};
}

// The pixels where two pictures of the same field differ.
std::vector<QPointF> changedPixels(const TRgbImage& a, const TRgbImage& b) {
    std::vector<QPointF> changed;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                    static_cast<std::size_t>(x)) * 3;
            if (a.rgb[at] != b.rgb[at] || a.rgb[at + 1] != b.rgb[at + 1] || a.rgb[at + 2] != b.rgb[at + 2])
                changed.emplace_back(x, y);
        }
    return changed;
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Two sheets of one booklet show the same field; each circles its own star,
// where the star lies, and nothing at its neighbour's place.
TEST(SheetChartMarkTest, EachPictureCirclesItsOwnStarOnly) {
    if (!haveChartData()) GTEST_SKIP() << "no chart data in " << dataFolder();
    const StarPlaces places;
    const chart::TChartView first = places.View(Betelgeuse), second = places.View(Bellatrix);
    ASSERT_EQ(first.ViewCenterRA, second.ViewCenterRA);
    ASSERT_EQ(first.ViewAngle, second.ViewAngle);

    TSheetCharts plain(dataFolder(), Epoch, "", false, false);
    TSheetCharts marked(dataFolder(), Epoch, "", false, true);
    const TRgbImage unmarked = picture(plain, Betelgeuse);
    // Without the mark both sheets carry the same picture.
    EXPECT_TRUE(changedPixels(unmarked, picture(plain, Bellatrix)).empty());

    for (const auto& [hr, neighbour] : {std::pair{Betelgeuse, Bellatrix}, std::pair{Bellatrix, Betelgeuse}}) {
        SCOPED_TRACE(hr);
        const std::vector<QPointF> ring = changedPixels(picture(marked, hr), unmarked);
        // A circle 16 pixels across: some fifty pixels round its rim.
        EXPECT_GT(ring.size(), 30u);
        const QPointF star = places.Place(hr, hr), other = places.Place(neighbour, hr);
        ASSERT_GT(distance(star, other), 40);
        QPointF sum;
        for (const QPointF& p : ring) {
            EXPECT_LE(distance(p, star), 10.0) << p.x() << "," << p.y();
            sum += p;
        }
        const QPointF centre = sum / static_cast<double>(ring.size());
        EXPECT_LT(distance(centre, star), 1.5) << centre.x() << "," << centre.y();
    }
}

// The centre of the last red circle stroked on the page, in chart pixels
// from the chart's top-left corner; none when there is none.
std::optional<QPointF> redCircleCentre(const std::string& content) {
    const std::size_t red = content.rfind("1 0 0 RG");
    if (red == std::string::npos) return std::nullopt;
    const std::size_t end = content.find("\nS\n", red);
    std::istringstream path(content.substr(red + 8, end - red - 8));
    std::vector<double> numbers;
    std::string word;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    while (path >> word) {
        if (word == "m" || word == "c") {
            for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
                minX = std::min(minX, numbers[i]), maxX = std::max(maxX, numbers[i]);
                minY = std::min(minY, numbers[i + 1]), maxY = std::max(maxY, numbers[i + 1]);
            }
            numbers.clear();
        } else if (std::isdigit(static_cast<unsigned char>(word.back()))) {
            numbers.push_back(std::stod(word));
        } else {
            numbers.clear();  // another operator
        }
    }
    if (maxX - minX < 15 || maxX - minX > 17 || maxY - minY < 15 || maxY - minY > 17) return std::nullopt;
    // The page's y runs upwards from the chart's lower edge; half a pixel
    // moves a smoothed line onto the pixel centres.
    return QPointF((minX + maxX) / 2 - 0.5, ChartPictureHeight - (minY + maxY) / 2 - 0.5);
}

// The vector chart draws the same circle at the same place.
TEST(SheetChartMarkTest, EachVectorChartCirclesItsOwnStarOnly) {
    if (!haveChartData()) GTEST_SKIP() << "no chart data in " << dataFolder();
    const StarPlaces places;
    TSheetCharts plain(dataFolder(), Epoch, "", true, false);
    TSheetCharts marked(dataFolder(), Epoch, "", true, true);
    datasheet::TDataSheetValues values;
    values.Name = "Star";
    for (const int hr : {Betelgeuse, Bellatrix}) {
        SCOPED_TRACE(hr);
        datasheet::TDataSheetDocument sheet, plainSheet;
        ASSERT_TRUE(marked.Put(hr, sheet));
        ASSERT_TRUE(plain.Put(hr, plainSheet));
        const auto pages = testsupport::PageContents(datasheet::DataSheetBytes(values, sheet));
        const auto plainPages = testsupport::PageContents(datasheet::DataSheetBytes(values, plainSheet));
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(plainPages.size(), 1u);
        EXPECT_FALSE(redCircleCentre(plainPages[0]));
        const std::optional<QPointF> centre = redCircleCentre(pages[0]);
        ASSERT_TRUE(centre);
        EXPECT_LT(distance(*centre, places.Place(hr, hr)), 1.5) << centre->x() << "," << centre->y();
        EXPECT_GT(distance(*centre, places.Place(hr == Betelgeuse ? Bellatrix : Betelgeuse, hr)), 40);
    }
}

// An object that is no catalogue star is centred and circled; a planet
// where the chart draws it at its epoch, whatever place was given.
TEST(SheetChartMarkTest, ObjectsOfTheNightAreCentredAndCircled) {
    if (!haveChartData()) GTEST_SKIP() << "no chart data in " << dataFolder();
    TSheetCharts charts(dataFolder(), Epoch, "", true, false);
    datasheet::TDataSheetValues values;
    values.Name = "Object";
    const datasheet::TChartSubject subjects[] = {
        {.place = {83.82, -5.39}, .fieldOfView = 20, .marked = true},  // the Orion Nebula
        {.place = {0, 0}, .body = astro::TBody::Jupiter, .fieldOfView = 20, .marked = true},
    };
    for (const datasheet::TChartSubject& subject : subjects) {
        datasheet::TDataSheetDocument sheet;
        ASSERT_TRUE(charts.Put(subject, sheet));
        const auto pages = testsupport::PageContents(datasheet::DataSheetBytes(values, sheet));
        ASSERT_EQ(pages.size(), 1u);
        const std::optional<QPointF> centre = redCircleCentre(pages[0]);
        ASSERT_TRUE(centre);
        EXPECT_LT(distance(*centre, QPointF(ChartPictureWidth / 2.0, ChartPictureHeight / 2.0)), 1.5)
            << centre->x() << "," << centre->y();
        // The planet is far from the place given (0h, 0°): its field is its own.
        if (subject.body) EXPECT_NE(pages[0].find("(Jupiter) Tj"), std::string::npos);
    }
}

// The booklet's sheets carry the mark; the single sheet stays as it was.
TEST(SheetChartMarkTest, TheBookletMarksItsStarsAndTheSingleSheetDoesNot) {
    if (!haveChartData()) GTEST_SKIP() << "no chart data in " << dataFolder();
    const StarPlaces places;
    const std::string out = (fs::temp_directory_path() / "lumarel-mark-test.pdf").string();
    struct TCase {
        std::vector<std::string> arguments;
        std::size_t sheetPage;
        bool marked;
    };
    const TCase cases[] = {
        {{"booklet", "--data", dataFolder(), "--vector-chart", "--epoch", "2025.5", "alpha", "Ori", "--out", out}, 1,
         true},
        {{"datasheet", "--data", dataFolder(), "--vector-chart", "--epoch", "2025.5", "2061", "--out", out}, 0,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const testsupport::CliRun run = testsupport::runCli(c.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto pages = testsupport::PageContents(testsupport::ReadAll(out));
        ASSERT_GT(pages.size(), c.sheetPage);
        const std::optional<QPointF> centre = redCircleCentre(pages[c.sheetPage]);
        ASSERT_EQ(centre.has_value(), c.marked);
        if (centre) EXPECT_LT(distance(*centre, places.Place(Betelgeuse, Betelgeuse)), 1.5);
    }
    fs::remove(out);
}

}  // namespace

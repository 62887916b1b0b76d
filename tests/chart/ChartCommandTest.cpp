/*
 * Runs the chart command end to end through cli::runCli against a two-star catalogue built by the
 * fixture, then reads the written files back with QImage or as raw bytes. Each test builds its
 * arguments, lets run add the subcommand and the data folder, and checks the exit code: 0 when
 * written, 2 for a usage error, 1 for a failure. It also checks the image size and pixels, and the
 * one-line report on the text streams. The Jupiter test recomputes the chart's own projection to
 * know which pixels to inspect. The faint-star tests overwrite faint.dat beside the catalogue to
 * control which faint stars a chart can load.
 */
#include "RenderScene.h"

#include "astro/Constellations.h"
#include "astro/IsoTime.h"
#include "astro/SolarSystem.h"
#include "chart/engine/ChartViewport.h"
#include "cli/CliMain.h"
#include "support/StandardOutputInto.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using namespace chart::testing;

class ChartCommand : public ::testing::Test {
protected:
    // Builds a catalogue of only two stars: number 424 near the north pole in UMi, and number 5 at
    // RA 140°, Dec −10°, magnitude 5.5, in Hya. Tests that centre on a star, or name one that is
    // absent, rely on exactly these numbers.
    ChartCommand() {
        StarFixtureRow polaris = catalogueStar(424, 37.95, 89.26, 2.0);
        polaris.con = "'UMi'";
        StarFixtureRow faint = catalogueStar(5, 140, -10, 5.5);
        faint.con = "'Hya'";
        database_.create({polaris, faint});
    }

    // Prepends the chart subcommand and appends --data with the folder holding the fixture's
    // database, so tests pass only the options under test. Both text streams are emptied first, so
    // each check sees only this call's report; the return value is the command's exit code.
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "chart");
        arguments.push_back("--data");
        arguments.push_back(std::filesystem::path(database_.path()).parent_path().string());
        out_.str("");
        err_.str("");
        return cli::runCli(arguments, out_, err_);
    }

    // Joins a name to the scratch folder; nothing here creates the file or any subfolder in the
    // name.
    std::string file(const char* name) const { return (folder_.path() / name).string(); }

    StarDatabaseFixture database_;
    ScratchFolder folder_;
    // Capture what runCli writes as text. Image bytes sent to "--out -" go to the process's real
    // standard output instead, which is why one test redirects it.
    std::ostringstream out_, err_;
};

TEST_F(ChartCommand, WritesTheChartAtTheSizeAsked) {
    ASSERT_EQ(run({"--star", "5", "--size", "120x90", "--epoch", "2000", "--out", file("star.bmp")}), 0) << err_.str();
    const QImage image(QString::fromStdString(file("star.bmp")), "BMP");
    ASSERT_EQ(image.size(), QSize(120, 90));
    // Opaque black here matches both the outline drawn along the first row and the default colour
    // of slot 50, the background.
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
    // A faint star of Hydra is shown in a 20° field around it.
    EXPECT_NE(out_.str().find("field of view 20.00"), std::string::npos) << out_.str();
    // The report names the chosen format, here BMP from the .bmp name.
    EXPECT_NE(out_.str().find("BMP"), std::string::npos);
}

TEST_F(ChartCommand, DefaultViewIsTheWholeSkyAndJpegByName) {
    // Without --size, --center or --fov, the defaults give a 640x500 image and a 180° field, and
    // the upper-case .JPG extension still selects JPEG.
    ASSERT_EQ(run({"--out", file("sky.JPG")}), 0) << err_.str();
    const QImage image(QString::fromStdString(file("sky.JPG")));
    EXPECT_EQ(image.size(), QSize(640, 500));
    EXPECT_NE(out_.str().find("JPEG"), std::string::npos);
    EXPECT_NE(out_.str().find("field of view 180.00"), std::string::npos);
}

// --format chooses over the name; "--out -" needs it or writes BMP, to
// standard output, with the report on standard error.
TEST_F(ChartCommand, FormatIsChosenAndStandardOutputWritten) {
    // Each case gives the extra arguments, the file to read the image back from, and the format
    // name expected in the report. When writing to "-", that file is the redirected standard
    // output capture.
    const struct {
        std::vector<std::string> arguments;
        const char* written;
        const char* format;
    } cases[] = {
        {{"--format", "jpeg", "--out", file("named.bmp")}, "named.bmp", "JPEG"},
        {{"--format", "JPG", "--out", "-"}, "stdout", "JPEG"},
        {{"--out", "-"}, "stdout", "BMP"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--size", "60x40", "--epoch", "2000"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // Only the "--out -" cases end with "-", so this flag marks the cases whose image bytes go
        // to standard output.
        const bool toStandardOutput = arguments.back() == "-";
        {
            // Redirects the process's standard output into the scratch file "stdout" for this
            // block only. Closing the block ends the redirection before the file is read back.
            const testsupport::StandardOutputInto redirected(file("stdout"));
            ASSERT_EQ(run(arguments), 0) << err_.str();
        }
        // QImage is told the format because neither "stdout" nor "named.bmp" names the content by
        // its extension.
        const QImage image(QString::fromStdString(file(c.written)), c.format == std::string("JPEG") ? "JPG" : "BMP");
        EXPECT_EQ(image.size(), QSize(60, 40)) << c.written << " " << c.format;
        // With the image on standard output, the report moves to the error stream. The captured
        // out_ must therefore stay empty, and no file literally named "-" may appear.
        const std::string report = toStandardOutput ? err_.str() : out_.str();
        EXPECT_NE(report.find(std::string(" ") + c.format + ", centre"), std::string::npos) << report;
        if (toStandardOutput) {
            EXPECT_TRUE(out_.str().empty()) << out_.str();
            EXPECT_FALSE(std::filesystem::exists("-"));
        }
    }
}

// A name ending in .pdf, or --format pdf, writes the chart as a one-page
// vector PDF through the same writer.
TEST_F(ChartCommand, PdfByNameOrFormat) {
    const struct {
        std::vector<std::string> arguments;
        const char* written;
    } cases[] = {
        {{"--out", file("chart.PDF")}, "chart.PDF"},
        {{"--format", "pdf", "--out", file("chart.bmp")}, "chart.bmp"},
    };
    // The PDF checks read raw bytes, since QImage does not load PDF.
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--size", "300x200", "--epoch", "2000", "--star", "424"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ASSERT_EQ(run(arguments), 0) << err_.str();
        std::ifstream in(file(c.written), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-") << c.written;
        // The page's MediaBox takes the requested size, 300 by 200, as its width and height.
        EXPECT_NE(bytes.find("/MediaBox [ 0 0 300 200 ]"), std::string::npos) << c.written;
        // The trailing space keeps "/Type /Pages" from matching; equal first and last positions
        // mean the page object is not repeated.
        EXPECT_EQ(bytes.find("/Type /Page "), bytes.rfind("/Type /Page ")) << "one page";
        EXPECT_NE(out_.str().find("300x200 PDF, centre"), std::string::npos) << out_.str();
    }
}

TEST_F(ChartCommand, SchemeColoursTheChart) {
    // The scheme sets colour slot 50, ceBackground, in a CRLF file, and the test expects the value
    // 255 to come out as opaque red.
    folder_.write("red.csf", "[Colors]\r\nColor50=255\r\n");
    ASSERT_EQ(run({"--center", "10,20", "--fov", "30", "--size", "60x40", "--scheme", file("red.csf"), "--out",
                   file("red.bmp")}),
              0)
        << err_.str();
    const QImage image(QString::fromStdString(file("red.bmp")), "BMP");
    // The bottom-right pixel lies outside the outline, which leaves the last row and column to the
    // chart, so it shows the background colour.
    EXPECT_EQ(image.pixel(59, 39), 0xFFFF0000u);
}

// Leo on the evening of 13 December 2026: Jupiter stands beside Regulus
// where its place of that instant projects, named; --no-planets leaves it
// out.
TEST_F(ChartCommand, JupiterIsDrawnInLeoAtTheTimeGiven) {
    const std::string time = "2026-12-13T21:00Z";
    ASSERT_EQ(run({"--constellation", "Leo", "--time", time, "--size", "640x500", "--out", file("leo.bmp")}), 0)
        << err_.str();
    ASSERT_EQ(run({"--constellation", "Leo", "--time", time, "--size", "640x500", "--no-planets", "--out",
                   file("bare.bmp")}),
              0)
        << err_.str();
    const QImage leo(QString::fromStdString(file("leo.bmp")), "BMP");
    const QImage bare(QString::fromStdString(file("bare.bmp")), "BMP");

    // Computes Jupiter's place independently of the chart. The near checks pin it, so a change in
    // the ephemeris fails here rather than as a pixel mismatch below.
    const double jd = static_cast<double>(astro::ParseIsoTime(time));
    const astro::TBodyPlace jupiter = astro::BodyPlace(astro::TBody::Jupiter, jd);
    const double ra = static_cast<double>(astro::RadToDeg(jupiter.rightAscension));
    const double dec = static_cast<double>(astro::RadToDeg(jupiter.declination));
    EXPECT_NEAR(ra, 149.5, 0.1);
    EXPECT_NEAR(dec, 13.3, 0.1);
    // Repeats the chart's projection for Leo: the view is centred by GoToConstellation at the
    // initial radius, with a scale of 500 pixels (the image height) over the view angle. The
    // result is then shifted by half of the 640x500 image to give pixel coordinates.
    chart::TChartView view;
    ASSERT_TRUE(chart::GoToConstellation(view, astro::ConstellationIndex("Leo"), jd));
    chart::TS2CTransformer transformer;
    transformer.SetRadius(chart::InitialChartRadius);
    chart::ApplyViewCenter(view, transformer);
    transformer.SetScale(500 / view.ViewAngle);
    transformer.SetPoint(ra, dec);
    const QPoint at(320 + transformer.X(), 250 + transformer.Y());

    // Counts the pixels in an area that lie within 40 of Jupiter's default colour on each of red,
    // green and blue.
    const auto jupiterColoured = [](const QImage& image, const QRect& area) {
        const QColor want = QColor::fromRgba(chart::DefaultBodyColor(astro::TBody::Jupiter));
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
                    std::abs(c.blue() - want.blue()) < 40)
                    ++count;
            }
        return count;
    };
    // The disc box is the 5x5 square centred on the projected point, and all 25 of its pixels must
    // be Jupiter-coloured. The 45x14 label box starts 8 pixels to the right, where the name must
    // put more than 10 such pixels. Without planets, neither box may hold that colour at all.
    const QRect disc(at.x() - 2, at.y() - 2, 5, 5);
    const QRect label(at.x() + 8, at.y() - 7, 45, 14);
    EXPECT_EQ(jupiterColoured(leo, disc), 25);
    EXPECT_GT(jupiterColoured(leo, label), 10);
    EXPECT_EQ(jupiterColoured(bare, disc) + jupiterColoured(bare, label), 0);
}

TEST_F(ChartCommand, WrongCommandLinesAreUsageErrors) {
    // Each line breaks one rule: no --out, an empty --out, both --star and --constellation, an
    // unknown constellation, a centre without declination, declination 95, a NaN, a zero field, a
    // size without x, zero width, a too-wide size, epoch 4000, star 9200, a stray word, an unknown
    // format, both --epoch and --time, and an unreadable time.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--out", ""},
        {"--star", "5", "--constellation", "Ori", "--out", file("x.bmp")},
        {"--constellation", "Nowhere", "--out", file("x.bmp")},
        {"--center", "10", "--out", file("x.bmp")},
        {"--center", "10,95", "--out", file("x.bmp")},
        {"--center", "nan,5", "--out", file("x.bmp")},
        {"--fov", "0", "--out", file("x.bmp")},
        {"--size", "100", "--out", file("x.bmp")},
        {"--size", "0x10", "--out", file("x.bmp")},
        {"--size", "9000x10", "--out", file("x.bmp")},
        {"--epoch", "4000", "--out", file("x.bmp")},
        {"--star", "9200", "--out", file("x.bmp")},
        {"extra", "--out", file("x.bmp")},
        {"--format", "gif", "--out", file("x.bmp")},
        {"--epoch", "2000", "--time", "2026-12-13T21:00Z", "--out", file("x.bmp")},
        {"--time", "tonight", "--out", file("x.bmp")},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(run(arguments), 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(err_.str().find("Usage:"), std::string::npos) << err_.str();
    }
    // None of the cases may leave x.bmp behind.
    EXPECT_FALSE(std::filesystem::exists(file("x.bmp")));
}

TEST_F(ChartCommand, FailuresAreReportedWithoutAnImage) {
    // Star 6 passes the usage checks but is not in the two-star catalogue. Unlike 9200 above, it
    // is therefore a failure with exit 1, reported as HR 6.
    EXPECT_EQ(run({"--star", "6", "--out", file("x.bmp")}), 1);
    EXPECT_NE(err_.str().find("HR 6"), std::string::npos) << err_.str();
    // A scheme file that does not exist, and an output in a folder that does not exist, are
    // failures too, and each is named in the error.
    EXPECT_EQ(run({"--scheme", file("none.csf"), "--out", file("x.bmp")}), 1);
    EXPECT_NE(err_.str().find("none.csf"), std::string::npos) << err_.str();
    EXPECT_EQ(run({"--out", file("missing/x.bmp")}), 1);
    EXPECT_NE(err_.str().find("cannot be written"), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(file("x.bmp")));
}

// faint.dat is read only by a chart zoomed in far enough to show faint
// stars: a damaged file spoils no other chart, and that one fails with the
// file's read error and writes nothing.
TEST_F(ChartCommand, ADamagedFaintStarFileFailsOnlyTheChartsThatShowFaintStars) {
    const std::filesystem::path data = std::filesystem::path(database_.path()).parent_path();
    // Writes a three-star faint file with its last 3 bytes cut off, so reading it fails partway.
    const std::string whole = faintFile(sampleFaintStars(3));
    {
        std::ofstream(data / "faint.dat", std::ios::binary) << whole.substr(0, whole.size() - 3);
    }
    // The whole sky and a 20° field both succeed, so neither of them reads the damaged faint.dat.
    ASSERT_EQ(run({"--fov", "180", "--epoch", "2000", "--out", file("sky.bmp")}), 0) << err_.str();
    EXPECT_TRUE(std::filesystem::exists(file("sky.bmp")));
    ASSERT_EQ(run({"--center", "140,-10", "--fov", "20", "--epoch", "2000", "--out", file("hya.bmp")}), 0)
        << err_.str();

    // At 2° the chart loads the faint file and fails with exit 1. The error names the file and the
    // byte where reading stopped, and no image is left.
    EXPECT_EQ(run({"--center", "140,-10", "--fov", "2", "--epoch", "2000", "--out", file("zoomed.bmp")}), 1);
    EXPECT_NE(err_.str().find((data / "faint.dat").string() + ": read error at byte"), std::string::npos)
        << err_.str();
    EXPECT_FALSE(std::filesystem::exists(file("zoomed.bmp")));
}

// A chart keeps the faint stars of its own part of the sky only: those
// toward the corners of a wide image, four times its height's field from
// the centre, are drawn all the same.
TEST_F(ChartCommand, FaintStarsAtTheCornersOfAWideImageAreDrawn) {
    const std::filesystem::path data = std::filesystem::path(database_.path()).parent_path();
    // Rewrites faint.dat, then charts a 2° field on RA 140°, Dec −10° in a 1200x150 image. With
    // the field spanning the 150-pixel height, that is 75 pixels per degree.
    const auto chartWith = [&](const std::vector<chart::TFaintStar>& stars, const char* name) {
        {
            std::ofstream(data / "faint.dat", std::ios::binary) << faintFile(stars);
        }
        EXPECT_EQ(run({"--center", "140,-10", "--fov", "2", "--size", "1200x150", "--epoch", "2000", "--out",
                       file(name)}),
                  0)
            << err_.str();
        return QImage(QString::fromStdString(file(name)), "BMP");
    };
    std::vector<chart::TFaintStar> corners;
    // Four degrees of arc along the parallel at Dec ±10° need 4/cos 10°, about 4.06, degrees of
    // right ascension. At 75 pixels per degree the stars land near x = 600 ± 300, and Dec −10.8
    // and −9.2 put them near y = 75 ± 60.
    const double dRA = 4 / std::cos(10 * 3.14159265358979323846 / 180);
    for (const double ra : {140 - dRA, 140 + dRA})
        for (const double dec : {-10.8, -9.2}) corners.emplace_back(static_cast<int>(corners.size()), dec, ra);
    const QImage with = chartWith(corners, "corners.bmp");
    // The same chart with an empty faint file is the baseline, so any pixel that differs belongs
    // to a drawn faint star.
    const QImage without = chartWith({}, "none.bmp");
    ASSERT_EQ(with.size(), QSize(1200, 150));
    ASSERT_EQ(without.size(), QSize(1200, 150));
    // One star in each corner, 300 pixels in from the sides (the legend
    // covers the upper left corner itself).
    for (const QPoint corner : {QPoint(0, 0), QPoint(800, 0), QPoint(0, 75), QPoint(800, 75)}) {
        int changed = 0;
        for (int y = corner.y(); y < corner.y() + 75; ++y)
            for (int x = corner.x(); x < corner.x() + 400; ++x) changed += with.pixel(x, y) != without.pixel(x, y);
        EXPECT_GT(changed, 0) << "no star near " << corner.x() << "," << corner.y();
    }
}

TEST_F(ChartCommand, MissingCatalogueIsReported) {
    std::ostringstream out, err;
    // Points --data at the empty scratch folder, so there is no catalogue, and the failure must
    // name bsc.sqlite.
    EXPECT_EQ(cli::runCli({"chart", "--data", folder_.path().string(), "--out", file("x.bmp")}, out, err), 1);
    EXPECT_NE(err.str().find("bsc.sqlite"), std::string::npos) << err.str();
}

}  // namespace

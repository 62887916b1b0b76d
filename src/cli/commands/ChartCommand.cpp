/*
 * Renders the star chart into a JPEG, BMP or PDF file. run checks every option before any work:
 * output, format, view, size, instant and scheme. It then opens a GUI session and loads the sky
 * objects from the data folder with the chart elements, setting them to the instant. It places a
 * TChartView as asked, keeps only faint stars near the view, and saves the renderer's image under
 * interrupt cleanup. A summary line reports size, format, centre, field of view, Julian date and
 * chart radius.
 */
#include "astro/CalendarDate.h"
#include "astro/Constellations.h"
#include "catalogue/StarDetails.h"
#include "catalogue/TextCase.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartProgress.h"
#include "chart/engine/ChartViewport.h"
#include "chart/engine/ColorSchemeFile.h"
#include "chart/engine/S2CTransformer.h"
#include "chart/engine/SkyObjects.h"
#include "chart/render/ChartImageFile.h"
#include "chart/render/ChartRenderer.h"
#include "cli/Arguments.h"
#include "cli/GuiSession.h"
#include "cli/InterruptCleanup.h"
#include "cli/commands/CatalogueArguments.h"
#include "cli/commands/Commands.h"
#include "cli/commands/OutputArgument.h"
#include "datasheet/ChartFile.h"
#include "cli/commands/SiteArguments.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

namespace cli::commands {

namespace {

// The chart window's paint area at its default size.
constexpr int DefaultWidth = 640;
constexpr int DefaultHeight = 500;
// Two images of this size in memory are the most the tool asks for.
constexpr int MaxSide = 8192;

// Holds the default size when --size is absent.
struct TImageSize {
    int Width = DefaultWidth;
    int Height = DefaultHeight;
};

// Splits at the first x or X: "1280x960" and "1280X960" both give 1280 by 960; "1280" alone is a
// usage error. Each side must lie in 1..MaxSide.
TImageSize imageSize(const std::optional<std::string>& text) {
    if (!text) return {};
    const auto x = text->find_first_of("xX");
    if (x == std::string::npos) throw UsageError("--size must be WIDTHxHEIGHT, such as 1280x960, not \"" + *text + "\"");
    const long long width = parseInteger(text->substr(0, x), "--size width");
    const long long height = parseInteger(text->substr(x + 1), "--size height");
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw UsageError("--size " + *text + ": width and height must lie between 1 and " + std::to_string(MaxSide));
    return {static_cast<int>(width), static_cast<int>(height)};
}

// Refuses an infinite or NaN value after parseReal has read the text.
double finiteReal(const std::string& text, const std::string& what) {
    const double value = parseReal(text, what);
    if (!std::isfinite(value)) throw UsageError(what + " must be a finite number, not \"" + text + "\"");
    return value;
}

// Splits at the first comma: "83.8,-5.4" gives RA 83.8 and Dec -5.4. Only the declination is
// range-checked; any finite RA is taken.
chart::TSkyPoint centerPoint(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos)
        throw UsageError("--center must be RA_DEG,DEC_DEG, such as 83.8,-5.4, not \"" + text + "\"");
    const double ra = finiteReal(text.substr(0, comma), "--center right ascension");
    const double dec = finiteReal(text.substr(comma + 1), "--center declination");
    if (dec < -90 || dec > 90) throw UsageError("--center declination " + text.substr(comma + 1) + " lies outside -90..90");
    return {ra, dec};
}

// Accepts 0 up to StarSlotCount - 1, the range of the chart's star slots.
int hrNumber(const std::string& text) {
    const long long number = parseInteger(text, "--star");
    if (number < 0 || number >= chart::StarSlotCount) throw UsageError("--star " + text + " is not an HR number");
    return static_cast<int>(number);
}

// Fixed-point text with the given decimals: fixed(83.8, 3) gives "83.800".
std::string fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// The chart's instant: --time to the second, else --epoch's decimal year.
double chartJD(const Arguments& arguments) {
    // Without --time, the instant is --epoch's decimal year (or now) converted to a Julian date;
    // the two options together are refused.
    if (!arguments.value("--time")) return static_cast<double>(astro::DecimalYearToJD(epochArgument(arguments)));
    if (arguments.value("--epoch")) throw UsageError("give only one of --epoch and --time");
    return static_cast<double>(instantArgument(arguments, "--time"));
}

// How the view is centred: the default view, on a star, on a constellation, or on an RA/Dec
// position.
enum class TCentre { Default, Star, Constellation, Position };

// Where the chart looks and how wide, as the command line asks.
struct TViewRequest {
    TCentre Centre = TCentre::Default;
    // Only meaningful with TCentre::Star; Constellation and Position are likewise read only for
    // their own centring.
    int HR = 0;
    int Constellation = 0;
    chart::TSkyPoint Position;
    double FieldOfView = 0;  // 0: the centring's own
};

TViewRequest viewRequest(const Arguments& arguments) {
    const auto star = arguments.value("--star");
    const auto constellation = arguments.value("--constellation");
    const auto center = arguments.value("--center");
    // At most one centring option is allowed; with none, the centring stays Default.
    if ((star ? 1 : 0) + (constellation ? 1 : 0) + (center ? 1 : 0) > 1)
        throw UsageError("give only one of --star, --constellation and --center");
    TViewRequest request;
    if (star) {
        request.Centre = TCentre::Star;
        request.HR = hrNumber(*star);
    } else if (constellation) {
        request.Centre = TCentre::Constellation;
        request.Constellation = astro::ConstellationIndex(*constellation);
        // ConstellationIndex gives 0 for text it does not know.
        if (request.Constellation == 0)
            throw UsageError("\"" + *constellation + "\" is not a constellation's abbreviation, name or genitive");
    } else if (center) {
        request.Centre = TCentre::Position;
        request.Position = centerPoint(*center);
    }
    if (const auto fov = arguments.value("--fov")) {
        request.FieldOfView = finiteReal(*fov, "--fov");
        // An explicit 0 or less is refused, since 0 here means the centring's own field of view.
        if (request.FieldOfView <= 0) throw UsageError("--fov must be above 0 degrees, not \"" + *fov + "\"");
    }
    return request;
}

// JPEG, BMP or PDF as --format says, else as the file's name ends (BMP for
// standard output).
datasheet::TChartFileFormat imageFormat(const std::optional<std::string>& format, const std::string& file) {
    if (!format) return datasheet::ChartFileFormatFor(file);
    if (catalogue::EqualsIgnoringAsciiCase(*format, "jpeg") || catalogue::EqualsIgnoringAsciiCase(*format, "jpg"))
        return datasheet::TChartFileFormat::Jpeg;
    if (catalogue::EqualsIgnoringAsciiCase(*format, "bmp")) return datasheet::TChartFileFormat::Bmp;
    if (catalogue::EqualsIgnoringAsciiCase(*format, "pdf")) return datasheet::TChartFileFormat::Pdf;
    throw UsageError("--format must be jpeg, bmp or pdf, not \"" + *format + "\"");
}

// A leading blank, because the name follows "WxH" in the summary line.
const char* formatName(datasheet::TChartFileFormat format) {
    switch (format) {
        case datasheet::TChartFileFormat::Jpeg: return " JPEG";
        case datasheet::TChartFileFormat::Bmp: return " BMP";
        case datasheet::TChartFileFormat::Pdf: return " PDF";
    }
    return "";
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {"--overlapping-labels", "--no-planets"},
                .valueOptions = {"--star", "--constellation", "--center", "--fov", "--epoch", "--time", "--size",
                                 "--scheme", "--data", "--out", "--format"},
                .minPositional = 0,
                .maxPositional = 0});
    const auto out = arguments.value("--out");
    if (!out || out->empty()) throw UsageError("--out FILE is required");
    // Resolved before the format, which may be chosen from this file name.
    const std::string file = outputFile(*out);
    const datasheet::TChartFileFormat format = imageFormat(arguments.value("--format"), file);
    const TViewRequest request = viewRequest(arguments);
    const TImageSize size = imageSize(arguments.value("--size"));
    const double jd = chartJD(arguments);
    const auto scheme = arguments.value("--scheme");
    if (scheme && !std::filesystem::is_regular_file(*scheme))
        throw std::runtime_error("The colour scheme file " + *scheme + " does not exist.");

    // The GUI session is opened before any drawing and lasts until run returns.
    const TGuiSession gui;
    const std::string dataFolder = catalogueDataFolder(arguments);
    chart::TChartElements elements;
    // The scheme is applied first, so --no-planets sets the solar-system option after the scheme
    // and overrides it.
    if (scheme) chart::ApplyColorSchemeFile(*scheme, elements);
    elements.SetOption(chart::ceSolarSystem, !arguments.has("--no-planets"));
    chart::TSkyObjects sky;
    chart::TNoProgress progress;
    sky.LoadFromDataFolder(dataFolder, elements, progress);
    // The epoch is set after loading, so objects are placed for the chosen instant.
    sky.SetEpoch(jd);

    chart::TChartView view;
    switch (request.Centre) {
        case TCentre::Default: break;
        case TCentre::Star:
            // A star missing from the chart's list fails before anything is rendered.
            if (!chart::CenterOnStar(view, sky.StarSlots(), request.HR, jd)) {
                context.err << "HR " << request.HR << " is not in the chart's star list.\n";
                return ExitFailure;
            }
            break;
        case TCentre::Constellation: chart::GoToConstellation(view, request.Constellation, jd); break;
        case TCentre::Position:
            // Keeps the view's current angle; note the order is declination before right
            // ascension.
            chart::GoToPosition(view, view.ViewAngle, request.Position.Dec, request.Position.RA);
            break;
    }
    // LimitViewAngle holds the field to the range the help text gives, 2 to 180 degrees.
    if (request.FieldOfView > 0) view.ViewAngle = chart::LimitViewAngle(request.FieldOfView);

    // One chart: of the faint stars only those of its part of the sky are
    // kept, a circle well beyond the image's corners (the chart's scale is
    // its height over the field of view).
    const double corner = std::hypot(size.Width, size.Height) / std::max(1, size.Height);
    sky.LimitFaintStars(view.ViewCenterRA, view.ViewCenterDec, view.ViewAngle * (corner + 1) + 0.1);

    chart::TS2CTransformer transformer;
    // The radius is set before the view centre is applied to the transformer.
    transformer.SetRadius(chart::InitialChartRadius);
    chart::ApplyViewCenter(view, transformer);
    chart::TChartRenderer renderer(sky, elements, transformer, progress);
    // Labels are kept apart unless --overlapping-labels is given.
    renderer.SetKeepLabelsApart(!arguments.has("--overlapping-labels"));
    {
        const TInterruptCleanup interruptCleanup;
        datasheet::SaveChartFile(renderer, file, format, size.Width, size.Height, view.ViewAngle);
    }

    // Brings RA into 0..360: -30 gives fmod -30, plus 360 is 330; 370 gives 10.
    const double ra = std::fmod(std::fmod(view.ViewCenterRA, 360.0) + 360.0, 360.0);
    reportStream(file, context) << *out << ": " << size.Width << "x" << size.Height << formatName(format)
                                << ", centre RA " << fixed(ra, 3) << " Dec " << fixed(view.ViewCenterDec, 3)
                                << ", field of view " << fixed(view.ViewAngle, 2) << ", epoch JD " << fixed(jd, 2)
                                << ", chart radius " << transformer.Radius() << " px\n";
    return ExitSuccess;
}

}  // namespace

// The help text states the defaults: a 640x500 image and a whole-sky view centred on RA 90, Dec 0.
Command chart() {
    return {"chart",
            "chart [--star HR | --constellation NAME | --center RA_DEG,DEC_DEG] [--fov DEG] "
            "[--epoch DECIMAL_YEAR | --time ISO] [--no-planets] [--size WxH] [--scheme FILE.csf] "
            "[--format jpeg|bmp|pdf] [--overlapping-labels] [--data FOLDER] --out FILE",
            "Render the star chart as the chart window shows it (all options on, default colours or those of a "
            "colour scheme file) and write it with a one-pixel black outline: JPEG (quality 100) for a name ending "
            "in .jpg or .jpeg, else BMP, unless --format says which; --out - writes the image to standard output. "
            "--star centres on the star as selecting it does, --constellation on a constellation (abbreviation, "
            "name or genitive) with its field of view, --center on a position in "
            "degrees; the default view is the whole sky (180 degrees) centred on RA 90, Dec 0. --fov sets the field "
            "of view the image height spans (limited to 2..180), --epoch the date of the sky (default now), --time "
            "the instant instead (ISO 8601, UTC unless it carries an offset), --size the image (default 640x500). "
            "The Sun, the Moon and the planets are drawn where they stand at that instant (from 1800 to 2200); "
            "--no-planets leaves them out. FOLDER holds bsc.sqlite, faint.dat and deepsky.dat (default: the "
            "data folder in use, see \"paths\"). A name ending in .pdf (or --format pdf) writes the view as a one-page "
            "vector PDF, a point per pixel, its labels as text. Labels that would print over each other or the "
            "legend move to another side of their object or are left out; --overlapping-labels draws every label "
            "at its own place.",
            run};
}

}  // namespace cli::commands

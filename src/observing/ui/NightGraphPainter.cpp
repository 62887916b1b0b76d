/*
 * Draws the night altitude graph with Qt. It paints the sky's darkness bands, the ground, the
 * altitude and hour grid, the Moon's and the object's altitude curves and a line for now.
 * Everything is placed through NightGraphPlotArea and NightGraphPoint, which map Julian date to x
 * and altitude in degrees to y. The hour marks come from NightHourMarks, which walks UT quarter
 * hours and keeps those that are whole hours on the site's clock. NightAxisLabels picks a label
 * step from the widget's width and drops overlapping labels, and NightAxisCaption names the dates
 * and every zone abbreviation seen through the night. The night-vision palette and a colour legend
 * sit beside these.
 */
#include "observing/ui/NightGraphPainter.h"

#include "observing/BodyVisibility.h"
#include "observing/SiteTime.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

// The darkness bands in order through the night; a boundary that does not
// occur that night (polar summer and winter) is skipped.
void paintSky(QPainter& painter, const QRect& plot, const observing::TNightGraph& graph,
              const TNightGraphColors& colors) {
    // The boundaries must be listed in time order: each fill runs from the previous present
    // boundary to the next, so an out-of-order entry would give a negative width.
    const astro::TNightEvents& e = graph.night;
    // Each boundary, with the colour of the sky after it; a missing one is skipped.
    const std::pair<std::optional<astro::Extended>, QColor> boundaries[] = {
        {e.sunset, colors.civil},         {e.civilDusk, colors.nautical},    {e.nauticalDusk, colors.astronomical},
        {e.astronomicalDusk, colors.night}, {e.astronomicalDawn, colors.astronomical}, {e.nauticalDawn, colors.nautical},
        {e.civilDawn, colors.civil},      {e.sunrise, colors.day}};
    // The sky at noon, as dark as the Sun is low then.
    const double noonSun = static_cast<double>(astro::RadToDeg(graph.sunAltitudeAtStart));
    // Picks the band the Sun's altitude at the graph's start falls in, checking from the highest
    // threshold down; the first threshold it reaches or exceeds wins.
    QColor colour = noonSun >= astro::RadToDeg(astro::SunsetAltitude)                ? colors.day
                    : noonSun >= astro::RadToDeg(astro::CivilTwilightAltitude)       ? colors.civil
                    : noonSun >= astro::RadToDeg(astro::NauticalTwilightAltitude)    ? colors.nautical
                    : noonSun >= astro::RadToDeg(astro::AstronomicalTwilightAltitude) ? colors.astronomical
                                                                                     : colors.night;
    astro::Extended from = graph.fromJD;
    // Each present boundary closes the band begun at the previous one and opens the band for its
    // own colour. When dusk is skipped, the colour from the last present boundary continues
    // through.
    for (const auto& [boundary, after] : boundaries) {
        if (!boundary) continue;
        const double x0 = NightGraphPoint(plot, graph, from, 0).x();
        const double x1 = NightGraphPoint(plot, graph, *boundary, 0).x();
        painter.fillRect(QRectF(x0, plot.top(), x1 - x0, plot.height()), colour);
        from = *boundary;
        colour = after;
    }
    const double x0 = NightGraphPoint(plot, graph, from, 0).x();
    // The last band runs one pixel past plot.right() because QRect's right() is the last pixel
    // inside, not one beyond.
    painter.fillRect(QRectF(x0, plot.top(), plot.right() + 1 - x0, plot.height()), colour);
}

// Joins the samples in order with straight segments, converting each altitude from radians to
// degrees; no samples give an empty path.
QPainterPath altitudePath(const QRect& plot, const observing::TNightGraph& graph,
                          const std::vector<observing::TAltitudeSample>& samples) {
    QPainterPath path;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const QPointF point =
            NightGraphPoint(plot, graph, samples[i].jd, static_cast<double>(astro::RadToDeg(samples[i].altitude)));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// The Moon's curve dashed, so that it stays apart from the object's where
// they cross, and its legend in the plot's upper right corner.
void paintMoon(QPainter& painter, const QRect& plot, const observing::TNightGraph& graph,
               const TNightGraphColors& colors) {
    // Callers must check graph.moon first, as PaintNightGraph does; this dereferences it.
    const observing::TMoonNight& moon = *graph.moon;
    painter.setPen(QPen(colors.moon, 1.5, Qt::DashLine));
    painter.drawPath(altitudePath(plot, graph, moon.samples));
    // Illumination is shown as a whole percent, for example 0.734 shows "Moon 73 %".
    const QString legend =
        QString("Moon %1 %").arg(static_cast<int>(std::lround(static_cast<double>(moon.illuminatedFraction) * 100)));
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(legend);
    const QRectF text(plot.right() - 6 - width, plot.top() + 4, width, metrics.height());
    // On the frame's colour, readable over the day's light sky as over the night.
    painter.fillRect(text.adjusted(-30, -1, 3, 1), colors.frame);
    // A short stroke of the current dashed pen, left of the text, is the legend's sample line; the
    // background filled just above reaches 30 pixels left of the text so it sits behind this
    // stroke.
    painter.drawLine(QPointF(text.left() - 26, text.center().y()), QPointF(text.left() - 4, text.center().y()));
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, legend);
}

}  // namespace

TNightGraphColors NightVisionGraphColors() {
    TNightGraphColors colors;
    colors.day = QColor(0x50, 0x0c, 0x0c);
    colors.civil = QColor(0x38, 0x08, 0x08);
    colors.nautical = QColor(0x24, 0x04, 0x04);
    colors.astronomical = QColor(0x14, 0x02, 0x02);
    colors.night = QColor(0x00, 0x00, 0x00);
    colors.ground = QColor(0x30, 0x00, 0x00, 0xb0);
    colors.curve = QColor(0xff, 0x40, 0x20);
    colors.now = QColor(0xff, 0x60, 0x10);
    colors.text = QColor(0xc8, 0x28, 0x20);
    colors.grid = QColor(0xc8, 0x28, 0x20, 0x50);
    colors.frame = QColor(0x10, 0x00, 0x00);
    // Paler than the curve, and dashed; as little green and blue as the rest.
    colors.moon = QColor(0xd0, 0x50, 0x30);
    return colors;
}

namespace {

// The Julian date of the Unix epoch, 1970-01-01 00:00 UT; the conversions below depend on it.
constexpr astro::Extended UnixEpochJD = 2440587.5L;
constexpr astro::Extended MillisecondsPerDay = 86400000.0L;

}  // namespace

// Rounds to the nearest millisecond. Example: JD 2440588.5 is one day past the epoch, 86400000 ms,
// so 1970-01-02 00:00 UT, shown in the given zone.
QDateTime DateTimeOfJD(astro::Extended jd, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround((jd - UnixEpochJD) * MillisecondsPerDay)),
                                          zone);
}

astro::Extended JDOfDateTime(const QDateTime& time) {
    return UnixEpochJD + static_cast<astro::Extended>(time.toMSecsSinceEpoch()) / MillisecondsPerDay;
}

// The margins hold the altitude labels on the left and the hour labels and caption below. Example:
// a 400×200 area at the origin gives a plot from (34, 8) to (389, 161).
QRect NightGraphPlotArea(const QRect& area) { return area.adjusted(34, 8, -10, -38); }

// A linear map with fromJD at the plot's left edge and toJD at its right, and GraphHighestAltitude
// at the top. Values outside the graph's span or altitude range land outside the plot, which is
// why curves are drawn clipped.
QPointF NightGraphPoint(const QRect& plot, const observing::TNightGraph& graph, astro::Extended jd, double degrees) {
    const double x = plot.left() + static_cast<double>((jd - graph.fromJD) / (graph.toJD - graph.fromJD)) * plot.width();
    const double y = plot.top() + (GraphHighestAltitude - degrees) / (GraphHighestAltitude - GraphLowestAltitude) *
                                      plot.height();
    return {x, y};
}

void PaintNightGraph(QPainter& painter, const QRect& area, const observing::TNightGraph& graph, astro::Extended nowJD,
                     const std::string& zone, const TNightGraphColors& colors) {
    // save and restore bracket every pen, font, clip and hint change, so the caller's painter
    // comes back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect plot = NightGraphPlotArea(area);
    painter.fillRect(area, colors.frame);
    paintSky(painter, plot, graph, colors);

    // The ground below the horizon.
    const QPointF horizonLeft = NightGraphPoint(plot, graph, graph.fromJD, 0);
    // Everything below the 0° line is shaded as ground, over the sky bands already drawn.
    painter.fillRect(QRectF(horizonLeft, QPointF(plot.right() + 1, plot.bottom() + 1)), colors.ground);

    // Altitude marks every 30°, the horizon drawn stronger.
    painter.setFont(NightGraphScaleFont(painter.font()));
    // Each label is a 30-pixel box right-aligned in the plot's left margin, level with its grid
    // line.
    for (int degrees = static_cast<int>(GraphLowestAltitude); degrees <= GraphHighestAltitude; degrees += 30) {
        const QPointF left = NightGraphPoint(plot, graph, graph.fromJD, degrees);
        painter.setPen(QPen(degrees == 0 ? colors.text : colors.grid, 1));
        painter.drawLine(left, QPointF(plot.right(), left.y()));
        painter.setPen(colors.text);
        painter.drawText(QRectF(area.left(), left.y() - 7, 30, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(degrees) + QChar(0x00B0));
    }

    // Hour marks on the site's clock, every two hours on the hour.
    for (const TNightHourMark& mark : NightHourMarks(graph, zone)) {
        const QPointF top = NightGraphPoint(plot, graph, mark.jd, GraphHighestAltitude);
        painter.setPen(QPen(colors.grid, 1));
        painter.drawLine(top, QPointF(top.x(), plot.bottom()));
    }
    painter.setPen(colors.text);
    for (const TNightAxisLabel& label : NightAxisLabels(area, graph, zone, painter.font()))
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 18, plot.width(), 14), Qt::AlignCenter,
                     NightAxisCaption(graph, zone));

    // The altitude through the night.
    painter.setClipRect(plot);
    // The Moon is drawn first so the object's solid curve lies over it where they cross.
    if (graph.moon) paintMoon(painter, plot, graph, colors);
    painter.setPen(QPen(colors.curve, 2));
    painter.drawPath(altitudePath(plot, graph, graph.samples));

    // The now line is drawn only while now falls within the graph's span.
    if (nowJD >= graph.fromJD && nowJD <= graph.toJD) {
        const QPointF top = NightGraphPoint(plot, graph, nowJD, GraphHighestAltitude);
        painter.setPen(QPen(colors.now, 1.5, Qt::DashLine));
        painter.drawLine(top, QPointF(top.x(), plot.bottom()));
    }
    painter.setClipping(false);
    painter.setPen(colors.text);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.restore();
}

namespace {

constexpr qint64 SecondsPerHour = 3600;
constexpr qint64 QuarterHour = 900;
constexpr double LabelGap = 3;  // pixels between two hour labels

// A remainder that is never negative for a positive divisor. Example: floorMod(-100, 900) is 800,
// where -100 % 900 is -100.
qint64 floorMod(qint64 value, qint64 divisor) { return ((value % divisor) + divisor) % divisor; }

// "2026-12-13 19:51 CET" and its parts.
std::string clockText(astro::Extended jd, const std::string& zone) { return observing::SiteLocalTimeText(jd, zone); }
// The date is everything before the first space, and the zone is everything after the last space.
std::string datePart(const std::string& text) { return text.substr(0, text.find(' ')); }
std::string hourPart(const std::string& text) {
    const std::size_t space = text.find(' ');
    // The five characters after the first space, the "HH:MM" of the clock text.
    return text.substr(space + 1, 5);
}
std::string zonePart(const std::string& text) { return text.substr(text.rfind(' ') + 1); }

}  // namespace

// Returns one mark per clock hour that is a multiple of stepHours, plus a filler mark wherever the
// clocks going forward leave too wide a gap.
std::vector<TNightHourMark> NightHourMarks(const observing::TNightGraph& graph, const std::string& zone,
                                           int stepHours) {
    // Every zone's clock turns its hours at a quarter of a UT hour (Nepal's
    // at a quarter past); the offset then says whether it is a whole hour.
    const auto seconds = [](astro::Extended jd) {
        return static_cast<qint64>(std::llround((jd - UnixEpochJD) * MillisecondsPerDay / 1000));
    };
    const qint64 first = seconds(graph.fromJD);
    const qint64 last = seconds(graph.toJD);
    struct THour {
        qint64 instant;
        bool onStep;
    };
    std::vector<THour> hours;
    // Starts at the first quarter-hour instant at or after the start. Example: first = 1000 s,
    // floorMod(-1000, 900) = 800, so the walk begins at 1800.
    for (qint64 instant = first + floorMod(-first, QuarterHour); instant <= last; instant += QuarterHour) {
        const astro::Extended jd = UnixEpochJD + static_cast<astro::Extended>(instant) / 86400;
        // Adding the zone's offset turns the UT instant into local clock seconds, so local whole
        // hours and step multiples can be tested with floorMod.
        const qint64 local = instant + observing::UtcOffsetAt(zone, jd);
        if (floorMod(local, SecondsPerHour) == 0)
            hours.push_back({instant, floorMod(local, stepHours * SecondsPerHour) == 0});
    }
    // Where the clocks go forward two marks on the step lie further apart
    // than it: the whole hour nearest the middle fills the gap.
    const qint64 step = stepHours * SecondsPerHour;
    std::vector<std::pair<qint64, bool>> chosen;  // and whether it fills a gap
    const THour* previous = nullptr;
    for (const THour& hour : hours) {
        if (!hour.onStep) continue;
        // Example with a two-hour step: 00:00 and 04:00 stand three UT hours apart when the clock
        // skips from 01:00 to 03:00. The middle is 1.5 h, 01:00 and 03:00 are equally near, and
        // the earlier one, 01:00, is kept, since only a strictly nearer hour replaces it.
        if (previous && hour.instant - previous->instant > step) {
            const qint64 middle = (previous->instant + hour.instant) / 2;
            const THour* nearest = nullptr;
            // The candidates are the whole hours stored between the two step marks in the hours
            // vector, whether or not they fall on the step.
            for (const THour* h = previous + 1; h < &hour; ++h)
                if (!nearest || std::llabs(h->instant - middle) < std::llabs(nearest->instant - middle)) nearest = h;
            if (nearest) chosen.push_back({nearest->instant, true});
        }
        chosen.push_back({hour.instant, false});
        previous = &hour;
    }
    std::vector<TNightHourMark> marks;
    for (const auto& [instant, filler] : chosen) {
        const astro::Extended jd = UnixEpochJD + static_cast<astro::Extended>(instant) / 86400;
        marks.push_back({jd, QString::fromStdString(hourPart(clockText(jd, zone))), filler});
    }
    return marks;
}

// Chooses the smallest of 2, 4 or 6 hours whose span, taking the plot as 24 hours wide, fits a
// "00:00" label and the gap, and otherwise 12. Example: a 356-pixel plot gives 14.8 pixels an
// hour; a 35-pixel label fails at 2 hours (29.7) and fits at 4 (59.3).
int NightAxisStepHours(const QRect& area, const QFont& font) {
    const double hourWidth = NightGraphPlotArea(area).width() / 24.0;
    const double labelWidth = QFontMetricsF(NightGraphScaleFont(font)).horizontalAdvance("00:00") + 2 + LabelGap;
    for (const int hours : {2, 4, 6})
        if (hours * hourWidth >= labelWidth) return hours;
    return 12;
}

// The axes' text is always 10 pixels high, whatever the widget's own font size.
QFont NightGraphScaleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(10);
    return font;
}

std::vector<TNightAxisLabel> NightAxisLabels(const QRect& area, const observing::TNightGraph& graph,
                                             const std::string& zone, const QFont& font) {
    const QRect plot = NightGraphPlotArea(area);
    const QFontMetricsF metrics(NightGraphScaleFont(font));
    std::vector<TNightAxisLabel> labels;
    for (const TNightHourMark& mark : NightHourMarks(graph, zone, NightAxisStepHours(area, font))) {
        const double x = NightGraphPoint(plot, graph, mark.jd, 0).x();
        const double width = metrics.horizontalAdvance(mark.text) + 2;
        // Each label is centred under its hour, 3 pixels below the plot.
        QRectF box(x - width / 2, plot.bottom() + 3, width, metrics.height());
        // The last hour sits at the right edge: its label moves in, not out of the widget.
        if (box.right() > plot.right()) box.moveRight(plot.right());
        if (box.left() < area.left()) box.moveLeft(area.left());
        // Where the clocks change an hour may fall on its neighbour: the one
        // on the step is kept.
        if (!labels.empty() && box.left() < labels.back().box.right() + LabelGap) {
            if (mark.filler || !labels.back().filler) continue;
            labels.pop_back();
        }
        labels.push_back({box, mark.text, mark.jd, mark.filler});
    }
    return labels;
}

// Reads each whole hour, not just the labelled ones, so a zone change anywhere in the night is
// listed. Abbreviations keep the order first seen, without repeats, for example "(CET, CEST)". An
// empty zone is named by the system's time zone.
QString NightAxisCaption(const observing::TNightGraph& graph, const std::string& zone) {
    const std::string from = clockText(graph.fromJD, zone);
    const std::string to = clockText(graph.toJD, zone);
    std::vector<std::string> abbreviations{zonePart(from)};
    for (const TNightHourMark& mark : NightHourMarks(graph, zone, 1)) {
        const std::string abbreviation = zonePart(clockText(mark.jd, zone));
        if (std::find(abbreviations.begin(), abbreviations.end(), abbreviation) == abbreviations.end())
            abbreviations.push_back(abbreviation);
    }
    std::string names;
    for (const std::string& abbreviation : abbreviations) names += (names.empty() ? "" : ", ") + abbreviation;
    const std::string zoneName = zone.empty() ? observing::SystemTimeZoneName() : zone;
    return QString::fromStdString(datePart(from) + " to " + datePart(to) + ", " + zoneName + " (" + names + ")");
}

void PaintNightGraphLegend(QPainter& painter, const QRect& area, const TNightGraphColors& colors) {
    const std::pair<QColor, const char*> bands[] = {{colors.day, "Day"},
                                                    {colors.civil, "Civil twilight"},
                                                    {colors.nautical, "Nautical twilight"},
                                                    {colors.astronomical, "Astronomical twilight"},
                                                    {colors.night, "Night"}};
    // Outlined in the text's colour: the night's bands are nearly the
    // window's own dark background in night vision.
    const QColor outline = painter.pen().color();
    painter.save();
    int top = area.top();
    for (const auto& [colour, name] : bands) {
        // Each swatch is 22 pixels wide and 4 pixels shorter than its line, leaving a gap between
        // bands; the names start 28 pixels in, beside the swatches.
        const QRect swatch(area.left() + 1, top + 2, 22, NightGraphLegendLineHeight - 4);
        painter.fillRect(swatch, colour);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch);
        top += NightGraphLegendLineHeight;
    }
    painter.restore();
    // The names in the widget's own text colour, set by the caller's pen.
    top = area.top();
    // Drawn after restore, so the caller's pen, not the outline setup, colours the names.
    for (const auto& band : bands) {
        painter.drawText(QRect(area.left() + 28, top, area.width() - 28, NightGraphLegendLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, band.second);
        top += NightGraphLegendLineHeight;
    }
}

#include "observing/ui/NightGraphPainter.h"

#include "observing/BodyVisibility.h"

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
    const astro::TNightEvents& e = graph.night;
    // Each boundary, with the colour of the sky after it; a missing one is skipped.
    const std::pair<std::optional<astro::Extended>, QColor> boundaries[] = {
        {e.sunset, colors.civil},         {e.civilDusk, colors.nautical},    {e.nauticalDusk, colors.astronomical},
        {e.astronomicalDusk, colors.night}, {e.astronomicalDawn, colors.astronomical}, {e.nauticalDawn, colors.nautical},
        {e.civilDawn, colors.civil},      {e.sunrise, colors.day}};
    // The sky at noon, as dark as the Sun is low then.
    const double noonSun = static_cast<double>(astro::RadToDeg(graph.sunAltitudeAtStart));
    QColor colour = noonSun >= astro::RadToDeg(astro::SunsetAltitude)                ? colors.day
                    : noonSun >= astro::RadToDeg(astro::CivilTwilightAltitude)       ? colors.civil
                    : noonSun >= astro::RadToDeg(astro::NauticalTwilightAltitude)    ? colors.nautical
                    : noonSun >= astro::RadToDeg(astro::AstronomicalTwilightAltitude) ? colors.astronomical
                                                                                     : colors.night;
    astro::Extended from = graph.fromJD;
    for (const auto& [boundary, after] : boundaries) {
        if (!boundary) continue;
        const double x0 = NightGraphPoint(plot, graph, from, 0).x();
        const double x1 = NightGraphPoint(plot, graph, *boundary, 0).x();
        painter.fillRect(QRectF(x0, plot.top(), x1 - x0, plot.height()), colour);
        from = *boundary;
        colour = after;
    }
    const double x0 = NightGraphPoint(plot, graph, from, 0).x();
    painter.fillRect(QRectF(x0, plot.top(), plot.right() + 1 - x0, plot.height()), colour);
}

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
    const observing::TMoonNight& moon = *graph.moon;
    painter.setPen(QPen(colors.moon, 1.5, Qt::DashLine));
    painter.drawPath(altitudePath(plot, graph, moon.samples));
    const QString legend =
        QString("Moon %1 %").arg(static_cast<int>(std::lround(static_cast<double>(moon.illuminatedFraction) * 100)));
    const QFontMetrics metrics(painter.font());
    const int width = metrics.horizontalAdvance(legend);
    const QRectF text(plot.right() - 6 - width, plot.top() + 4, width, metrics.height());
    // On the frame's colour, readable over the day's light sky as over the night.
    painter.fillRect(text.adjusted(-30, -1, 3, 1), colors.frame);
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
    colors.moon = QColor(0xb0, 0x38, 0x30);  // dimmer than the curve, and dashed
    return colors;
}

namespace {

constexpr astro::Extended UnixEpochJD = 2440587.5L;
constexpr astro::Extended MillisecondsPerDay = 86400000.0L;

}  // namespace

QDateTime DateTimeOfJD(astro::Extended jd, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround((jd - UnixEpochJD) * MillisecondsPerDay)),
                                          zone);
}

astro::Extended JDOfDateTime(const QDateTime& time) {
    return UnixEpochJD + static_cast<astro::Extended>(time.toMSecsSinceEpoch()) / MillisecondsPerDay;
}

QRect NightGraphPlotArea(const QRect& area) { return area.adjusted(34, 8, -10, -22); }

QPointF NightGraphPoint(const QRect& plot, const observing::TNightGraph& graph, astro::Extended jd, double degrees) {
    const double x = plot.left() + static_cast<double>((jd - graph.fromJD) / (graph.toJD - graph.fromJD)) * plot.width();
    const double y = plot.top() + (GraphHighestAltitude - degrees) / (GraphHighestAltitude - GraphLowestAltitude) *
                                      plot.height();
    return {x, y};
}

void PaintNightGraph(QPainter& painter, const QRect& area, const observing::TNightGraph& graph, astro::Extended nowJD,
                     const QTimeZone& zone, const TNightGraphColors& colors) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect plot = NightGraphPlotArea(area);
    painter.fillRect(area, colors.frame);
    paintSky(painter, plot, graph, colors);

    // The ground below the horizon.
    const QPointF horizonLeft = NightGraphPoint(plot, graph, graph.fromJD, 0);
    painter.fillRect(QRectF(horizonLeft, QPointF(plot.right() + 1, plot.bottom() + 1)), colors.ground);

    // Altitude marks every 30°, the horizon drawn stronger.
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int degrees = static_cast<int>(GraphLowestAltitude); degrees <= GraphHighestAltitude; degrees += 30) {
        const QPointF left = NightGraphPoint(plot, graph, graph.fromJD, degrees);
        painter.setPen(QPen(degrees == 0 ? colors.text : colors.grid, 1));
        painter.drawLine(left, QPointF(plot.right(), left.y()));
        painter.setPen(colors.text);
        painter.drawText(QRectF(area.left(), left.y() - 7, 30, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(degrees) + QChar(0x00B0));
    }

    // Hour marks in local time, every two hours on the hour.
    QDateTime mark = DateTimeOfJD(graph.fromJD, zone);
    mark.setTime(QTime(mark.time().hour(), 0));
    while (JDOfDateTime(mark) <= graph.toJD) {
        const astro::Extended jd = JDOfDateTime(mark);
        if (jd >= graph.fromJD && mark.time().hour() % 2 == 0) {
            const QPointF top = NightGraphPoint(plot, graph, jd, GraphHighestAltitude);
            painter.setPen(QPen(colors.grid, 1));
            painter.drawLine(top, QPointF(top.x(), plot.bottom()));
            painter.setPen(colors.text);
            painter.drawText(QRectF(top.x() - 20, plot.bottom() + 3, 40, 16), Qt::AlignHCenter | Qt::AlignTop,
                             mark.toString("HH:mm"));
        }
        mark = mark.addSecs(3600);
    }

    // The altitude through the night.
    painter.setClipRect(plot);
    if (graph.moon) paintMoon(painter, plot, graph, colors);
    painter.setPen(QPen(colors.curve, 2));
    painter.drawPath(altitudePath(plot, graph, graph.samples));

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

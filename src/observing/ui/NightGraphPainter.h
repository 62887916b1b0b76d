#pragma once

#include "observing/StarVisibility.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QDateTime;
class QFont;
class QPainter;
class QTimeZone;

// Draws a star's altitude over one night, from noon to noon: the sky's
// darkness as bands (day, civil, nautical and astronomical twilight,
// night), the ground below the horizon, hour marks on the site's clock, the
// altitude curve and a mark at now; the Moon's altitude dashed, when the
// graph has it, with its illuminated fraction in a legend. QtGui only, so any surface can take it.
struct TNightGraphColors {
    QColor day{0x8d, 0xb8, 0xe0};
    QColor civil{0x4f, 0x78, 0xb0};
    QColor nautical{0x2a, 0x46, 0x7a};
    QColor astronomical{0x17, 0x25, 0x48};
    QColor night{0x08, 0x0c, 0x1c};
    QColor ground{0x3a, 0x2e, 0x22, 0xb0};
    QColor curve{0xff, 0xe0, 0x60};
    QColor now{0xff, 0x40, 0x40};
    QColor text{0xf0, 0xf0, 0xf0};
    QColor grid{0xff, 0xff, 0xff, 0x50};
    QColor frame{0x20, 0x22, 0x28};  // around the plot, under the scales
    QColor moon{0xb8, 0xe8, 0xff};     // the Moon's dashed curve and its legend

    // Every colour above, for what treats them all alike (night's dimming).
    std::array<QColor*, 12> All() {
        return {&day, &civil, &nautical, &astronomical, &night, &ground, &curve, &now, &text, &grid, &frame, &moon};
    }
};

// The same in reds only, for night vision.
TNightGraphColors NightVisionGraphColors();

// Altitudes shown: from below the horizon, where the ground hides the
// curve, to the zenith.
inline constexpr double GraphLowestAltitude = -30;
inline constexpr double GraphHighestAltitude = 90;

// The zone is the site's (an IANA name; empty: the computer's own).
void PaintNightGraph(QPainter& painter, const QRect& area, const observing::TNightGraph& graph, astro::Extended nowJD,
                     const std::string& zone, const TNightGraphColors& colors = {});

// A mark of the time axis: a whole hour of the site's clock at the instant
// the clock shows it, so a change of the clocks repeats or skips an hour.
struct TNightHourMark {
    astro::Extended jd = 0;
    QString text;  // "02:00"
    bool filler = false;  // off the step, filling the gap where the clocks go forward
};

// The hours of the site's clock between the graph's two noons that are a
// multiple of the step, and where the clocks go forward the whole hour that
// keeps two marks no further apart than the step.
std::vector<TNightHourMark> NightHourMarks(const observing::TNightGraph& graph, const std::string& zone,
                                           int stepHours = 2);

// Hours between two labels: two, or more where the plot is too narrow for
// a label every two hours.
int NightAxisStepHours(const QRect& area, const QFont& font);

// A label under the plot and the box it takes.
struct TNightAxisLabel {
    QRectF box;
    QString text;
    astro::Extended jd = 0;
    bool filler = false;
};

// The hour labels as drawn: a label that would overlap the one before it is
// left out, and the last is kept inside the plot.
std::vector<TNightAxisLabel> NightAxisLabels(const QRect& area, const observing::TNightGraph& graph,
                                             const std::string& zone, const QFont& font);

// "2026-12-13 to 2026-12-14, Europe/Vienna (CET)": the dates and the zone
// of the clock the axis shows; both abbreviations on a night the clocks change.
QString NightAxisCaption(const observing::TNightGraph& graph, const std::string& zone);

// The font of the scales and labels, from the painter's.
QFont NightGraphScaleFont(const QFont& base);

// What the bands' colours stand for, one swatch and name a line.
void PaintNightGraphLegend(QPainter& painter, const QRect& area, const TNightGraphColors& colors);
inline constexpr int NightGraphLegendLineHeight = 16;

// A UT Julian date as a time in the zone, and back.
QDateTime DateTimeOfJD(astro::Extended jd, const QTimeZone& zone);
astro::Extended JDOfDateTime(const QDateTime& time);

// The point of an instant and altitude in the graph's plot area.
QPointF NightGraphPoint(const QRect& plot, const observing::TNightGraph& graph, astro::Extended jd, double degrees);

// The plot area inside the graph's area, leaving room for the scales.
QRect NightGraphPlotArea(const QRect& area);

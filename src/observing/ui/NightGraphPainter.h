#pragma once

#include "observing/StarVisibility.h"

#include <QColor>
#include <QPointF>
#include <QRect>

class QDateTime;
class QPainter;
class QTimeZone;

// Draws a star's altitude over one night, from noon to noon: the sky's
// darkness as bands (day, civil, nautical and astronomical twilight,
// night), the ground below the horizon, hour marks in local time, the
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
};

// The same in reds only, for night vision.
TNightGraphColors NightVisionGraphColors();

// Altitudes shown: from below the horizon, where the ground hides the
// curve, to the zenith.
inline constexpr double GraphLowestAltitude = -30;
inline constexpr double GraphHighestAltitude = 90;

void PaintNightGraph(QPainter& painter, const QRect& area, const observing::TNightGraph& graph, astro::Extended nowJD,
                     const QTimeZone& zone, const TNightGraphColors& colors = {});

// A UT Julian date as a time in the zone, and back.
QDateTime DateTimeOfJD(astro::Extended jd, const QTimeZone& zone);
astro::Extended JDOfDateTime(const QDateTime& time);

// The point of an instant and altitude in the graph's plot area.
QPointF NightGraphPoint(const QRect& plot, const observing::TNightGraph& graph, astro::Extended jd, double degrees);

// The plot area inside the graph's area, leaving room for the scales.
QRect NightGraphPlotArea(const QRect& area);

#include "catalogue/ui/StarDetailPanel.h"

#include "catalogue/StarDetails.h"
#include "catalogue/ui/DesignFont.h"
#include "catalogue/ui/DetailGrid.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);

QFont panelFont(bool bold = false) { return designFont(QStringLiteral("MS Sans Serif"), 11, bold); }

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

}  // namespace

TStarDetailPanel::TStarDetailPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelDetails"));
    setFrameStyle(QFrame::Panel | QFrame::Plain);
    setLineWidth(1);
    setFont(panelFont());

    LblStarName = new QLabel(this);
    LblStarName->setObjectName(QStringLiteral("LblStarName"));
    LblStarName->setFont(designFont(QStringLiteral("MS Sans Serif"), 13, true));
    setTextColour(LblStarName, Maroon);
    LblStarName->move(4, 8);

    LblOtherNames = new QLabel(this);
    LblOtherNames->setObjectName(QStringLiteral("LblOtherNames"));
    LblOtherNames->setGeometry(4, 25, 405, 16);
    LblOtherNames->setWordWrap(true);
    LblOtherNames->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    addHeading("LblPosition", catalogue::PositionHeading, 4, 46);
    addHeading("LblPhotometry", catalogue::PhotometryHeading, 209, 46);
    addHeading("LblMultiple", catalogue::MultipleHeading, 209, 149);
    addHeading("LblNotes", catalogue::NotesHeading, 4, 255);

    using Kind = TDetailGridView::Kind;
    SGPosition = new TDetailGridView(Kind::Data, this);
    SGPosition->setObjectName(QStringLiteral("SGPosition"));
    SGPosition->place(4, 60, 202, 189);
    SGPhotometry = new TDetailGridView(Kind::Data, this);
    SGPhotometry->setObjectName(QStringLiteral("SGPhotometry"));
    SGPhotometry->place(209, 60, 202, 88);
    SGMultiple = new TDetailGridView(Kind::Data, this);
    SGMultiple->setObjectName(QStringLiteral("SGMultiple"));
    SGMultiple->place(209, 163, 202, 86);
    SGNotes = new TDetailGridView(Kind::Notes, this);
    SGNotes->setObjectName(QStringLiteral("SGNotes"));
    SGNotes->place(4, 269, 407, 158);

    SBStarChart = new QToolButton(this);
    SBStarChart->setObjectName(QStringLiteral("SBStarChart"));
    SBStarChart->setGeometry(386, 8, 22, 22);
    SBStarChart->setCheckable(true);
    SBStarChart->setToolTip(QStringLiteral("Show/hide star chart"));
    SBStarChart->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Down while the chart is shown, framed in red (written as #rrggbb, which
    // night vision dims).
    SBStarChart->setStyleSheet(QStringLiteral("QToolButton:checked { border: 1px solid #ff0000; }"));
}

QLabel* TStarDetailPanel::addHeading(const char* name, const char* text, int left, int top) {
    auto* heading = new QLabel(QString::fromUtf8(text), this);
    heading->setObjectName(QString::fromLatin1(name));
    heading->setFont(panelFont(true));
    setTextColour(heading, Navy);
    heading->move(left, top);
    heading->adjustSize();
    return heading;
}

void TStarDetailPanel::showDetails(const catalogue::TStarDetails& details) {
    LblStarName->setText(QString::fromStdString(details.title));
    LblStarName->adjustSize();
    LblOtherNames->setText(QString::fromStdString(details.otherNames));
    SGPosition->showGrid(details.position);
    SGPhotometry->showGrid(details.photometry);
    SGMultiple->showGrid(details.multiple);
    SGNotes->cutBack();
}

void TStarDetailPanel::showNotes(const catalogue::TDetailGrid& notes) { SGNotes->showGrid(notes); }

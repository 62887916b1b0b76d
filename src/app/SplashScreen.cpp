/*
 * Builds the splash and About window from fixed-position labels on a raised panel, and handles its
 * clicks through one event filter installed on every child. The text is HTML that aboutHtml
 * regenerates whenever the hovered link or the palette changes, so the link colour follows both
 * hover and night vision. ShowStartSplash first applies the saved night vision, then shows the
 * window and pumps non-input events until it is exposed. That way it paints before the caller's
 * long start-up work blocks the loop.
 */
#include "app/SplashScreen.h"

#include "app/DesktopOpener.h"
#include "app/FileVersionInfo.h"
#include "app/NightVision.h"
#include "app/NightVisionSettings.h"
#include "app/ProductInfo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWindow>

TSplashScreen::TSplashScreen(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(280, 246);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    // The panel covers the whole fixed-size dialog, so every click lands on it or on one of its
    // labels.
    panel_->setGeometry(rect());

    productLabel_ = new QLabel(QApplication::applicationDisplayName(), panel_);
    productLabel_->setObjectName(QStringLiteral("LabelProduct"));
    productLabel_->setGeometry(8, 8, 211, 65);
    productLabel_->setWordWrap(true);
    productLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont productFont(QStringLiteral("Arial"));
    productFont.setPixelSize(24);
    productFont.setItalic(true);
    productLabel_->setFont(productFont);
    // Navy by palette, which night vision's colours override.
    QPalette productColours = productLabel_->palette();
    productColours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    productLabel_->setPalette(productColours);

    // adjustSize fits the label to the version text, whose length varies.
    versionLabel_ = new QLabel(versionLine(QApplication::applicationFilePath()), panel_);
    versionLabel_->setObjectName(QStringLiteral("LabelVersion"));
    versionLabel_->move(7, 71);
    versionLabel_->adjustSize();

    iconLabel_ = new QLabel(panel_);
    iconLabel_->setObjectName(QStringLiteral("ImageIcon"));
    iconLabel_->setGeometry(237, 12, 32, 32);
    // Falls back to the style's computer icon when the application has no window icon, so the
    // corner is never blank.
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    iconLabel_->setPixmap(icon.pixmap(32, 32));

    htmlLabel_ = new QLabel(aboutHtml(), panel_);
    htmlLabel_->setObjectName(QStringLiteral("HTMLLabel"));
    htmlLabel_->setGeometry(7, 90, 267, 143);
    htmlLabel_->setWordWrap(true);
    htmlLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    htmlLabel_->setTextFormat(Qt::RichText);
    // Links react to the mouse but the label does not open them; eventFilter takes the click and
    // opens the hovered link itself.
    htmlLabel_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QFont textFont = htmlLabel_->font();
    textFont.setPointSize(7);
    htmlLabel_->setFont(textFont);
    // linkHovered passes an empty string when the pointer leaves the link, which turns the
    // highlight off again.
    connect(htmlLabel_, &QLabel::linkHovered, this, &TSplashScreen::updateLinkHighlight);

    // Each child receives its own mouse presses, so the filter is installed on every one to catch
    // a click anywhere on the window.
    for (QWidget* widget : {static_cast<QWidget*>(panel_), static_cast<QWidget*>(productLabel_),
                            static_cast<QWidget*>(htmlLabel_), static_cast<QWidget*>(iconLabel_),
                            static_cast<QWidget*>(versionLabel_)})
        widget->installEventFilter(this);

    // Centred on the primary screen's available area; with no screen the window keeps its default
    // position.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TSplashScreen::versionLine(const QString& programPath) {
    const TFileVersionInfo info = ReadFileVersionInfo(programPath);
    // The date is the program file's modification time, not a value from the version information.
    const QString date = QFileInfo(programPath).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
    return QStringLiteral("v") + info.FileVersion + QStringLiteral("  (") + date +
           QStringLiteral(")");
}

QString TSplashScreen::aboutHtml(const QString& hoveredLink) {
    const QString address = ProductInfo::WebAddress();
    // There is one link, so hover is a plain comparison with its address.
    const bool hovered = hoveredLink == address;
    // Four colours: in night vision a dark red, or a brighter red when hovered; in daylight blue,
    // or red when hovered.
    const QString linkColour = TNightVision::ApplicationActive() ? (hovered ? QStringLiteral("#ff4030") : QStringLiteral("#c82820"))
                               : hovered                          ? QStringLiteral("red")
                                                                  : QStringLiteral("blue");
    // The address is HTML-escaped because it goes into the href attribute.
    return QStringLiteral("%1<br><br>For further information and updates please visit our website "
                          "at <a href=\"%2\" style=\"color:%3\">Lumarel documentation</a>.<br><br>This software uses: "
                          "<br><br>%4<br><br>%5")
        .arg(QString::fromLatin1(ProductInfo::Maker), address.toHtmlEscaped(), linkColour,
             ProductInfo::CatalogueCredit(), ProductInfo::StarNamesCredit());
}

void TSplashScreen::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Switching night vision changes the application palette, which arrives here as PaletteChange.
    // Rebuilding the text picks the link colour for the new mode and keeps the current hover.
    if (event->type() == QEvent::PaletteChange && htmlLabel_) htmlLabel_->setText(aboutHtml(hoveredLink_));
}

void TSplashScreen::updateLinkHighlight(const QString& link) {
    hoveredLink_ = link;
    htmlLabel_->setText(aboutHtml(link));
}

bool TSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse presses are handled; every other event goes on as usual.
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    // The icon and the version line keep the window open.
    if (watched == iconLabel_ || watched == versionLabel_) return true;
    // A press on the text opens the web page only while the pointer is over the link; anywhere
    // else it just closes the window. The press is consumed either way.
    if (watched == htmlLabel_ && !hoveredLink_.isEmpty())
        OpenWithDesktopOrReport(QUrl(hoveredLink_));
    close();
    return true;
}

std::unique_ptr<TSplashScreen> ShowStartSplash(TNightVision& nightVision, const std::string& settingsFile) {
    // Night vision is set before the splash is made, so the window is built under the saved
    // palette and its link colour matches from the start.
    ApplySavedNightVision(nightVision, SavedNightVision(settingsFile));
    auto splash = std::make_unique<TSplashScreen>();
    splash->show();
    // A window manager maps the window a moment later; painted before, the
    // splash would stay an empty square until the windows are made.
    QElapsedTimer waited;
    waited.start();
    // Waits at most one second, processing events in 20 ms slices that leave out user input, so no
    // click reaches windows that are not ready yet.
    while (splash->windowHandle() && !splash->windowHandle()->isExposed() && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // Now that the window is exposed, repaint paints it synchronously; the last processEvents
    // flushes whatever is still queued.
    splash->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}

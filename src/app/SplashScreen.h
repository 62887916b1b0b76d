#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QFrame;
class TNightVision;

// The start-up splash window, which doubles as the About window: product
// name, version and build date, the maker and the data credits. A click on
// the panel, the product name or the text closes it; a click on the link
// also opens the product's web page.
class TSplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget* owner = nullptr);

    // "v" + version + "  (" + the program file's date + ")".
    static QString versionLine(const QString& programPath);
    static QString aboutHtml(const QString& hoveredLink = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The link's colour follows night vision.
    void changeEvent(QEvent* event) override;

private:
    void updateLinkHighlight(const QString& link);

    QFrame* panel_;
    QLabel* productLabel_;
    QLabel* versionLabel_;
    QLabel* iconLabel_;
    QLabel* htmlLabel_;
    QString hoveredLink_;
};

// The splash at start, shown and painted at once (no message loop runs while
// the long-lived windows are created), in the colours the program was left
// in: night vision is switched as the settings file says before it shows.
std::unique_ptr<TSplashScreen> ShowStartSplash(TNightVision& nightVision, const std::string& settingsFile);

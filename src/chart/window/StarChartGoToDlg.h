#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Go to": a constellation from the list, or typed coordinates with a field
// of view. The edit boxes are read when they lose the focus; text that does
// not parse brings a message and keeps the previous value.
class TStarChartGoToDlg : public QDialog {
    Q_OBJECT
public:
    enum TPage { ConstellationPage = 0, CoordinatesPage = 1 };
    using TMessageReporter = std::function<void(const QString&)>;

    explicit TStarChartGoToDlg(QWidget* parent = nullptr);

    void SetRA(double degrees);
    void SetDec(double degrees);
    void SetFieldOfView(double degrees);
    void SetPage(TPage page);

    TPage Page() const;
    int Constellation() const { return constellation_; }  // 0 = none, else 1..88
    double RA() const { return ra_; }
    double Dec() const { return dec_; }
    double FieldOfView() const { return fieldOfView_; }

    // Messages go to a message box unless a reporter is set (tests).
    void SetMessageReporter(TMessageReporter reporter) { reporter_ = std::move(reporter); }

    QListWidget* LBConstellation;
    QLineEdit* ELon;
    QLineEdit* ELat;
    QLineEdit* EViewAngle;
    QPushButton* OKButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readRA();
    void readDec();
    void readFieldOfView();
    void invalid(QLineEdit* box, const QString& message);
    void updateOK();

    QTabWidget* pages_;
    int constellation_ = 0;
    double ra_ = 0;
    double dec_ = 0;
    double fieldOfView_ = 180;
    TMessageReporter reporter_;
};

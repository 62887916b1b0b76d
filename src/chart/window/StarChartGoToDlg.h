#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Go to": a constellation from the list, typed coordinates with a field
// of view, or a deep-sky object by name. The edit boxes are read when they lose the focus and when the
// dialog is confirmed from one of them; text that does not parse brings a
// message, keeps the previous value and leaves the dialog open on that box.
class TStarChartGoToDlg : public QDialog {
    Q_OBJECT
public:
    enum TPage { ConstellationPage = 0, CoordinatesPage = 1, ObjectPage = 2 };
    using TMessageReporter = std::function<void(const QString&)>;
    // True when a deep-sky object goes by the name.
    using TObjectCheck = std::function<bool(const QString&)>;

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
    QString ObjectName() const;

    // OK on the object page keeps the dialog open, with a message, on a name
    // the check does not know.
    void SetObjectCheck(TObjectCheck check) { objectCheck_ = std::move(check); }

    // Messages go to a message box unless a reporter is set (tests).
    void SetMessageReporter(TMessageReporter reporter) { reporter_ = std::move(reporter); }

    QListWidget* LBConstellation;
    QLineEdit* ELon;
    QLineEdit* ELat;
    QLineEdit* EViewAngle;
    QLineEdit* EObject;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // OK reads the box being typed in first and stays open when its text
    // is invalid.
    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False when the text does not parse.
    bool readRA();
    bool readDec();
    bool readFieldOfView();
    bool readBox(QLineEdit* box);
    QLineEdit* focusedBox() const;
    QString invalidMessage(const QLineEdit* box) const;
    // Focus back on the invalid box, its text selected, and the message.
    void complainAboutInvalidBox();
    void updateOK();
    void report(const QString& message);

    QTabWidget* pages_;
    int constellation_ = 0;
    double ra_ = 0;
    double dec_ = 0;
    double fieldOfView_ = 180;
    TMessageReporter reporter_;
    TObjectCheck objectCheck_;
    QLineEdit* invalidBox_ = nullptr;  // its message is still to come
    bool closing_ = false;             // the boxes are not read any more
};

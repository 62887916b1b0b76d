#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The options of a data-sheet export: document title, file, the colour
// scheme of the chart picture and three switches. Created once and refilled
// before each showing; it refuses OK while the file name is empty or names a
// folder that does not exist, so the values stay for another try.
class TPDFDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 291;
    static constexpr int ClientHeight = 212;

    // Lists the colour schemes (*.csf) of the folder (with a trailing separator).
    explicit TPDFDlg(const std::string& schemeFolder, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setFileName(const QString& fileName);
    QString fileName() const;
    // The file name is the one chosen in the browse dialog, which asked
    // before replacing an existing file.
    bool fileNameConfirmed() const;

    // Selects the scheme file of that full path; a path that is not in the
    // list (or empty) selects none.
    void selectColorProfile(const std::string& path);
    // The full path of the selected scheme file; empty when none is selected.
    std::string colorProfilePath() const;

    void setIncludeStarChart(bool include);
    bool includeStarChart() const;
    // The chart drawn as PDF vector graphics rather than a picture; the switch
    // is enabled only while the chart is included.
    void setVectorChart(bool vector);
    bool vectorChart() const;
    void setOpenAfterCreation(bool open);
    bool openAfterCreation() const;
    // Whether there is a chart to picture: "Include star chart" is enabled exactly then.
    void setChartAvailable(bool available);

    // The browse button's save dialog; tests replace it. Returns the chosen
    // name or an empty text when cancelled.
    using SaveDialog = std::function<QString(QWidget* parent, const QString& current)>;
    void setSaveDialog(SaveDialog dialog);
    // How a refused OK is reported; a message box by default.
    using MessageReporter = std::function<void(const QString& message)>;
    void setMessageReporter(MessageReporter reporter);

    // Re-reads the scheme folder, keeping the selection where it still exists.
    void refreshColorProfiles();

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void browse();
    void enableVectorChart();

    std::string schemeFolder_;
    SaveDialog saveDialog_;
    QString browsedFileName_;  // the last name the browse dialog gave
    MessageReporter messageReporter_;

    QLineEdit* ETitle = nullptr;
    QLineEdit* EFileName = nullptr;
    QListWidget* FLBColorProfile = nullptr;
    QCheckBox* CBIncludeStarChart = nullptr;
    QCheckBox* CBOpenAfterCreation = nullptr;
    QCheckBox* CBVectorChart = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// The save dialog of the browse button: "Save as...", PDF files, default
// extension pdf, asking before an existing file is overwritten.
QString AskPdfFileName(QWidget* parent, const QString& current);

#pragma once

#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QToolButton;
class TStarGrid;
class TStarResultModel;

// The application's main window: the catalogue result grid, the search box
// and the detail panel of the selected star. Closing it ends the program.
class TBSCMainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 774;
    static constexpr int ClientHeight = 437;
    static constexpr int GridWidth = 351;

    // The catalogue is looked up in the process's data folder.
    explicit TBSCMainForm(QWidget* parent = nullptr);
    // The catalogue is looked up in this folder (with a trailing separator).
    explicit TBSCMainForm(const std::string& dataFolder, QWidget* parent = nullptr);
    ~TBSCMainForm() override;

    static QString caption();
    static QString searchFailedMessage();

    // Runs a typed search and shows its result; errors are reported, not thrown.
    void SearchCatalogue(const QString& text);
    // Selects one star by HR number, as a pick on the chart does.
    void SearchHR(int hr);

    const catalogue::TCatalogueQueries& queries() const { return queries_; }
    // The last search: condition, sort key and first grid column.
    const catalogue::TSearchPlan& searchState() const { return search_; }

    // The message of an empty result goes here; a message box by default.
    using MessageReporter = std::function<void(const QString& message)>;
    void setMessageReporter(MessageReporter reporter);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void CBCnsKeyPress(QKeyEvent* event);
    void CBCnsClick();
    void TBGoClick();
    void DBGridClickCell(int column);
    void DataSourceRowChange(const QModelIndex& current);

    // The window's part of running the star statement: the empty-result
    // message, the width of the first column and the current row.
    void showStarResult();
    void selectCurrentRow();
    void fitFirstColumn();
    void reportError(const std::exception& error) const;

    catalogue::TCatalogueQueries queries_;
    catalogue::TSearchPlan search_;
    MessageReporter messageReporter_;
    bool shownBefore_ = false;

    TStarGrid* DBGrid = nullptr;
    TStarResultModel* model_ = nullptr;
    QLabel* LblSearch = nullptr;
    QComboBox* CBCns = nullptr;
    QToolButton* TBGo = nullptr;
};

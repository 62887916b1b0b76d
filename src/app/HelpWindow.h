#pragma once

#include <QUrl>
#include <QWidget>

class QHelpEngineCore;
class QTextBrowser;

// The help viewer: a top-level window of its own showing the compiled help
// file with a keyword lookup.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the help file; throws std::runtime_error naming it when it is
    // missing or not a help file.
    THelpWindow(const QString& helpFile, const QString& collectionFile);
    ~THelpWindow() override;

    // Shows the page of the keyword, or "error.html" when there is none.
    void showKeyword(const QString& keyword);
    QUrl currentPage() const;

private:
    QHelpEngineCore* engine_;
    QTextBrowser* browser_;
    QString namespaceName_;
};

// Opens the data folder's "bsc.qch" at the keyword in the one help window.
void ShowHelp(const QString& keyword);

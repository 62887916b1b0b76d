#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

class QHelpEngineCore;
class QTemporaryDir;
class QTextBrowser;
class QToolButton;

// The help viewer: a top-level window of its own showing the compiled help
// file with a keyword lookup. Links between its pages stay in the window,
// with Back and Forward; web and mail links go to the desktop.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens the help file; throws std::runtime_error naming it when it is
    // missing or not a help file. The help engine keeps its index in the
    // collection file, which must be writable.
    THelpWindow(const QString& helpFile, const QString& collectionFile);
    // The same with the index in a temporary folder of the window's own, so
    // that help works from a data folder the user may not write to.
    explicit THelpWindow(const QString& helpFile);
    ~THelpWindow() override;

    // Shows the page of the keyword, or "error.html" when there is none.
    void showKeyword(const QString& keyword);
    QUrl currentPage() const;

    QTextBrowser* browser() const { return browser_; }
    QToolButton* backButton() const { return back_; }
    QToolButton* forwardButton() const { return forward_; }

protected:
    // Night vision turning on or off changes the application's palette.
    void changeEvent(QEvent* event) override;

private:
    void openHelpFile(const QString& helpFile, const QString& collectionFile);
    // The pages bring their own colours (navy headings): in night vision
    // every text of the shown page takes the palette's text colour instead.
    void tintPage();
    void createControls();
    void followLink(const QUrl& link);

    std::unique_ptr<QTemporaryDir> collectionFolder_;
    QHelpEngineCore* engine_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
    QString namespaceName_;
};

// A modal dialog blocks every window but its own: while one is open the
// help becomes a window of that dialog, so that it can be read and scrolled
// (it closes with the dialog); otherwise it is a window of its own again.
void KeepUsableOverModalDialog(QWidget& help);

// Opens the data folder's "bsc.qch" at the keyword in the one help window.
void ShowHelp(const QString& keyword);

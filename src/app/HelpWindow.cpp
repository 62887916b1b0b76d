/*
 * Shows the help file bsc.qch in its own window, with a text browser that reads qthelp: pages from
 * a QHelpEngineCore. openHelpFile registers the file in a collection index, either a given one or
 * one in a temporary folder owned by the window; createControls then builds the browser and the
 * history buttons. Links into the help file load in the browser and all others go to the desktop's
 * opener. ShowHelp keeps one window per session, moves it over an active modal dialog and opens
 * the keyword's page. In night vision the page text is recoloured to the palette's text colour.
 */
#include "app/HelpWindow.h"

#include "app/BSCPaths.h"
#include "app/DesktopOpener.h"
#include "app/NightVision.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QKeySequence>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString HelpScheme = QStringLiteral("qthelp");

// Pages of the help file are served from the engine rather than the disk.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngineCore* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl& name) override {
        // Pages, images and style sheets with the qthelp scheme come from the engine's fileData;
        // anything else is loaded the usual way.
        if (name.scheme() == HelpScheme) return engine_->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngineCore* engine_;
};

// helpFileError("/x/bsc.qch", "is missing") gives: The help file "/x/bsc.qch" is missing.
std::runtime_error helpFileError(const QString& helpFile, const QString& reason) {
    return std::runtime_error("The help file \"" + helpFile.toStdString() + "\" " + reason.toStdString() + ".");
}

QToolButton* historyButton(QWidget* parent, const char* name, const QString& text, QKeySequence::StandardKey key) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setShortcut(QKeySequence(key));
    // Starts disabled; the browser's backwardAvailable and forwardAvailable signals enable it
    // later.
    button->setEnabled(false);
    return button;
}

}  // namespace

THelpWindow::THelpWindow(const QString& helpFile, const QString& collectionFile) : QWidget(nullptr, Qt::Window) {
    openHelpFile(helpFile, collectionFile);
    createControls();
}

THelpWindow::THelpWindow(const QString& helpFile)
    : QWidget(nullptr, Qt::Window), collectionFolder_(std::make_unique<QTemporaryDir>()) {
    if (!collectionFolder_->isValid())
        throw helpFileError(helpFile, "cannot be opened: no temporary folder could be made for its index (" +
                                          collectionFolder_->errorString() + ")");
    openHelpFile(helpFile, collectionFolder_->filePath(QStringLiteral("bsc.qhc")));
    createControls();
}

// engine_ is a child of the window, so QWidget's destructor would delete it only after
// collectionFolder_ has already been destroyed; deleting it here closes the index while its folder
// still exists.
THelpWindow::~THelpWindow() {
    // The engine holds its index open; it goes before the folder does.
    delete engine_;
}

void THelpWindow::openHelpFile(const QString& helpFile, const QString& collectionFile) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Lumarel Help"));
    resize(640, 560);
    if (!QFileInfo(helpFile).isFile()) throw helpFileError(helpFile, "is missing");

    engine_ = new QHelpEngineCore(collectionFile, this);
    // Not read-only, so the engine may create and write the collection file that
    // registerDocumentation needs.
    engine_->setReadOnly(false);
    if (!engine_->setupData()) throw helpFileError(helpFile, "cannot be opened");
    namespaceName_ = QHelpEngineCore::namespaceName(helpFile);
    if (namespaceName_.isEmpty()) throw helpFileError(helpFile, "is damaged");
    // An index kept from another copy of the help file would show that copy.
    const QString registered = engine_->documentationFileName(namespaceName_);
    // When the index names a different file for the same namespace, that entry is dropped so the
    // registration below points to this file.
    if (!registered.isEmpty() && QFileInfo(registered) != QFileInfo(helpFile))
        engine_->unregisterDocumentation(namespaceName_);
    // Registration happens only when the namespace is not already registered: a new index, or one
    // just cleared above.
    if (!engine_->registeredDocumentations().contains(namespaceName_) && !engine_->registerDocumentation(helpFile))
        throw helpFileError(helpFile, "cannot be registered");
}

void THelpWindow::createControls() {
    browser_ = new HelpBrowser(engine_, this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Every link comes to followLink: the browser alone would hand the help
    // file's own pages to the desktop's web browser.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpWindow::followLink);
    // Every page that loads is recoloured, so a page opened during night vision matches the
    // palette.
    connect(browser_, &QTextBrowser::sourceChanged, this, &THelpWindow::tintPage);

    back_ = historyButton(this, "HelpBack", QStringLiteral("◀ Back"), QKeySequence::Back);
    forward_ = historyButton(this, "HelpForward", QStringLiteral("Forward ▶"), QKeySequence::Forward);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);

    auto* toolBar = new QHBoxLayout;
    toolBar->setContentsMargins(4, 4, 4, 0);
    toolBar->addWidget(back_);
    toolBar->addWidget(forward_);
    toolBar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolBar);
    layout->addWidget(browser_);
}

void THelpWindow::followLink(const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    if (target.scheme() == HelpScheme)
        browser_->setSource(target);
    else
        OpenWithDesktopOrReport(target);
}

void THelpWindow::showKeyword(const QString& keyword) {
    const QList<QHelpLink> links = engine_->documentsForKeyword(keyword);
    // A keyword with no page shows doc/error.html of the same help file.
    const QUrl page = links.isEmpty() ? QUrl(QStringLiteral("qthelp://%1/doc/error.html").arg(namespaceName_))
                                      : links.first().url;
    browser_->setSource(page);
    show();
    raise();
    activateWindow();
}

QUrl THelpWindow::currentPage() const { return browser_->source(); }

void THelpWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !browser_) return;
    // Back to day: the page's own colours come with it again.
    if (!TNightVision::ApplicationActive() && !browser_->source().isEmpty()) browser_->reload();
    tintPage();
}

void THelpWindow::tintPage() {
    if (!TNightVision::ApplicationActive()) return;
    QTextCursor everything(browser_->document());
    // The whole document is selected and only the foreground is merged, so fonts, links and other
    // formats stay.
    everything.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(palette().color(QPalette::Text));
    everything.mergeCharFormat(format);
}

void KeepUsableOverModalDialog(QWidget& help) {
    QWidget* modal = QApplication::activeModalWidget();
    // Nothing changes when the help is itself the modal widget or already belongs to it. With no
    // modal widget, a help window with a parent is made top-level again, while one without a
    // parent is left alone.
    if (modal == &help || help.parentWidget() == modal) return;
    // Keeping Qt::Window keeps the help a separate window, and as a child of the modal dialog it
    // can still take input.
    help.setParent(modal, help.windowFlags() | Qt::Window);
}

void ShowHelp(const QString& keyword) {
    // One viewer for the whole session; closing it frees it.
    static QPointer<THelpWindow> window;
    // The QPointer becomes null once WA_DeleteOnClose deletes a closed window, so the next call
    // builds a new one; a constructor that throws also leaves it null.
    if (!window) {
        // The data folder ends with a separator, so the file name is simply appended.
        window = new THelpWindow(QString::fromStdString(BSCPaths::DataFolder()) + QStringLiteral("bsc.qch"));
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    KeepUsableOverModalDialog(*window);
    window->showKeyword(keyword);
}

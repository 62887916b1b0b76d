#include "app/HelpWindow.h"

#include "app/BSCPaths.h"

#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Pages of the help file are served from the engine rather than the disk.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngineCore* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == QStringLiteral("qthelp")) return engine_->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngineCore* engine_;
};

std::runtime_error helpFileError(const QString& helpFile, const char* reason) {
    return std::runtime_error("The help file \"" + helpFile.toStdString() + "\" " + reason + ".");
}

}  // namespace

THelpWindow::THelpWindow(const QString& helpFile, const QString& collectionFile)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Lumarel Help"));
    resize(640, 560);
    if (!QFileInfo(helpFile).isFile()) throw helpFileError(helpFile, "is missing");

    engine_ = new QHelpEngineCore(collectionFile, this);
    engine_->setReadOnly(false);
    if (!engine_->setupData()) throw helpFileError(helpFile, "cannot be opened");
    namespaceName_ = QHelpEngineCore::namespaceName(helpFile);
    if (namespaceName_.isEmpty()) throw helpFileError(helpFile, "is damaged");
    if (!engine_->registeredDocumentations().contains(namespaceName_) &&
        !engine_->registerDocumentation(helpFile))
        throw helpFileError(helpFile, "cannot be registered");

    browser_ = new HelpBrowser(engine_, this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
}

THelpWindow::~THelpWindow() = default;

void THelpWindow::showKeyword(const QString& keyword) {
    const QList<QHelpLink> links = engine_->documentsForKeyword(keyword);
    const QUrl page = links.isEmpty()
                          ? QUrl(QStringLiteral("qthelp://%1/doc/error.html").arg(namespaceName_))
                          : links.first().url;
    browser_->setSource(page);
    show();
    raise();
    activateWindow();
}

QUrl THelpWindow::currentPage() const { return browser_->source(); }

void ShowHelp(const QString& keyword) {
    // One viewer for the whole session; closing it frees it.
    static QPointer<THelpWindow> window;
    if (!window) {
        const QString folder = QString::fromStdString(BSCPaths::DataFolder());
        const QString temporary = QString::fromStdString(BSCPaths::TemporaryFolder());
        window = new THelpWindow(folder + QStringLiteral("bsc.qch"),
                                 temporary + QStringLiteral("bsc.qhc"));
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->showKeyword(keyword);
}

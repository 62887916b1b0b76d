#include "cli/GuiSession.h"

namespace cli {

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

TGuiSession::TGuiSession() {
    if (QGuiApplication::instance()) return;
    arguments_ = {name_, platformOption_, offscreen_};
    const bool offscreen = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    argc_ = offscreen ? 3 : 1;
    // The offscreen platform's start-up notes (no runtime folder and the like)
    // concern no one who asked for a picture or a document.
    const QtMessageHandler previous = offscreen ? qInstallMessageHandler(quiet) : nullptr;
    application_ = std::make_unique<QGuiApplication>(argc_, arguments_.data());
    if (offscreen) qInstallMessageHandler(previous);
}

TGuiSession::~TGuiSession() = default;

}  // namespace cli

#include "app/BSCPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace BSCPaths {

namespace {

std::string location(QStandardPaths::StandardLocation kind, const QString& below) {
    return QDir::cleanPath(QStandardPaths::writableLocation(kind) + QLatin1Char('/') + below).toStdString() + "/";
}

}  // namespace

UserFolders DesktopUserFolders() {
    return {
        .Settings = location(QStandardPaths::GenericConfigLocation, QStringLiteral("lumarel")),
        .Documents = location(QStandardPaths::DocumentsLocation, QStringLiteral("Lumarel")),
        .Cache = location(QStandardPaths::GenericCacheLocation, QStringLiteral("lumarel")),
    };
}

}  // namespace BSCPaths

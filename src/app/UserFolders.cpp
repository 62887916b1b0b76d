#include "app/BSCPaths.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace BSCPaths {

namespace {

std::string location(QStandardPaths::StandardLocation kind, const QString& below) {
    return QDir::cleanPath(QStandardPaths::writableLocation(kind) + QLatin1Char('/') + below).toStdString() + "/";
}

// An XDG base folder from its variable: a relative path there is invalid
// and ignored, as the XDG rules say, rather than taken from wherever the
// program was started, which is what Qt does with it.
std::string xdgLocation(const char* variable, const QString& defaultBelowHome, const QString& below) {
    const QString value = QString::fromLocal8Bit(std::getenv(variable));
    const QString base = QDir::isAbsolutePath(value) ? value : QDir::homePath() + QLatin1Char('/') + defaultBelowHome;
    return QDir::cleanPath(base + QLatin1Char('/') + below).toStdString() + "/";
}

}  // namespace

UserFolders DesktopUserFolders() {
    return {
        .Settings = xdgLocation("XDG_CONFIG_HOME", QStringLiteral(".config"), QStringLiteral("lumarel")),
        .Documents = location(QStandardPaths::DocumentsLocation, QStringLiteral("Lumarel")),
        .Cache = xdgLocation("XDG_CACHE_HOME", QStringLiteral(".cache"), QStringLiteral("lumarel")),
    };
}

std::string HomeFolder() {
    const std::string home = QDir::cleanPath(QDir::homePath()).toStdString();
    return home.ends_with('/') ? home : home + "/";
}

}  // namespace BSCPaths

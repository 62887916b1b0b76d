/*
 * Fills a TFileVersionInfo for a path. Any existing file gets the desktop's MIME comment as its
 * type name. Only executable regular files whose name begins with "lumarel" also get this build's
 * version, maker and product texts; every other field keeps its default.
 */
#include "app/FileVersionInfo.h"

#include "Version.h"
#include "app/ProductInfo.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// The program files of this product carry its version; nothing else does.
bool isOneOfOurPrograms(const QFileInfo& file) {
    // Only the name's prefix is compared, so "lumarel-cli" counts as well.
    return file.isFile() && file.isExecutable() &&
           file.fileName().startsWith(QStringLiteral("lumarel"));
}

}  // namespace

TFileVersionInfo ReadFileVersionInfo(const QString& path) {
    TFileVersionInfo info;
    const QFileInfo file(path);
    // A missing file leaves TypeName empty and is not treated as one of the programs.
    if (file.exists()) info.TypeName = QMimeDatabase().mimeTypeForFile(file).comment();
    if (!isOneOfOurPrograms(file)) return info;
    const QString version = QString::fromLatin1(lumarel::kVersion);
    info.CompanyName = QString::fromLatin1(ProductInfo::Maker);
    info.FileDescription = QStringLiteral("Lumarel");
    info.FileVersion = version;
    info.InternalName = file.fileName();
    info.OriginalFilename = file.fileName();
    info.ProductName = QStringLiteral("Lumarel");
    info.ProductVersion = version;
    info.FileType = QStringLiteral("Application");
    return info;
}

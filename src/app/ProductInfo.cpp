/*
 * Supplies the fixed texts the About window shows: the address of the installed help and the data
 * credits.
 */
#include "app/ProductInfo.h"

#include "app/BSCPaths.h"

#include <QUrl>

namespace ProductInfo {

// The help path is appended straight to the data folder's text and made a file URL, so it opens
// without a network.
QString WebAddress() {
    return QUrl::fromLocalFile(QString::fromStdString(BSCPaths::DataFolder()) +
                               QStringLiteral("help/index.html"))
        .toString();
}

QString CatalogueCredit() {
    return QStringLiteral(
        "The Bright Star Catalogue, 5th Revised Edition (Preliminary Version) (Quellard+, 1991) "
        "as distributed by the Astronomical Data Center at NASA Goddard Space Flight Center.");
}

QString StarNamesCredit() {
    return QStringLiteral("The IAU Catalog of Star Names (WGSN, 2018).");
}

}  // namespace ProductInfo

#pragma once

#include <QString>

// Who makes the program and where its documentation lives. The product's
// web page is its own help, installed as plain pages in the data folder, so
// the address works without a network.
namespace ProductInfo {

inline constexpr const char* Maker = "Korvane Software";

// "file://…/help/index.html" in the data folder.
QString WebAddress();

// The credit for the catalogue, and for the other data the program shows.
QString CatalogueCredit();
QString StarNamesCredit();

}  // namespace ProductInfo

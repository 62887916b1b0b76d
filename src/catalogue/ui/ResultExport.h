#pragma once

#include "catalogue/CatalogueSearch.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace catalogue {
class TCatalogueQueries;
}

// The star list's "Export list...": the current result as comma-separated
// text, the same columns and quoting as "lumarel-cli search --csv" prints.

// Writes the file through the program's one writer (config/FileAccess.h);
// throws std::runtime_error naming the file and the reason when it cannot be
// written.
void WriteResultCsv(const catalogue::TCatalogueQueries& queries, const catalogue::TResultColumn& firstColumn,
                    const std::string& fileName);

// Asks for the file (`ask` gets the proposed name and returns the chosen one,
// empty when cancelled) and writes it; a failure goes to `report`. Returns
// the file written, or empty.
std::string ExportResultList(const catalogue::TCatalogueQueries& queries,
                             const catalogue::TResultColumn& firstColumn,
                             const std::function<QString(const QString& proposed)>& ask,
                             const std::function<void(const QString& message)>& report);

// The save dialog of "Export list...": CSV files, asking before an existing
// file is replaced.
QString AskCsvFileName(QWidget* parent, const QString& proposed);

#include "app/ExportFolderNotice.h"

#include "app/BSCPaths.h"
#include "app/LumarelApplication.h"

#include <set>

std::string ExportStartFolder() {
    const BSCPaths::ExportFolderChoice choice = BSCPaths::ExportFolderForExport();
    // The same unusable folder is explained at its first export only; the
    // later ones open in the fallback without asking to be clicked away.
    static std::set<std::string> explained;
    if (!choice.Problem.empty() && explained.insert(BSCPaths::ExportFolder()).second)
        reportApplicationError(QString::fromStdString(choice.Problem));
    return choice.Folder;
}

/*
 * Resolves the catalogue folder: --data with a trailing slash added, else the executable's folder
 * with a trailing separator.
 */
#include "cli/commands/CatalogueFolder.h"

#include "app/BSCPaths.h"

namespace cli::commands {

std::string catalogueDataFolder(const Arguments& arguments) {
    if (const auto folder = arguments.value("--data")) {
        if (folder->empty() || folder->back() == '/') return *folder;
        return *folder + "/";
    }
    return (BSCPaths::ExecutableFolder() / "").string();
}

}  // namespace cli::commands

#include "catalogue/ui/MainFormSettings.h"

#include "config/FreeBase.h"

#include <filesystem>
#include <system_error>

namespace {

bool isDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

TMainFormSettings LoadMainFormSettings(const config::TFreeBase& store, const std::string& root,
                                       const TMainFormSettings& current, const std::string& dataFolder) {
    TMainFormSettings settings = current;
    settings.left = store.ReadInteger(root + "\\Left", current.left);
    settings.top = store.ReadInteger(root + "\\Top", current.top);
    settings.colourProfilePath = dataFolder + store.ReadString(root + "\\PDF\\ColorProfile", DefaultColourProfile);
    const std::string folder = store.ReadString(root + "\\PDF\\Path", current.exportFolder);
    if (isDirectory(folder)) settings.exportFolder = folder;
    return settings;
}

void SaveMainFormSettings(config::TFreeBase& store, const std::string& root, const TMainFormSettings& settings) {
    store.WriteInteger(root + "\\Left", settings.left);
    store.WriteInteger(root + "\\Top", settings.top);
    store.WriteString(root + "\\PDF\\ColorProfile",
                      std::filesystem::path(settings.colourProfilePath).filename().string());
    store.WriteString(root + "\\PDF\\Path", settings.exportFolder);
}

// Feeds arbitrary bytes to the settings-file loader. Whatever loads must save
// and load again to the very same bytes: nothing a file holds may be lost or
// altered by a load and save, and nothing a save writes may be unreadable.

#include "config/FBFormat.h"
#include "config/KeyPath.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace config;
    TFBLoadResult loaded = LoadImage(std::span(data, size));
    if (loaded.Error != FBLoadOk) {
        if (loaded.Root) std::abort();
        return 0;
    }
    TFBHeaderExtension extension;
    const std::vector<std::uint8_t> saved = SaveImage(loaded.Header, *loaded.Root, extension);
    const TFBLoadResult again = LoadImage(saved);
    if (again.Error != FBLoadOk) std::abort();
    TFBHeaderExtension extensionAgain;
    if (SaveImage(again.Header, *again.Root, extensionAgain) != saved) std::abort();

    // The lookups the program makes must cope with any tree.
    ResolveKeyPath(*loaded.Root, "Star Chart\\Visible", FBTypeInteger, false);
    ResolveKeyPath(*loaded.Root, "\\Main\\ExportFolder", FBTypeString, true);
    return 0;
}

// Feeds arbitrary text to the key-path resolver and the Windows-1252 codec.
// A path either names nothing or, once written, is found again at the same
// entry; and any byte string survives decoding and encoding unchanged.

#include "text/Cp1252.h"
#include "config/FBEntry.h"
#include "config/KeyPath.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace config;
    using namespace text;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (EncodeCp1252(DecodeCp1252(text)) != text) std::abort();
    const std::string encoded = EncodeCp1252(text);
    if (encoded.size() > text.size() || !IsCp1252Representable(DecodeCp1252(encoded))) std::abort();

    TFBRoot root;
    TFBEntry* created = ResolveKeyPath(root, text, FBTypeString, true);
    if ((created != nullptr) != IsValidKeyPath(text)) std::abort();
    if (ResolveKeyPath(root, text, FBTypeString, false) != created) std::abort();
    if (created && ResolveKeyPath(root, text, FBTypeString, true) != created) std::abort();
    if (created && ResolveKeyPath(root, text, FBTypeInteger, false) != nullptr) std::abort();
    return 0;
}

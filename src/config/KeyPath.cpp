#include "config/KeyPath.h"

#include <new>
#include <string>

namespace config {

namespace {

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

TFBEntry* FindChild(const TFBContainer& list, std::string_view name, std::uint8_t type) {
    for (TFBEntry* child = list.FirstChild(); child; child = child->Next())
        if (child->Type() == type && SameKeyName(child->Name(), name)) return child;
    return nullptr;
}

TFBEntry* FindOrAdd(TFBContainer& list, std::string_view name, std::uint8_t type, bool create) {
    if (TFBEntry* found = FindChild(list, name, type)) return found;
    if (!create) return nullptr;
    TFBEntry* added = list.AddChild(type);
    if (added) added->SetName(std::string(name));
    return added;
}

}  // namespace

bool SameKeyName(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

bool IsValidKeyPath(std::string_view path) noexcept {
    return path.find_first_not_of('\\') != std::string_view::npos && path.back() != '\\';
}

TFBEntry* ResolveKeyPath(TFBContainer& root, std::string_view path, std::uint8_t type,
                         bool create) noexcept {
    if (!IsValidKeyPath(path)) return nullptr;
    try {
        TFBContainer* list = &root;
        for (;;) {
            // Never past the end: the path does not end in a backslash.
            path.remove_prefix(path.find_first_not_of('\\'));
            const std::size_t separator = path.find('\\');
            if (separator == std::string_view::npos) return FindOrAdd(*list, path, type, create);
            TFBEntry* node = FindOrAdd(*list, path.substr(0, separator), FBTypeNode, create);
            if (!node) return nullptr;
            list = static_cast<TFBNode*>(node);
            path.remove_prefix(separator + 1);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace config

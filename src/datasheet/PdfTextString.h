#pragma once

#include <string>
#include <string_view>

// Text strings outside the page content, such as the document information,
// are read as PDFDocEncoding unless they start with the byte-order mark
// FE FF, which makes them UTF-16BE.

namespace datasheet {

struct TPdfTextString {
    std::string bytes;
    bool utf16 = false;  // bytes start with FE FF and may hold zero bytes
};

// PDFDocEncoding when it holds every character of the UTF-8 text, else
// UTF-16BE after FE FF; malformed UTF-8 becomes U+FFFD there.
TPdfTextString PdfTextString(std::string_view utf8);

}  // namespace datasheet

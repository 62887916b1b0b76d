#include "datasheet/PdfTextString.h"

#include "text/Cp1252.h"
#include "text/Utf8.h"

#include <optional>

namespace datasheet {

namespace {

// PDFDocEncoding agrees with Windows-1252 except in 0x80..0x9F, whose
// characters sit elsewhere there; 0 marks the bytes 1252 leaves undefined.
constexpr unsigned char PdfDocOfCp1252High[32] = {
    0xA0, 0,    0x91, 0x86, 0x8C, 0x83, 0x81, 0x82, 0x1A, 0x8B, 0x97, 0x88, 0x96, 0,    0x99, 0,
    0,    0x8F, 0x90, 0x8D, 0x8E, 0x80, 0x85, 0x84, 0x1F, 0x92, 0x9D, 0x89, 0x9C, 0,    0x9E, 0x98};

// Control characters other than tab and line breaks, DEL and the soft
// hyphen have no PDFDocEncoding byte; its 0x18..0x1F are accents.
bool sharedWithPdfDoc(unsigned char byte) {
    if (byte < 0x20) return byte == '\t' || byte == '\n' || byte == '\r';
    return byte != 0x7F && byte != 0xAD;
}

// The PDFDocEncoding bytes, or nothing when a character has none.
std::optional<std::string> pdfDocEncoded(std::string_view utf8) {
    if (!text::IsCp1252Representable(utf8)) return std::nullopt;
    std::string bytes = text::EncodeCp1252(utf8);
    for (char& c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || byte > 0x9F) {
            if (!sharedWithPdfDoc(byte)) return std::nullopt;
            continue;
        }
        if (PdfDocOfCp1252High[byte - 0x80] == 0) return std::nullopt;
        c = static_cast<char>(PdfDocOfCp1252High[byte - 0x80]);
    }
    return bytes;
}

void appendUnit(std::string& out, char32_t unit) {
    out += static_cast<char>((unit >> 8) & 0xFF);
    out += static_cast<char>(unit & 0xFF);
}

std::string utf16WithMark(std::string_view utf8) {
    std::string out = "\xFE\xFF";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = text::NextUtf8CodePoint(utf8, pos).value_or(U'\uFFFD');
        if (c < 0x10000) {
            appendUnit(out, c);
        } else {
            appendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace

TPdfTextString PdfTextString(std::string_view utf8) {
    if (auto bytes = pdfDocEncoded(utf8)) return {std::move(*bytes), false};
    return {utf16WithMark(utf8), true};
}

}  // namespace datasheet

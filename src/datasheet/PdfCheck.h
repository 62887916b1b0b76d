#pragma once

#include <hpdf.h>

#include <cstdio>
#include <stdexcept>
#include <string>

// Every result of the PDF library checked where it is returned: a handle it
// did not make or an operation it refused becomes an exception with a text a
// user can read, before anything uses what is not there.

namespace datasheet {

// "The PDF document could not be produced (libharu error 0x1021, detail 0)."
inline std::string PdfErrorText(HPDF_STATUS error, HPDF_STATUS detail) {
    char code[16];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(error));
    return "The PDF document could not be produced (libharu error 0x" + std::string(code) + ", detail " +
           std::to_string(detail) + ").";
}

// The failure's code is the one given, else the one the library left in the
// document when it refused a call.
[[noreturn]] inline void ThrowPdfError(HPDF_Doc doc, HPDF_STATUS error = HPDF_OK) {
    if (error == HPDF_OK && doc) error = HPDF_GetError(doc);
    throw std::runtime_error(PdfErrorText(error, doc ? HPDF_GetErrorDetail(doc) : 0));
}

inline void CheckPdf(HPDF_Doc doc, HPDF_STATUS status) {
    if (status != HPDF_OK) ThrowPdfError(doc, status);
}

template <typename THandle>
THandle RequirePdf(HPDF_Doc doc, THandle handle) {
    if (!handle) ThrowPdfError(doc);
    return handle;
}

}  // namespace datasheet

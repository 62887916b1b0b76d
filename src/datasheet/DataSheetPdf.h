#pragma once

#include "datasheet/BitmapFile.h"
#include "datasheet/DataSheetValues.h"

#include <hpdf.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The A4 data sheet of a star, written as a PDF document with the base-14
// Helvetica fonts (not embedded) and compressed content. It is one page
// unless the star's notes are too long for it; see SheetLayout.h.

namespace datasheet {

// Where a chart drawn on the page goes: its lower-left corner in points from
// the page's lower-left corner, and the points one chart pixel takes.
struct TPdfChartPlace {
    HPDF_Doc doc;
    HPDF_Page page;
    double left;
    double bottom;
    double scale;
};

// The chart drawn onto the page as vector graphics instead of a picture: a
// chart of width × height pixels, fitted into the picture's area as a picture
// of that size would be.
struct TVectorChart {
    int width = 0;
    int height = 0;
    std::function<void(const TPdfChartPlace& place)> paint{};  // empty: none

    explicit operator bool() const { return width > 0 && height > 0 && paint; }
};

// Where a sheet's "Lumarel documentation" link leads: the help where the
// package installs it. A sheet is read on other machines than the one that
// wrote it, so it names no folder of that machine.
inline constexpr const char* DocumentationAddress = "file:///usr/share/lumarel/help/index.html";

struct TDataSheetDocument {
    std::string title{};         // document information: Title
    std::string picturePath{};   // chart picture (BMP or JPEG); empty leaves its area blank
    std::string linkAddress = DocumentationAddress;
    std::string linkText = "Lumarel documentation";
    TVectorChart vectorChart{};  // takes the picture's place when set
    const TRgbImage* pictureImage = nullptr;  // the picture already in memory: read instead of picturePath
};

// A PDF document being put together: a star's sheet as WriteDataSheet lays
// it out, or pages of other kinds (the booklet's list of stars). Errors of
// the PDF library throw std::runtime_error with a readable text when the
// document is finished.
class TSheetPdf {
public:
    // An empty document with the document information of `information`.
    explicit TSheetPdf(const TDataSheetDocument& information);
    ~TSheetPdf();
    TSheetPdf(const TSheetPdf&) = delete;
    TSheetPdf& operator=(const TSheetPdf&) = delete;

    HPDF_Doc Doc() const;
    // A new A4 page at the end.
    HPDF_Page AddPage();
    // The star's sheet on new pages at the end; returns how many.
    int AddSheet(const TDataSheetValues& values, const TDataSheetDocument& document);
    // The whole document.
    std::string Bytes();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// What a document written came to.
struct TPdfWritten {
    int pages = 0;
    std::size_t bytes = 0;
};

// Lays out the page and writes it to fileName through the program's one
// writer (config/FileAccess.h): a regular file is replaced through a
// temporary file in the same folder and a rename, so a failure never leaves a
// partial document under the user's name; a FIFO or a device is written
// into. Throws std::invalid_argument for an empty file name and
// std::runtime_error with a readable text when the picture cannot be read or
// the file cannot be written (naming the file and the reason).
TPdfWritten WriteDataSheet(const TDataSheetValues& values, const TDataSheetDocument& document,
                           const std::string& fileName);

// Throws what WriteDataSheet throws when a document cannot be written under
// the name: empty, a folder, in a folder that does not exist, read-only.
void CheckPdfFileName(const std::string& fileName);

// The document's bytes without touching the disk.
std::string DataSheetBytes(const TDataSheetValues& values, const TDataSheetDocument& document);

// Where a document made piece by piece goes: false when the bytes could not
// be written.
using TPdfSink = std::function<bool(const char* data, std::size_t size)>;

// Writes a document too large to be held whole, as `write` gives it piece by
// piece to the sink, through a temporary file renamed at the end as
// WriteDataSheet does. `write` returns false to stop (a cancel): no file is
// left and false is returned. Throws like WriteDataSheet, and passes on what
// `write` throws, the temporary file removed.
bool WriteLargePdf(const std::string& fileName, const std::function<bool(const TPdfSink& sink)>& write);

}  // namespace datasheet

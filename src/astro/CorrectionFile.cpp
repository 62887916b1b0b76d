#include "astro/CorrectionFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace astro {

namespace {

constexpr const char* FileName = "correction.dat";
constexpr std::uintmax_t RecordSize = 6;
constexpr std::uintmax_t RecordCount = 123240;
constexpr std::uintmax_t VersionRecord = 11;

// The process-wide state; the open file closes itself when the process ends.
struct CorrectionState {
    bool available = false;
    int version = 0;
    std::unique_ptr<std::ifstream> file;
};

CorrectionState correctionState;

// A text that is no integer (optionally blanks and a sign before the digits)
// gives 0.
int versionFromText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return 0;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

void OpenCorrectionFile(const std::filesystem::path& folder) {
    CorrectionState& state = correctionState;
    state = CorrectionState{};
    const std::filesystem::path path = folder / FileName;
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) return;

    // Record 11 holds three 16-bit little-endian words; the low bytes of the
    // second and third spell the version as two characters.
    unsigned char record[RecordSize];
    file->seekg(static_cast<std::streamoff>(VersionRecord * RecordSize));
    file->read(reinterpret_cast<char*>(record), sizeof record);
    if (!*file) return;
    const std::string text{static_cast<char>(record[2]), static_cast<char>(record[4])};
    state.version = versionFromText(text);

    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size != RecordSize * RecordCount || state.version < 1) return;

    state.available = true;
    state.file = std::move(file);
}

bool CorrectionAvailable() { return correctionState.available; }

int CorrectionVersion() { return correctionState.version; }

}  // namespace astro

#include "config/FreeBase.h"

#include "text/Cp1252.h"
#include "config/FileAccess.h"
#include "config/KeyPath.h"
#include "config/OleDate.h"

#include <algorithm>
#include <new>

namespace config {

namespace {

constexpr const char* NewStoreDescription = "unbenannt";

bool IsLoadFailure(std::int32_t code) {
    return code == FBErrLoadFailed || code == FBErrHeaderCrc || code == FBErrDataCrc;
}

}  // namespace

const char* FreeBaseErrorText(std::int32_t code) {
    switch (code) {
    case FBErrNone: return "no error";
    case FBErrAlreadyActive: return "the store is already open";
    case FBErrNoFileName: return "no file name was given";
    case FBErrFileMissing:
        return "the file does not exist and the open mode does not create it, or it could not "
               "be created";
    case FBErrWriteFailed: return "the file could not be written; the previous file is unchanged";
    case FBErrLoadFailed: return "the file could not be read or is not a valid settings file";
    case FBErrHeaderCrc: return "the header checksum does not match (damaged file)";
    case FBErrDataCrc: return "the data checksum does not match (damaged file)";
    default: return "unknown error";
    }
}

TFreeBase::TFreeBase() : TFreeBase(LocalOleNow) {}

TFreeBase::TFreeBase(TFBClock clock) : clock_(std::move(clock)) {}

TFreeBase::~TFreeBase() {
    if (active_) Deactivate();
}

void TFreeBase::SetActive(bool active) {
    if (active) {
        if (active_)
            Report(FBErrAlreadyActive);
        else
            Activate();
    } else {
        if (active_)
            Deactivate();
        else
            lastError_ = FBErrNone;
    }
}

void TFreeBase::SetFileName(std::string fileName) {
    if (!active_) fileName_ = std::move(fileName);
}

void TFreeBase::SetOpenFlag(TFBOpenFlag flag) {
    if (!active_) openFlag_ = flag;
}

bool TFreeBase::Open() {
    SetActive(true);
    return active_;
}

void TFreeBase::Close() { SetActive(false); }

void TFreeBase::Activate() {
    const bool creates =
        openFlag_ == TFBOpenFlag::CreateNotExists || openFlag_ == TFBOpenFlag::OverwriteCrashed;
    std::int32_t error = FBErrNone;
    try {
        if (fileName_.empty()) {
            error = FBErrNoFileName;
        } else if (!FileExists(fileName_)) {
            if (creates && CreateEmptyFile(fileName_))
                StartNew();
            else
                error = FBErrFileMissing;
        } else if (openFlag_ == TFBOpenFlag::CreateNotExists && IsEmptyRegularFile(fileName_)) {
            // The empty file an earlier open created and whose close never came
            // (the program was ended first): it holds nothing, so it is taken
            // as the missing file it stands for. Refusing it would stop every
            // later session from keeping its settings.
            StartNew();
        } else {
            error = Load();
            if (error != FBErrNone && openFlag_ == TFBOpenFlag::OverwriteCrashed) StartNew();
        }
    } catch (const std::bad_alloc&) {
        root_.reset();
        error = FBErrLoadFailed;
    }
    active_ = root_ && (error == FBErrNone ||
                        (openFlag_ == TFBOpenFlag::OverwriteCrashed && IsLoadFailure(error)));
    if (!active_) {
        root_.reset();
        currentFileSize_ = 0;
    }
    Report(error);
}

void TFreeBase::Deactivate() {
    std::int32_t error = FBErrNone;
    if (openFlag_ != TFBOpenFlag::ReadOnly && !Save()) error = FBErrWriteFailed;
    root_.reset();
    currentFileSize_ = 0;
    active_ = false;
    Report(error);
}

void TFreeBase::StartNew() {
    const double now = clock_();
    header_ = TFBHeader{};
    header_.Created = now;
    header_.Modified = now;
    std::copy_n(NewStoreDescription, std::char_traits<char>::length(NewStoreDescription),
                header_.Description.begin());
    extension_ = TFBHeaderExtension{};
    root_ = std::make_unique<TFBRoot>();
    root_->SetName(NewStoreDescription);
    currentFileSize_ = 0;
}

std::int32_t TFreeBase::Load() {
    root_.reset();
    currentFileSize_ = 0;
    std::vector<std::uint8_t> file;
    if (!ReadWholeFile(fileName_, file)) return FBErrLoadFailed;
    TFBLoadResult loaded = LoadImage(file);
    if (loaded.Error != FBLoadOk) return loaded.Error;
    root_ = std::move(loaded.Root);
    header_ = loaded.Header;
    extension_ = loaded.Extension;
    currentFileSize_ = static_cast<std::int32_t>(file.size());
    return FBErrNone;
}

void TFreeBase::PrepareHeader() {
    switch (saveAsVersion_) {
    case TSaveAsVersion::current: break;
    case TSaveAsVersion::Version1:
        header_.FormatVersion = 1;
        header_.Reserved = 0;
        break;
    case TSaveAsVersion::Version2:
        header_.FormatVersion = 2;
        header_.Reserved = 0;
        break;
    }
    header_.HeaderSize = static_cast<std::uint16_t>(
        header_.FormatVersion == 2 ? FBHeaderSize + FBExtensionSize : FBHeaderSize);
    header_.Magic = {'R', 'R', 'F', 'B'};
    header_.Modified = clock_();
    std::string description = text::EncodeCp1252(root_->Name());
    if (description.size() > FBMaxDescription) {
        description.resize(FBMaxDescription);
        root_->SetName(text::DecodeCp1252(description));
    }
    header_.Description.fill(0);
    std::copy(description.begin(), description.end(), header_.Description.begin());
    header_.RootTag = root_->Tag;
    header_.Reserved2 = 0;
}

bool TFreeBase::Save() noexcept {
    try {
        PrepareHeader();
        const std::vector<std::uint8_t> image = SaveImage(header_, *root_, extension_);
        TWriteResult written = ReplaceFileContents(fileName_, image);
        lastWriteFailure_ = std::move(written.reason);
        return written.ok;
    } catch (const std::bad_alloc&) {
        lastWriteFailure_.clear();
        return false;
    }
}

void TFreeBase::Report(std::int32_t code) {
    lastError_ = code;
    if (code != FBErrNone && onError_) {
        std::int32_t handled = code;
        onError_(*this, handled);
        lastError_ = handled;
    }
}

void TFreeBase::SetDescription(const std::string& text) noexcept {
    if (!active_) return;
    try {
        root_->SetName(text);
    } catch (const std::bad_alloc&) {
    }
}

std::string TFreeBase::Description() const noexcept {
    try {
        return active_ ? root_->Name() : std::string();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

TFBEntry* TFreeBase::FindEntry(std::string_view path, std::uint8_t type, bool create) noexcept {
    if (!active_ || path.empty()) return nullptr;
    return ResolveKeyPath(*root_, path, type, create);
}

const TFBEntry* TFreeBase::FindEntry(std::string_view path, std::uint8_t type) const noexcept {
    if (!active_ || path.empty()) return nullptr;
    return ResolveKeyPath(*root_, path, type, false);
}

bool TFreeBase::WriteInteger(std::string_view path, std::int32_t value) noexcept {
    TFBEntry* entry = FindEntry(path, FBTypeInteger, true);
    if (!entry) return false;
    static_cast<TFBInteger*>(entry)->Value = value;
    return true;
}

std::int32_t TFreeBase::ReadInteger(std::string_view path,
                                    std::int32_t defaultValue) const noexcept {
    const TFBEntry* entry = FindEntry(path, FBTypeInteger);
    return entry ? static_cast<const TFBInteger*>(entry)->Value : defaultValue;
}

bool TFreeBase::WriteString(std::string_view path, const std::string& value) noexcept {
    TFBEntry* entry = FindEntry(path, FBTypeString, true);
    if (!entry) return false;
    try {
        static_cast<TFBString*>(entry)->Value = value;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::string TFreeBase::ReadString(std::string_view path,
                                  const std::string& defaultValue) const noexcept {
    try {
        const TFBEntry* entry = FindEntry(path, FBTypeString);
        return entry ? static_cast<const TFBString*>(entry)->Value : defaultValue;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace config

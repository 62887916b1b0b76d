#pragma once

#include "config/FBEntry.h"
#include "config/FBFormat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// TFreeBase: the hierarchical settings store. The whole file is read into a
// tree when the store is opened, values are read and written in memory under
// backslash-separated key paths, and the whole tree is written back when the
// store is closed. Nothing here throws: opening and closing report numeric
// codes, reads fall back to their defaults and writes return false.

namespace config {

enum class TFBOpenFlag {
    ReadWrite,         // the file must exist; saved on close
    CreateNotExists,   // a missing file is created; saved on close
    ReadOnly,          // the file must exist; never saved
    OverwriteCrashed,  // as CreateNotExists, and a file that cannot be loaded
                       // is replaced by an empty store
};

enum class TSaveAsVersion {
    current,  // keep the version of the file as loaded (2 for a new store)
    Version1,
    Version2,
};

// Codes left in LastError by an open or close attempt. 6 is not used.
enum : std::int32_t {
    FBErrNone = 0,
    FBErrAlreadyActive = 1,
    FBErrNoFileName = 2,
    FBErrFileMissing = 3,
    FBErrWriteFailed = 4,
    FBErrLoadFailed = 5,
    FBErrHeaderCrc = 7,
    FBErrDataCrc = 8,
};

// What a code means, in a few words for a user.
const char* FreeBaseErrorText(std::int32_t code);

class TFreeBase;

// Called after an open or close attempt that ended with a non-zero code;
// whatever the handler leaves in ErrorCode becomes LastError.
using TFBErrorEvent = std::function<void(TFreeBase& Sender, std::int32_t& ErrorCode)>;

// The time stamps written into the file; local time as an OLE date.
using TFBClock = std::function<double()>;

class TFreeBase {
public:
    TFreeBase();
    explicit TFreeBase(TFBClock clock);
    // An active store is closed, and so saved unless opened ReadOnly.
    ~TFreeBase();
    TFreeBase(const TFreeBase&) = delete;
    TFreeBase& operator=(const TFreeBase&) = delete;

    bool Active() const { return active_; }
    // Opens or closes the store (see Open and Close).
    void SetActive(bool active);

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName);  // ignored while active

    TFBOpenFlag OpenFlag() const { return openFlag_; }
    void SetOpenFlag(TFBOpenFlag flag);  // ignored while active

    TSaveAsVersion SaveAsVersion() const { return saveAsVersion_; }
    void SetSaveAsVersion(TSaveAsVersion version) { saveAsVersion_ = version; }

    // Size of the file as loaded; 0 for a new store and while inactive.
    std::int32_t CurrentFileSize() const { return currentFileSize_; }

    std::int32_t LastError() const { return lastError_; }
    void SetLastError(std::int32_t code) { lastError_ = code; }
    // Why the last save failed ("no space left on the device"); empty when
    // it did not.
    const std::string& LastWriteFailure() const { return lastWriteFailure_; }

    const TFBErrorEvent& OnError() const { return onError_; }
    void SetOnError(TFBErrorEvent handler) { onError_ = std::move(handler); }

    // Activates the store and tells whether it is active.
    bool Open();
    void Close();

    // The description saved in the file header (the root's name); ignored
    // while inactive.
    void SetDescription(const std::string& text) noexcept;
    std::string Description() const noexcept;

    bool WriteInteger(std::string_view path, std::int32_t value) noexcept;
    std::int32_t ReadInteger(std::string_view path, std::int32_t defaultValue) const noexcept;
    bool WriteString(std::string_view path, const std::string& value) noexcept;
    std::string ReadString(std::string_view path, const std::string& defaultValue) const noexcept;

    // The entry of the given type code at the key path, created (with the
    // nodes leading to it) when missing and create is set; none while
    // inactive or for a malformed path.
    TFBEntry* FindEntry(std::string_view path, std::uint8_t type, bool create) noexcept;
    const TFBEntry* FindEntry(std::string_view path, std::uint8_t type) const noexcept;

    // The tree while active, for tools that show the whole store.
    const TFBRoot* Root() const { return root_.get(); }
    // The header as loaded, started or last saved.
    const TFBHeader& Header() const { return header_; }
    const TFBHeaderExtension& HeaderExtension() const { return extension_; }

private:
    void Activate();
    void Deactivate();
    void StartNew();
    std::int32_t Load();
    bool Save() noexcept;
    void PrepareHeader();
    void Report(std::int32_t code);

    TFBClock clock_;
    bool active_ = false;
    std::string fileName_;
    TFBOpenFlag openFlag_ = TFBOpenFlag::ReadWrite;
    TSaveAsVersion saveAsVersion_ = TSaveAsVersion::current;
    std::int32_t currentFileSize_ = 0;
    std::int32_t lastError_ = FBErrNone;
    std::string lastWriteFailure_;
    TFBErrorEvent onError_;

    std::unique_ptr<TFBRoot> root_;
    TFBHeader header_;
    TFBHeaderExtension extension_;
};

}  // namespace config

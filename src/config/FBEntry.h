#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The in-memory tree of the settings store. Every entry is owned by the list
// it sits in: a root or node owns its first child, every entry owns its next
// sibling. Names and string values are UTF-8 here; they become Windows-1252
// only in the file.

namespace config {

// Type codes, as written in the file.
enum : std::uint8_t {
    FBTypeRoot = 0,
    FBTypeNode = 1,
    FBTypeInteger = 2,
    FBTypeString = 3,
    FBTypeBinary = 4,
    FBTypeFloat = 5,
};

class TFBEntry {
public:
    virtual ~TFBEntry();
    TFBEntry(const TFBEntry&) = delete;
    TFBEntry& operator=(const TFBEntry&) = delete;

    std::uint8_t Type() const { return type_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The previous sibling, or the parent for the first entry of a list;
    // none for the root.
    TFBEntry* Previous() const { return previous_; }
    TFBEntry* Next() const { return next_.get(); }

    // Carried through load and save; nothing in the program sets it.
    std::int32_t Tag = 0;

protected:
    explicit TFBEntry(std::uint8_t type) : type_(type) {}

private:
    friend class TFBContainer;

    std::uint8_t type_;
    std::string name_;
    TFBEntry* previous_ = nullptr;
    std::unique_ptr<TFBEntry> next_;
};

// Common base of root and node: an entry with a child list.
class TFBContainer : public TFBEntry {
public:
    ~TFBContainer() override;

    TFBEntry* FirstChild() const { return firstChild_.get(); }

    // Appends a new entry of the class for the type code (1..5) at the end
    // of the child list; none for any other code or when memory runs out.
    TFBEntry* AddChild(std::uint8_t type) noexcept;

protected:
    using TFBEntry::TFBEntry;

private:
    std::unique_ptr<TFBEntry> firstChild_;
    TFBEntry* lastChild_ = nullptr;
};

class TFBRoot final : public TFBContainer {
public:
    TFBRoot() : TFBContainer(FBTypeRoot) {}
};

class TFBNode final : public TFBContainer {
public:
    TFBNode() : TFBContainer(FBTypeNode) {}
};

class TFBInteger final : public TFBEntry {
public:
    TFBInteger() : TFBEntry(FBTypeInteger) {}
    std::int32_t Value = 0;
};

class TFBString final : public TFBEntry {
public:
    TFBString() : TFBEntry(FBTypeString) {}
    std::string Value;
};

class TFBBinary final : public TFBEntry {
public:
    TFBBinary() : TFBEntry(FBTypeBinary) {}
    std::vector<std::uint8_t> Data;
};

// An 80-bit x87 extended value, kept as its ten file bytes so that every
// value read is written back bit for bit, NaN payloads and unnormals included.
class TFBFloat final : public TFBEntry {
public:
    using Bytes = std::array<std::uint8_t, 10>;

    TFBFloat() : TFBEntry(FBTypeFloat) {}
    Bytes Raw{};

    long double Value() const;
    void SetValue(long double value);
};

// Conversions between long double and the 10-byte extended layout; exact on
// x86-64, where long double is that layout.
long double ExtendedFromBytes(const TFBFloat::Bytes& bytes);
TFBFloat::Bytes ExtendedToBytes(long double value);

}  // namespace config

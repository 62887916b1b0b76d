/*
 * Builds and takes apart the settings tree and converts its 10-byte extended floats. AddChild
 * creates an entry for a type code through MakeEntry and links it at the end of a container's
 * list. A raw last-child pointer lets each append skip walking the list. The container destructor
 * dismantles a whole subtree without recursion. Where long double already has the x87 layout the
 * conversions copy the bytes; elsewhere they take the sign, the 15-bit exponent and the 64-bit
 * significand apart by hand.
 */
#include "config/FBEntry.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace config {

namespace {

// Long double is the x87 layout itself (x86-64 and i386 with GCC/Clang).
constexpr bool NativeExtended = std::numeric_limits<long double>::digits == 64 &&
                                std::numeric_limits<long double>::max_exponent == 16384;

// Only the five child types have a class here. Root (0) and any other code give null, so a root
// can never become a child.
std::unique_ptr<TFBEntry> MakeEntry(std::uint8_t type) {
    switch (type) {
    case FBTypeNode: return std::make_unique<TFBNode>();
    case FBTypeInteger: return std::make_unique<TFBInteger>();
    case FBTypeString: return std::make_unique<TFBString>();
    case FBTypeBinary: return std::make_unique<TFBBinary>();
    case FBTypeFloat: return std::make_unique<TFBFloat>();
    default: return nullptr;
    }
}

}  // namespace

TFBEntry::~TFBEntry() = default;

// Lists can be long and nesting deep (a damaged file may hold anything), so
// the subtree is taken apart with an explicit work list instead of letting
// the owning pointers recurse through the destructors.
TFBContainer::~TFBContainer() {
    // Each popped entry has its next sibling and first child moved out before it is destroyed at
    // the end of the iteration. Its own destructor therefore finds nothing left to recurse into.
    std::vector<std::unique_ptr<TFBEntry>> pending;
    if (firstChild_) pending.push_back(std::move(firstChild_));
    while (!pending.empty()) {
        std::unique_ptr<TFBEntry> entry = std::move(pending.back());
        pending.pop_back();
        if (entry->next_) pending.push_back(std::move(entry->next_));
        if (auto* container = dynamic_cast<TFBContainer*>(entry.get());
            container && container->firstChild_)
            pending.push_back(std::move(container->firstChild_));
    }
}

// The allocation in MakeEntry happens before any linking, so on bad_alloc the list is left exactly
// as it was.
TFBEntry* TFBContainer::AddChild(std::uint8_t type) noexcept {
    try {
        std::unique_ptr<TFBEntry> child = MakeEntry(type);
        if (!child) return nullptr;
        // The raw pointer is taken before the move, which leaves child empty.
        TFBEntry* added = child.get();
        if (lastChild_) {
            child->previous_ = lastChild_;
            lastChild_->next_ = std::move(child);
        } else {
            // The first child's previous points back to the parent, as Previous() documents.
            child->previous_ = this;
            firstChild_ = std::move(child);
        }
        lastChild_ = added;
        return added;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

long double TFBFloat::Value() const { return ExtendedFromBytes(Raw); }

void TFBFloat::SetValue(long double value) { Raw = ExtendedToBytes(value); }

// Layout: bytes 0 to 7 hold the significand, little-endian and with an explicit integer bit. Bytes
// 8 and 9 hold the 15-bit exponent, and the top bit of byte 9 is the sign. For 1.0, the
// significand is 2^63 and the exponent is 16383, giving 2^63 times 2^(16383-16383-63), which is 1.
long double ExtendedFromBytes(const TFBFloat::Bytes& bytes) {
    if constexpr (NativeExtended) {
        long double value = 0;
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    } else {
        std::uint64_t significand = 0;
        for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
        const int exponent = ((bytes[9] & 0x7F) << 8) | bytes[8];
        const bool negative = (bytes[9] & 0x80) != 0;
        long double magnitude;
        // With the exponent all ones, the shift drops the explicit integer bit. A significand of
        // exactly 0x8000000000000000 is then infinity, and anything else is NaN.
        if (exponent == 0x7FFF)
            magnitude = (significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                                : std::numeric_limits<long double>::quiet_NaN();
        else
            magnitude = std::ldexp(static_cast<long double>(significand),
                                   (exponent == 0 ? 1 : exponent) - 16383 - 63);
        return negative ? -magnitude : magnitude;
    }
}

TFBFloat::Bytes ExtendedToBytes(long double value) {
    TFBFloat::Bytes bytes{};
    if constexpr (NativeExtended) {
        std::memcpy(bytes.data(), &value, bytes.size());
    } else {
        const bool negative = std::signbit(value);
        std::uint64_t significand = 0;
        int exponent = 0;
        if (std::isnan(value)) {
            // Every NaN is written with this single quiet pattern in this branch.
            exponent = 0x7FFF, significand = 0xC000000000000000ull;
        } else if (std::isinf(value)) {
            exponent = 0x7FFF, significand = 0x8000000000000000ull;
        } else if (value != 0) {
            int binary = 0;
            const long double fraction = std::frexp(std::fabs(value), &binary);  // [0.5, 1)
            exponent = binary - 1 + 16383;
            significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        }
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
        bytes[8] = static_cast<std::uint8_t>(exponent & 0xFF);
        bytes[9] = static_cast<std::uint8_t>(((exponent >> 8) & 0x7F) | (negative ? 0x80 : 0));
    }
    return bytes;
}

}  // namespace config

#include "config/PendingTemporaries.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace config {

namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads the slots");

// The room a signal handler reads: a name and whether it names a file now.
// More slots than writers ever run at once (one per document being saved).
struct TSlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> armed{false};
    char name[PATH_MAX]{};
};

constexpr int SlotCount = 4;
TSlot slots[SlotCount];

int claimSlot() {
    for (int i = 0; i < SlotCount; ++i) {
        bool expected = false;
        if (slots[i].taken.compare_exchange_strong(expected, true)) return i;
    }
    return -1;
}

}  // namespace

TPendingTemporary::TPendingTemporary(const std::string& nameTemplate) {
    if (nameTemplate.size() < PATH_MAX) slot_ = claimSlot();
    if (slot_ < 0) {
        own_ = nameTemplate;
        return;
    }
    std::memcpy(slots[slot_].name, nameTemplate.c_str(), nameTemplate.size() + 1);
}

TPendingTemporary::~TPendingTemporary() {
    Release();
    if (slot_ >= 0) slots[slot_].taken.store(false);
}

int TPendingTemporary::Create() noexcept {
    if (slot_ < 0) return ::mkostemp(own_.data(), O_CLOEXEC);
    // Armed before the file exists: a signal in between finds a name that
    // names nothing yet, which removing does no harm to.
    slots[slot_].armed.store(true);
    const int fd = ::mkostemp(slots[slot_].name, O_CLOEXEC);
    if (fd < 0) slots[slot_].armed.store(false);
    return fd;
}

const char* TPendingTemporary::Name() const noexcept { return slot_ < 0 ? own_.c_str() : slots[slot_].name; }

void TPendingTemporary::Release() noexcept {
    if (slot_ >= 0) slots[slot_].armed.store(false);
}

void RemovePendingTemporaries() noexcept {
    for (TSlot& slot : slots)
        if (slot.armed.load()) ::unlink(slot.name);
}

}  // namespace config

/*
 * Keeps the hooked instances of one patched entry and the function that stood there before. The
 * hook function's lookup scans ptrs_, so adding and erasing change ptrs_ and instances_ together.
 */
#include "hooked_slot.h"

#include "table_write.h"

namespace simhost {

HookedSlot::HookedSlot(void **entry) : entry_(entry), original_(*entry) {}

SourceHook::IIface *HookedSlot::FindIface(void *ptr) {
    const std::size_t n = ptrs_.size();
    void *const *p = ptrs_.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == ptr) return instances_[i].get();
    }
    return nullptr;
}

bool HookedSlot::Patch(void *hookfunc) { return WriteTableEntry(entry_, hookfunc); }

void HookedSlot::Restore() {
    if (ModuleInMemory(entry_)) WriteTableEntry(entry_, original_);
}

// The cast holds because instances_ contains HookedInstance objects only.
HookedInstance *HookedSlot::Find(void *ptr) { return static_cast<HookedInstance *>(FindIface(ptr)); }

HookedInstance &HookedSlot::FindOrAdd(void *ptr) {
    if (HookedInstance *known = Find(ptr)) return *known;
    ptrs_.push_back(ptr);
    // Allocated singly, so the reference returned here survives later growth of the vector.
    instances_.push_back(std::make_unique<HookedInstance>(ptr));
    return *instances_.back();
}

void HookedSlot::Erase(HookedInstance *instance) {
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        if (instances_[i].get() != instance) continue;
        instances_.erase(instances_.begin() + static_cast<std::ptrdiff_t>(i));
        ptrs_.erase(ptrs_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace simhost

/*
 * Holds what one plug-in's manager reports about itself and the patched entries it serves.
 * QueryInfo calls the manager, which answers through the setters before that call returns. The
 * slot methods keep entries_ and slots_ matched index for index, so a lookup scans plain pointers
 * and touches a slot only on a hit.
 */
#include "hook_manager.h"

namespace simhost {

SourceHook::IVfnPtr *HookManager::FindVfnPtr(void *vfnptr) {
    const std::size_t n = entries_.size();
    void **const *e = entries_.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (e[i] == vfnptr) return slots_[i].get();
    }
    return nullptr;
}

void HookManager::SetInfo(int vtbloffs, int vtblidx, const char *proto) {
    vtbloffs_ = vtbloffs;
    vtblidx_ = vtblidx;
    proto_ = std::make_unique<Proto>(proto);
}

bool HookManager::QueryInfo() {
    // Cleared first, so that an answer left from an earlier query cannot pass for this one.
    proto_.reset();
    hookfuncVfnptr_ = nullptr;
    if (func_(SourceHook::HA_GetInfo, this) != 0) return false;
    return proto_ && hookfuncVfnptr_ && vtblidx_ >= 0;
}

HookedSlot *HookManager::Slot(void **entry) { return static_cast<HookedSlot *>(FindVfnPtr(entry)); }

HookedSlot &HookManager::AddSlot(std::unique_ptr<HookedSlot> slot) {
    entries_.push_back(slot->Entry());
    slots_.push_back(std::move(slot));
    return *slots_.back();
}

std::unique_ptr<HookedSlot> HookManager::TakeSlot(HookedSlot *slot) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].get() != slot) continue;
        // Moved out before the erase, so the slot outlives its place in the vector.
        std::unique_ptr<HookedSlot> taken = std::move(slots_[i]);
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return taken;
    }
    return nullptr;
}

std::vector<std::unique_ptr<HookedSlot>> HookManager::TakeAllSlots() {
    entries_.clear();
    std::vector<std::unique_ptr<HookedSlot>> taken = std::move(slots_);
    slots_.clear();
    return taken;
}

}  // namespace simhost

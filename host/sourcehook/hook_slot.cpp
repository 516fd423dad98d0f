/*
 * Manages one virtual-table entry shared by the hooks of several plug-ins. Add puts a thunk in the
 * entry when the first hook arrives; hooks are later marked as removed, and Tidy then picks the
 * function the entry should hold and frees what is no longer needed. Freeing waits until
 * CallBegins and CallEnds balance, because a running call may still be on a removed hook.
 */
#include "hook_slot.h"

#include <algorithm>
#include <cstdio>

#include "table_entry.h"

namespace simhost {

HookSlot::HookSlot(void **table, int index)
    : table_(table), index_(index), original_(table[index]), current_(original_) {}

HookSlot::~HookSlot() {
    for (HookEntry &entry : entries_) entry.handler->DeleteThis();
}

bool HookSlot::Put(void *function) {
    if (function == current_) return true;
    if (!WriteTableEntry(&table_[index_], function)) {
        std::fprintf(stderr, "hook core: virtual table at %p cannot be written\n", static_cast<void *>(table_));
        return false;
    }
    current_ = function;
    return true;
}

bool HookSlot::Add(const HookEntry &entry, const ThunkProvider &provider) {
    const bool known = std::any_of(providers_.begin(), providers_.end(),
                                   [&](const ThunkProvider &p) { return p.decl == provider.decl; });
    if (!known) providers_.push_back(provider);
    // A thunk already in place stays there, so a second declaration is only remembered as a
    // possible successor.
    if (current_ == original_ && !Put(providers_.front().thunk)) {
        if (!known) providers_.pop_back();
        return false;
    }
    entries_.push_back(entry);
    return true;
}

HookEntry *HookSlot::FindLive(int owner, void *thisptr, bool post, SourceHook::ISHDelegate *handler) {
    for (HookEntry &entry : entries_) {
        if (entry.removed || entry.owner != owner || entry.thisptr != thisptr || entry.post != post) continue;
        if (entry.handler->IsEqual(handler)) return &entry;
    }
    return nullptr;
}

bool HookSlot::HasLiveHooks(const SourceHook::IHookDecl *decl) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const HookEntry &e) { return !e.removed && (decl == nullptr || e.decl == decl); });
}

bool HookSlot::Tidy() {
    providers_.erase(std::remove_if(providers_.begin(), providers_.end(),
                                    [&](const ThunkProvider &p) { return !HasLiveHooks(p.decl); }),
                     providers_.end());
    if (providers_.empty()) {
        Put(original_);
    } else {
        const bool currentStillServes = std::any_of(providers_.begin(), providers_.end(),
                                                    [&](const ThunkProvider &p) { return p.thunk == current_; });
        // Example: thunks of X and Y are known and X's stands in the entry; once X's last hook
        // goes, Y's replaces it.
        if (!currentStillServes) Put(providers_.front().thunk);
    }
    // The removed hooks stay in the list, so Tidy has to run again after the last call ends.
    if (activeCalls_ > 0) return false;
    // No call walks the list now, so removed hooks can really go.
    auto gone = std::stable_partition(entries_.begin(), entries_.end(), [](const HookEntry &e) { return !e.removed; });
    for (auto it = gone; it != entries_.end(); ++it) it->handler->DeleteThis();
    entries_.erase(gone, entries_.end());
    return entries_.empty();
}

}  // namespace simhost

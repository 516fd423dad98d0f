/*
 * Steps one hooked call through its pre handlers, the original and its post handlers, keeping the
 * highest result seen. NextHandler and HandlerDone alternate until null comes back; BeginOriginal
 * then gives the function to call, or null when superseded, and BeginPost rewinds the walk.
 */
#include "call_frame.h"

namespace simhost {

using SourceHook::META_RES;

CallFrame::CallFrame(HookSlot &slot, void *thisptr, void *ifaceptr, const std::set<int> &pausedOwners)
    : slot_(slot), thisptr_(thisptr), ifaceptr_(ifaceptr), pausedOwners_(pausedOwners),
      end_(slot.Entries().size()) {}

SourceHook::ISHDelegate *CallFrame::NextHandler() {
    // Indexes, not iterators: a handler may add hooks, which can move the list.
    while (next_ < end_) {
        const HookEntry &entry = slot_.Entries()[next_++];
        if (entry.removed || entry.post != post_ || entry.thisptr != thisptr_) continue;
        if (pausedOwners_.count(entry.owner)) continue;
        current_ = SourceHook::MRES_IGNORED;
        inHandler_ = true;
        return entry.handler;
    }
    return nullptr;
}

META_RES CallFrame::HandlerDone() {
    inHandler_ = false;
    previous_ = current_;
    if (current_ > status_) status_ = current_;
    return current_;
}

void *CallFrame::BeginOriginal() {
    return status_ == SourceHook::MRES_SUPERCEDE ? nullptr : slot_.Original();
}

void CallFrame::BeginPost(const void *origRet) {
    post_ = true;
    // end_ keeps its value from construction, so a hook added by a pre handler misses the post
    // pass too.
    next_ = 0;
    origRet_ = origRet;
}

void CallFrame::SetRes(META_RES res) {
    if (!inHandler_) return;
    const bool known = res >= SourceHook::MRES_IGNORED && res <= SourceHook::MRES_SUPERCEDE;
    current_ = known ? res : SourceHook::MRES_IGNORED;
}

}  // namespace simhost

/*
 * Walks the hooks of one call. Begin looks up the two hook lists, then each GetNext returns one
 * handler, or null at the end of a phase: first the pre hooks, then the post hooks, with the
 * instance's own before the table's.
 */
#include "hook_context.h"

namespace simhost::ob {

void HookContext::Begin(SlotRecord *slot_, void *thisptr_) {
    slot = slot_;
    thisptr = thisptr_;
    // An Ignore context never walks, so its hook function sees no handlers.
    walking_ = kind == Kind::Normal && slot;
    if (walking_) {
        instance_ = slot->Find(thisptr);
        shared_ = slot->Find(nullptr);
    }
}

void HookContext::ContinueFrom(HookContext &outer) {
    instance_ = outer.instance_;
    shared_ = outer.shared_;
    walking_ = outer.walking_;
    phase_ = outer.phase_;
    source_ = outer.source_;
    index_ = outer.index_;
    *status = *outer.status;
    overrideRet = outer.overrideRet;
    if (phase_ > 0) {
        // The original already ran in the outer call.
        origRet = outer.origRet;
        callOrig = false;
    }
    // The outer call must run neither further hooks nor the original, because this context now
    // does both.
    outer.recallPending = false;
    outer.walking_ = false;
    outer.callOrig = false;
}

std::vector<HookRecord *> *HookContext::List(int source) {
    InstanceRecord *rec = source == 0 ? instance_ : shared_;
    if (!rec) return nullptr;
    return phase_ == 0 ? &rec->pre : &rec->post;
}

SourceHook::ISHDelegate *HookContext::GetNext() {
    if (walking_ && phase_ < 2) {
        while (source_ < 2) {
            std::vector<HookRecord *> *list = List(source_);
            // The size is read again on each step, as a handler may add hooks during the walk.
            if (!list || index_ >= list->size()) {
                ++source_;
                index_ = 0;
                continue;
            }
            HookRecord *h = (*list)[index_++];
            if (h->dead || h->paused) continue;
            // Takes back the offset that AddHook added, giving the handler the pointer its plug-in
            // hooked.
            ifacePtr = static_cast<char *>(thisptr) - h->thisptrOffs;
            return h->handler;
        }
    }
    // This phase is over; the next GetNext walks the post hooks.
    if (phase_ < 2) ++phase_;
    source_ = 0;
    index_ = 0;
    return nullptr;
}

}  // namespace simhost::ob

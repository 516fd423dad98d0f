/*
 * Registers handlers on virtual-table entries and keeps the state of hooked calls while they run.
 * AddHook resolves an interface and its declaration to a table entry, finds or creates the slot
 * for it and adds the handler there. When a thunk runs, EnterCall pushes a frame and LeaveCall
 * pops it, strictly nested; in between, SetRes and the getters act on the newest frame.
 */
#include "hook_core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace simhost {

using SourceHook::META_RES;

namespace {

HookInfo InfoOf(const HookSlot &slot, const HookEntry &entry) {
    return HookInfo{entry.instance, slot.Index(), entry.method, entry.post, entry.owner};
}

struct Ordered {
    std::uint64_t order;
    HookInfo info;
};

// Slots are visited one after another, so sorting by adding number restores the overall order: 0
// and 2 from one slot and 1 from another come out as 0, 1, 2.
std::vector<HookInfo> InOrder(std::vector<Ordered> hooks) {
    std::sort(hooks.begin(), hooks.end(), [](const Ordered &a, const Ordered &b) { return a.order < b.order; });
    std::vector<HookInfo> out;
    out.reserve(hooks.size());
    for (Ordered &h : hooks) out.push_back(std::move(h.info));
    return out;
}

}  // namespace

HookCore::HookCore() : callClasses_(slots_) {}

HookCore::~HookCore() { slots_.Clear(); }

bool HookCore::Locate(void *iface, SourceHook::IHookDecl *decl, Target *target) {
    if (!iface || !decl) return false;
    const int index = decl->VtblIndex();
    if (index < 0) return false;
    // ThisPtrOffset leads to the subobject the hook is on, and VtblOffset to the table pointer
    // inside it. With offsets 8 and 0, the table pointer is read at iface + 8.
    char *thisptr = static_cast<char *>(iface) + decl->ThisPtrOffset();
    void **table = *reinterpret_cast<void ***>(thisptr + decl->VtblOffset());
    if (!table) return false;
    *target = Target{thisptr, table, index};
    return true;
}

bool HookCore::AddHook(PluginId plug, void *iface, SourceHook::IHookDecl *decl, SourceHook::ISHDelegate *handler,
                       bool post) {
    if (!handler) return false;
    Target target{};
    HookSlot *slot = nullptr;
    if (Locate(iface, decl, &target)) {
        slot = slots_.Find(target.table, target.index);
        if (!slot) {
            // The thunk calls the original as a member function; an odd address would read as a
            // virtual-table offset.
            void *original = target.table[target.index];
            if (original && (reinterpret_cast<std::uintptr_t>(original) & 1u) == 0)
                slot = &slots_.Create(target.table, target.index);
        }
    }
    bool added = false;
    if (slot && !slot->FindLive(plug, target.thisptr, post, handler)) {
        const char *name = decl->Name();
        HookEntry entry{nextOrder_, plug, iface, target.thisptr, decl, handler, name ? name : "", post, false};
        added = slot->Add(entry, ThunkProvider{decl, decl->Thunk()});
        if (added) ++nextOrder_;
    }
    // Runs on failure too, since a slot created above may have ended up without a hook.
    if (slot) slots_.Tidy(*slot);
    // The core owns the handler from the call on, so a refused one is deleted here and the caller
    // must not use it after false.
    if (!added) handler->DeleteThis();
    return added;
}

bool HookCore::RemoveHook(PluginId plug, void *iface, SourceHook::IHookDecl *decl, SourceHook::ISHDelegate *handler,
                          bool post) {
    Target target{};
    if (!handler || !Locate(iface, decl, &target)) return false;
    HookSlot *slot = slots_.Find(target.table, target.index);
    if (!slot) return false;
    HookEntry *entry = slot->FindLive(plug, target.thisptr, post, handler);
    if (!entry) return false;
    // Only marked, because a call in progress may be walking these entries by index; NextHandler
    // skips marked ones, and Tidy does the rest.
    entry->removed = true;
    slots_.Tidy(*slot);
    return true;
}

void HookCore::RemoveWhere(const std::function<bool(const HookEntry &)> &match, std::vector<HookInfo> *removed) {
    std::vector<Ordered> gone;
    slots_.ForEach([&](HookSlot &slot) {
        for (HookEntry &entry : slot.Entries()) {
            if (entry.removed || !match(entry)) continue;
            entry.removed = true;
            gone.push_back(Ordered{entry.order, InfoOf(slot, entry)});
        }
    });
    if (removed) *removed = InOrder(std::move(gone));
}

void HookCore::RemoveDeclHooks(PluginId plug, SourceHook::IHookDecl *decl) {
    RemoveWhere([&](const HookEntry &e) { return e.owner == plug && e.decl == decl; }, nullptr);
}

std::vector<HookInfo> HookCore::RemoveAllHooksOf(int pluginId) {
    std::vector<HookInfo> removed;
    RemoveWhere([&](const HookEntry &e) { return e.owner == pluginId; }, &removed);
    callClasses_.ReleaseAllOf(pluginId);
    return removed;
}

std::vector<HookInfo> HookCore::ListHooks() const {
    std::vector<Ordered> live;
    slots_.ForEach([&](const HookSlot &slot) {
        for (const HookEntry &entry : slot.Entries())
            if (!entry.removed) live.push_back(Ordered{entry.order, InfoOf(slot, entry)});
    });
    return InOrder(std::move(live));
}

// Running frames hold a reference to this set, so a change made during a hooked call already
// counts for the next handler that call looks for.
void HookCore::SetPaused(int pluginId, bool paused) {
    if (paused)
        paused_.insert(pluginId);
    else
        paused_.erase(pluginId);
}

SourceHook::IHookContext *HookCore::EnterCall(SourceHook::IHookDecl *decl, void *thisptr) {
    void **table = *reinterpret_cast<void ***>(static_cast<char *>(thisptr) + decl->VtblOffset());
    HookSlot *slot = slots_.Find(table, decl->VtblIndex());
    if (!slot) {
        // A thunk runs only from an entry the core wrote, and the core keeps the slot for as
        // long as the thunk stands there: there is no original left to fall back on.
        std::fprintf(stderr, "hook core: %s called through an entry the core does not know\n", decl->Name());
        std::abort();
    }
    // Undoes the adjustment Locate made, so GetIfacePtr gives handlers the interface address and
    // not the subobject's: an offset of 8 added there is taken off here.
    void *ifaceptr = static_cast<char *>(thisptr) - decl->ThisPtrOffset();
    frames_.emplace_back(*slot, thisptr, ifaceptr, paused_);
    slot->CallBegins();
    return &frames_.back();
}

void HookCore::LeaveCall(SourceHook::IHookContext *ctx) {
    // Calls must leave in the reverse order they entered. Results go to the newest frame, so
    // popping the wrong one would leave an outer call with another call's state.
    if (frames_.empty() || static_cast<SourceHook::IHookContext *>(&frames_.back()) != ctx) {
        std::fprintf(stderr, "hook core: hooked calls left out of order\n");
        std::abort();
    }
    // Fetched before the pop destroys the frame. Tidy comes after CallEnds so that this call no
    // longer counts as in progress on the slot.
    HookSlot &slot = frames_.back().Slot();
    frames_.pop_back();
    slot.CallEnds();
    slots_.Tidy(slot);
}

void HookCore::SetRes(META_RES res) {
    // Outside a hooked call there is no frame: the result is dropped, and the getters below answer
    // MRES_IGNORED or null.
    if (CallFrame *frame = Innermost()) frame->SetRes(res);
}

META_RES HookCore::GetStatus() {
    CallFrame *frame = Innermost();
    return frame ? frame->Status() : SourceHook::MRES_IGNORED;
}

META_RES HookCore::GetPrevRes() {
    CallFrame *frame = Innermost();
    return frame ? frame->PrevRes() : SourceHook::MRES_IGNORED;
}

void *HookCore::GetIfacePtr() {
    CallFrame *frame = Innermost();
    return frame ? frame->IfacePtr() : nullptr;
}

const void *HookCore::GetOrigRet() {
    CallFrame *frame = Innermost();
    return frame ? frame->OrigRet() : nullptr;
}

const void *HookCore::GetOverrideRet() {
    CallFrame *frame = Innermost();
    return frame ? frame->OverrideRet() : nullptr;
}

SourceHook::ICallClass *HookCore::GetCallClass(PluginId plug, void *iface) { return callClasses_.Get(plug, iface); }

void HookCore::ReleaseCallClass(SourceHook::ICallClass *cc) { callClasses_.Release(cc); }

}  // namespace simhost

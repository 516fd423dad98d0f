/*
 * Places and removes hooks by patching virtual-table entries, and keeps the state of hooked calls
 * in progress. AddHook asks a plug-in's manager which slot and prototype it serves, files it in
 * the matching container, and lets that container's active manager hold the patched entry;
 * slotOwners_ records which container owns an entry. During a call the hook function runs
 * HookLoopBegin, hands over pointers to its locals, asks ShouldContinue and finishes with
 * HookLoopEnd. Each call has its own frame, so nested calls stay apart, and a recall takes its
 * starting state from the frame below.
 */
#include "sh_core.h"

#include <algorithm>

#include "table_write.h"

namespace simhost {

using SourceHook::META_RES;

namespace {

// Deep enough that nested hooked calls never grow the frame stack in practice.
constexpr std::size_t kFrameReserve = 64;

// The table pointer lies vtbloffs bytes into the adjusted object. With vtbloffs 8 and vtblidx 3,
// the pointer is read 8 bytes in and the result is the address of the table's fourth entry, not
// its content.
void **EntryOf(void *adjusted, int vtbloffs, int vtblidx) {
    void **table = *reinterpret_cast<void ***>(static_cast<char *>(adjusted) + vtbloffs);
    return table ? &table[vtblidx] : nullptr;
}

}  // namespace

// frames_[0] belongs to no call: depth_ 0 means nothing is running. Its shouldContinue is false
// and its pointers are null, so ShouldContinue and SetRes can read top_ without a null check.
SourceHookCore::SourceHookCore() : callClasses_([this](void **entry) { return OriginalOf(entry); }) {
    Frame none{};
    none.shouldContinue = false;
    frames_.resize(kFrameReserve, none);
    SetTop(&frames_[0]);
}

SourceHookCore::~SourceHookCore() { CompleteShutdown(); }

// ---- adding and removing -------------------------------------------------------------------

ManagerContainer *SourceHookCore::FindContainer(const Proto &proto, int offs, int idx) {
    for (auto &c : containers_) {
        if (c->Matches(proto, offs, idx)) return c.get();
    }
    return nullptr;
}

HookManager *SourceHookCore::InsertManager(ManagerContainer &c, std::unique_ptr<HookManager> probe) {
    // The same plug-in and function are filed once per container; the new probe is then dropped
    // and the known manager used.
    for (auto &m : c.managers) {
        if (m->Plug() == probe->Plug() && m->Func() == probe->Func()) return m.get();
    }
    // Higher versions first; among equals, the one that came first stays first.
    auto at = std::find_if(c.managers.begin(), c.managers.end(),
                           [&](const std::unique_ptr<HookManager> &m) { return m->Version() < probe->Version(); });
    // Read before the insert, which may put the new manager in front. Example: with versions 5, 5,
    // 4, another 5 goes to index 2 and changes nothing, while a 6 goes to index 0 and takes over
    // the slots.
    HookManager *previous = c.Active();
    const bool front = at == c.managers.begin();
    HookManager *added = c.managers.insert(at, std::move(probe))->get();
    if (front && previous && previous->HasSlots()) HandOver(*previous, *added);
    return added;
}

// Moves the patched entries to another manager of the same container. The slots move by pointer,
// so the addresses kept in slotOwners_ and in running calls' frames stay valid, and so do the
// instances and their hooks.
void SourceHookCore::HandOver(HookManager &from, HookManager &to) {
    from.Unregister();
    std::vector<std::unique_ptr<HookedSlot>> slots = from.TakeAllSlots();
    // Registered before the first entry is patched, because a call can reach the new hook function
    // as soon as its address is in a table.
    to.Register();
    for (auto &slot : slots) {
        slot->Patch(to.HookFunc());
        to.AddSlot(std::move(slot));
    }
}

bool SourceHookCore::AddHook(SourceHook::Plugin plug, void *iface, int thisptr_offs,
                             SourceHook::HookManagerPubFunc myHookMan, SourceHook::ISHDelegate *handler, bool post) {
    if (!iface || !myHookMan || !handler) return false;
    void *adjusted = static_cast<char *>(iface) + thisptr_offs;
    auto probe = std::make_unique<HookManager>(plug, myHookMan);
    if (!probe->QueryInfo()) return false;  // the handler stays the caller's
    const Proto &proto = *probe->GetProto();
    const int offs = probe->VtblOffs();
    const int idx = probe->VtblIdx();
    void **entry = EntryOf(adjusted, offs, idx);
    if (!entry) return false;

    ManagerContainer *c = FindContainer(proto, offs, idx);
    // The entry already carries another prototype's hook function (or another index decoded
    // to the same entry): the two cannot share it.
    auto owner = slotOwners_.find(entry);
    // A null c is refused here too when the entry has an owner, before an empty container would be
    // made for it.
    if (owner != slotOwners_.end() && owner->second.container != c) return false;
    if (!c) {
        containers_.push_back(std::make_unique<ManagerContainer>(proto, offs, idx));
        c = containers_.back().get();
    }
    // proto refers into the probe, which is given away here and may be destroyed as a duplicate,
    // so it must not be read after this.
    InsertManager(*c, std::move(probe));

    HookManager &active = *c->Active();
    const bool fresh = !active.HasSlots();
    // A manager is registered only while it has slots. This comes before the patch for the same
    // reason as in HandOver, and is undone if the entry cannot be written.
    if (fresh) active.Register();
    HookedSlot *slot = active.Slot(entry);
    if (!slot) {
        auto patched = std::make_unique<HookedSlot>(entry);
        if (!patched->Patch(active.HookFunc())) {
            if (fresh) active.Unregister();
            return false;
        }
        slot = &active.AddSlot(std::move(patched));
        slotOwners_[entry] = SlotOwner{c, slot};
    }
    HookedInstance &instance = slot->FindOrAdd(adjusted);
    // The lists get the address of cursor_ rather than its value, so they follow the innermost
    // call as it changes. Both are set, since one call walks the pre and the post list; doing so
    // again for a known instance changes nothing.
    instance.List(false).Watch(&cursor_);
    instance.List(true).Watch(&cursor_);
    instance.List(post).Add(HookRecord{handler, plug, thisptr_offs, nextOrder_++, false});
    return true;
}

bool SourceHookCore::RemoveHook(SourceHook::Plugin plug, void *iface, int thisptr_offs,
                                SourceHook::HookManagerPubFunc myHookMan, SourceHook::ISHDelegate *handler,
                                bool post) {
    if (!iface || !myHookMan || !handler) return false;
    void *adjusted = static_cast<char *>(iface) + thisptr_offs;
    // This probe only finds the container and is never filed in it.
    HookManager probe(plug, myHookMan);
    if (!probe.QueryInfo()) return false;
    ManagerContainer *c = FindContainer(*probe.GetProto(), probe.VtblOffs(), probe.VtblIdx());
    if (!c || !c->Active()) return false;
    HookManager &active = *c->Active();
    void **entry = EntryOf(adjusted, c->vtbloffs, c->vtblidx);
    HookedSlot *slot = entry ? active.Slot(entry) : nullptr;
    if (!slot) return false;
    if (!ModuleInMemory(entry)) {
        // The table's image is gone: nothing to restore, and its hooks can never run again.
        for (auto &gone : active.Slots()) slotOwners_.erase(gone->Entry());
        active.TakeAllSlots();
        active.Unregister();
        return true;
    }
    HookedInstance *instance = slot->Find(adjusted);
    // An instance without hooks has been erased already, so there is nothing left to remove and
    // that counts as success.
    if (!instance) return true;
    HookList &list = instance->List(post);
    // The index advances only past hooks that stay, as Unlink moves the next one into the gap.
    // With equal hooks at 0 and 1, both are removed at index 0.
    for (std::size_t i = 0; i < list.Hooks().size();) {
        const HookRecord &r = list.Hooks()[i];
        if (r.plug == plug && r.thisptrOffs == thisptr_offs && r.handler->IsEqual(handler)) {
            list.Unlink(i).handler->DeleteThis();
        } else {
            ++i;
        }
    }
    Tidy(active, *slot, *instance);
    return true;
}

// Run after hooks were unlinked. If the instance has none left it is destroyed, and the slot too
// when that was its last instance, so callers must not use either reference afterwards.
void SourceHookCore::Tidy(HookManager &active, HookedSlot &slot, HookedInstance &instance) {
    if (!instance.Empty()) return;
    // Hooked calls running on this instance stop walking its (now gone) lists.
    for (std::size_t i = 1; i <= depth_; ++i) {
        // The scan does not stop at the first match, because nested calls on one instance each
        // have a frame. listsGone keeps HookLoopEnd from giving an iterator back to a destroyed
        // list.
        if (frames_[i].iface == &instance) {
            frames_[i].shouldContinue = false;
            frames_[i].listsGone = true;
        }
    }
    slot.Erase(&instance);
    if (slot.Empty()) DropSlot(active, slot, true);
}

void SourceHookCore::DropSlot(HookManager &active, HookedSlot &slot, bool restore) {
    // The slot holds the original function and its entry address, so both are used before
    // TakeSlot's discarded result destroys it.
    if (restore) slot.Restore();
    slotOwners_.erase(slot.Entry());
    active.TakeSlot(&slot);
    if (!active.HasSlots()) active.Unregister();
}

// Deletes the hooks that match, in one container or in all of them, and lists them in removed when
// that is given. Containers and managers stay as they are, which lets RemoveHookManager keep its
// iterator across this call.
void SourceHookCore::RemoveHooksWhere(const std::function<bool(const HookRecord &)> &match, ManagerContainer *only,
                                      std::vector<HookInfo> *removed) {
    for (auto &c : containers_) {
        if (only && c.get() != only) continue;
        HookManager *active = c->Active();
        if (!active) continue;
        // Copies of the pointers are walked, because Tidy erases from the vectors behind Slots and
        // Instances. A slot goes only with its last instance, so the inner loop is finished with
        // it by then.
        std::vector<HookedSlot *> slots;
        for (auto &s : active->Slots()) slots.push_back(s.get());
        for (HookedSlot *slot : slots) {
            std::vector<HookedInstance *> instances;
            for (auto &i : slot->Instances()) instances.push_back(i.get());
            for (HookedInstance *instance : instances) {
                for (bool post : {false, true}) {
                    HookList &list = instance->List(post);
                    for (std::size_t i = 0; i < list.Hooks().size();) {
                        if (!match(list.Hooks()[i])) {
                            ++i;
                            continue;
                        }
                        // Described before the unlink, while the record is still in the list.
                        if (removed) removed->push_back(InfoOf(*c, *slot, *instance, list.Hooks()[i], post));
                        list.Unlink(i).handler->DeleteThis();
                    }
                }
                Tidy(*active, *slot, *instance);
            }
        }
    }
}

// Removes the manager from the first container that has it and stops; one function filed in two
// containers needs two calls.
void SourceHookCore::RemoveHookManager(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) {
    for (std::size_t ci = 0; ci < containers_.size(); ++ci) {
        ManagerContainer &c = *containers_[ci];
        auto it = std::find_if(c.managers.begin(), c.managers.end(), [&](const std::unique_ptr<HookManager> &m) {
            return m->Plug() == plug && m->Func() == pubFunc;
        });
        if (it == c.managers.end()) continue;
        // The plug-in's hooks on this slot go with its manager.
        RemoveHooksWhere([&](const HookRecord &r) { return r.plug == plug; }, &c, nullptr);
        // Slots still here carry other plug-ins' hooks. The active manager is at index 0, so the
        // next in line is at index 1.
        if (it->get() == c.Active() && (*it)->HasSlots()) {
            if (c.managers.size() > 1) {
                HandOver(**it, *c.managers[1]);
            } else {
                // Nobody left to serve the entries: put the originals back.
                while ((*it)->HasSlots()) DropSlot(**it, *(*it)->Slots().front(), true);
            }
        }
        // Erased only after the handover, which still calls the old manager to unregister it.
        c.managers.erase(it);
        if (c.managers.empty()) containers_.erase(containers_.begin() + static_cast<std::ptrdiff_t>(ci));
        return;
    }
}

// ---- Metamod's side ------------------------------------------------------------------------

void SourceHookCore::SetPaused(int plug, bool paused) {
    if (paused) paused_.insert(plug);
    else paused_.erase(plug);
    for (auto &c : containers_) {
        HookManager *active = c->Active();
        if (!active) continue;
        for (auto &slot : active->Slots())
            for (auto &instance : slot->Instances())
                for (bool post : {false, true}) {
                    HookList &list = instance->List(post);
                    for (std::size_t i = 0; i < list.Hooks().size(); ++i)
                        if (list.Hooks()[i].plug == plug) list.SetPaused(i, paused);
                }
    }
}

std::vector<HookInfo> SourceHookCore::UnloadPlugin(int plug) {
    std::vector<HookInfo> left;
    // Done before the managers go, since RemoveHookManager would delete the same hooks without
    // listing them.
    RemoveHooksWhere([&](const HookRecord &r) { return r.plug == plug; }, nullptr, &left);
    // Collected first, because removing managers changes the vectors walked here. A function filed
    // in two containers appears twice and so is removed from both.
    std::vector<SourceHook::HookManagerPubFunc> managers;
    for (auto &c : containers_)
        for (auto &m : c->managers)
            if (m->Plug() == plug) managers.push_back(m->Func());
    for (auto func : managers) RemoveHookManager(plug, func);
    paused_.erase(plug);
    leftBehind_[plug] = left;
    return left;
}

const std::vector<HookInfo> &SourceHookCore::LeftBehind(int plug) const {
    // Gives callers a valid reference for a plug-in with no record.
    static const std::vector<HookInfo> none;
    auto it = leftBehind_.find(plug);
    return it == leftBehind_.end() ? none : it->second;
}

void SourceHookCore::CompleteShutdown() {
    RemoveHooksWhere([](const HookRecord &) { return true; }, nullptr, nullptr);
    // Each round removes one manager, though not always from the last container, so the loop ends
    // when none are left. The hooks are gone by now, so no slots are handed over. A second run, as
    // from the destructor after an explicit shutdown, finds nothing to do.
    while (!containers_.empty()) {
        ManagerContainer &c = *containers_.back();
        HookManager &m = *c.managers.front();
        RemoveHookManager(m.Plug(), m.Func());
    }
}

HookInfo SourceHookCore::InfoOf(const ManagerContainer &c, const HookedSlot &slot, HookedInstance &instance,
                                const HookRecord &r, bool post) const {
    HookInfo info{};
    // Undoes the offset AddHook added, giving the pointer the plug-in passed in.
    info.instance = static_cast<char *>(instance.GetPtr()) - r.thisptrOffs;
    info.vtableIndex = c.vtblidx;
    info.post = post;
    info.owner = r.plug;
    info.vtableOffset = c.vtbloffs;
    info.thisPtrOffset = r.thisptrOffs;
    info.managerOwner = c.Active() ? c.Active()->Plug() : -1;
    // Stepping back vtblidx entries from the patched one gives the start of the table, the reverse
    // of EntryOf.
    if (namer_) info.method = namer_(info.instance, slot.Entry() - c.vtblidx, c.vtbloffs, c.vtblidx);
    return info;
}

std::vector<HookInfo> SourceHookCore::ListHooks() const {
    std::vector<std::pair<std::uint32_t, HookInfo>> all;
    for (auto &c : containers_) {
        HookManager *active = c->Active();
        if (!active) continue;
        for (auto &slot : active->Slots())
            for (auto &instance : slot->Instances())
                for (bool post : {false, true})
                    for (const HookRecord &r : instance->List(post).Hooks())
                        all.emplace_back(r.order, InfoOf(*c, *slot, *instance, r, post));
    }
    // Containers group hooks by slot, so the walk loses the adding order. Hooks 0 and 2 on one
    // slot and 1 on another are gathered as 0, 2, 1 and sorted back to 0, 1, 2.
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<HookInfo> out;
    out.reserve(all.size());
    for (auto &e : all) out.push_back(std::move(e.second));
    return out;
}

std::size_t SourceHookCore::IteratorsInUse() const {
    std::size_t n = 0;
    for (auto &c : containers_) {
        // Slots belong to the active manager alone, so the others need no look.
        HookManager *active = c->Active();
        if (!active) continue;
        for (auto &slot : active->Slots())
            for (auto &instance : slot->Instances()) n += instance->List(false).InUse() + instance->List(true).InUse();
    }
    return n;
}

int SourceHookCore::ManagerCount(int plug) const {
    int n = 0;
    for (auto &c : containers_)
        for (auto &m : c->managers)
            if (m->Plug() == plug) ++n;
    return n;
}

bool SourceHookCore::IsPluginInUse(SourceHook::Plugin plug) {
    if (ManagerCount(plug) > 0) return true;
    bool used = false;
    for (auto &c : containers_) {
        HookManager *active = c->Active();
        if (!active) continue;
        for (auto &slot : active->Slots())
            for (auto &instance : slot->Instances())
                for (bool post : {false, true})
                    for (const HookRecord &r : instance->List(post).Hooks()) used = used || r.plug == plug;
    }
    return used;
}

// ---- call classes --------------------------------------------------------------------------

void *SourceHookCore::OriginalOf(void **entry) const {
    // Null means that the core has no patch on this entry.
    auto it = slotOwners_.find(entry);
    return it == slotOwners_.end() ? nullptr : it->second.slot->GetOrigEntry();
}

SourceHook::GenericCallClass *SourceHookCore::GetCallClass(void *iface, size_t size) {
    return callClasses_.Get(iface, size);
}

void SourceHookCore::ReleaseCallClass(SourceHook::GenericCallClass *ptr) { callClasses_.Release(ptr); }

// ---- the hooked call's META state ------------------------------------------------------------

void SourceHookCore::HookLoopBegin(SourceHook::IIface *pIface) {
    // Frame 0 is no call, so 64 frames hold 63 nested calls and the 64th doubles them to 128.
    if (depth_ + 1 == frames_.size()) GrowFrames();
    Frame *f = &frames_[++depth_];
    f->iface = pIface;
    // Frames are reused, and these pointers would otherwise lead to the locals of a call that has
    // ended.
    f->status = f->prevRes = f->curRes = nullptr;
    f->ifacePtr = nullptr;
    f->origRet = nullptr;
    f->overrideRet = nullptr;
    f->shouldContinue = true;
    f->listsGone = false;
    f->recalled = Recall::kNone;
    f->recallTaken = false;
    f->resumes = Recall::kNone;
    f->postStep = 0;
    f->cursor = LoopCursor{nullptr, nullptr};
    SetTop(f);
}

// Kept out of HookLoopBegin so the common path has no allocation in it at all.
void SourceHookCore::GrowFrames() {
    const Frame none = frames_[0];
    frames_.resize(frames_.size() * 2, none);
    // The resize may have moved the frames, so the pointer to the current one is taken again.
    SetTop(&frames_[depth_]);
}

void SourceHookCore::HookLoopEnd() {
    // An end without a begin is ignored, so depth_ cannot wrap below zero.
    if (depth_ == 0) return;
    Frame *f = top_;
    // A call resumed from a post handler returns what the recalling call would have: the
    // override if one was set, else that call's original value (its override pointer).
    if (f->resumes == Recall::kPost && f->status) *f->status = SourceHook::MRES_SUPERCEDE;
    // The recalling call left its loop without releasing the iterator (as it must: it cannot
    // know the lists still exist). They do unless its instance lost its hooks: take it back.
    if (f->recalled != Recall::kNone && !f->listsGone && f->cursor.list) f->cursor.list->ReleaseIter(f->cursor.iter);
    SetTop(&frames_[--depth_]);
}

// Stores where the hook function keeps its locals and returns the override pointer it is to use.
// That is normally its own, but a recall gets the one of the call it continues, so both work on
// the same return value.
void *SourceHookCore::SetupHookLoop(META_RES *statusPtr, META_RES *prevResPtr, META_RES *curResPtr, void **ifacePtrPtr,
                                    const void *origRetPtr, void *overrideRetPtr) {
    Frame *f = Top();
    if (!f) return overrideRetPtr;
    f->status = statusPtr;
    f->prevRes = prevResPtr;
    f->curRes = curResPtr;
    f->ifacePtr = ifacePtrPtr;
    f->origRet = origRetPtr;
    f->overrideRet = overrideRetPtr;
    Frame *below = depth_ > 1 ? &frames_[depth_ - 1] : nullptr;
    // recallTaken limits this to one call: if the handler calls another hooked method after its
    // recall, that call finds the flag set and starts fresh.
    if (below && below->recalled != Recall::kNone && !below->recallTaken) {
        // The first hooked call after DoRecall is the recall itself.
        below->recallTaken = true;
        f->resumes = below->recalled;
        // The values are copied into the new call's own variables, so later changes there do not
        // reach the recalling call.
        if (statusPtr && below->status) *statusPtr = *below->status;
        if (prevResPtr && below->prevRes) *prevResPtr = *below->prevRes;
        if (f->resumes == Recall::kPost) {
            // Its original does not run again: post handlers read the recalling call's, and with
            // no override set yet, that value is what the call returns.
            f->origRet = below->origRet;
            const bool overridden = below->status && *below->status >= SourceHook::MRES_OVERRIDE;
            f->overrideRet = overridden ? below->overrideRet : const_cast<void *>(below->origRet);
        } else {
            f->overrideRet = below->overrideRet;
        }
        // With hooks A, B and C, a recall from B makes the new call go on at C. Another instance
        // has other lists, so there the walk starts normally.
        if (below->iface == f->iface && below->cursor.list) below->cursor.list->ResumeAfter(below->cursor.iter);
    }
    return f->overrideRet;
}

bool SourceHookCore::ShouldContinue() {
    Frame *f = top_;
    // The first two questions of such a call are about whole phases; later ones get the plain
    // answer.
    if (f->resumes == Recall::kPost && f->postStep < 2) return ResumePostStep(f);
    return f->shouldContinue;
}

// A call resumed from a post handler: its pre phase and original are the recalling call's, done
// already. Asked before the pre phase: skip it, and hold the status at MRES_SUPERCEDE so the
// original is skipped too. Asked before the post phase: the carried status is back.
bool SourceHookCore::ResumePostStep(Frame *f) {
    // Example: a carried status of MRES_HANDLED is put aside here and replaced, and the answer
    // false skips the pre phase. The second question puts MRES_HANDLED back and lets the post
    // handlers run.
    if (f->postStep == 0) {
        f->postStep = 1;
        if (f->status) {
            f->heldStatus = *f->status;
            *f->status = SourceHook::MRES_SUPERCEDE;
        }
        return false;
    }
    f->postStep = 2;
    if (f->status) *f->status = f->heldStatus;
    return f->shouldContinue;
}

void SourceHookCore::SetRes(META_RES res) {
    if (META_RES *cur = top_->curRes) {
        *cur = res;
        return;
    }
    // Only results set with no call running are counted; inside a call without a result pointer
    // the value is dropped.
    if (depth_ == 0) ++outside_;
}

META_RES SourceHookCore::GetPrevRes() {
    Frame *f = TopOrNote();
    // MRES_IGNORED stands in when no call runs or its hook function has given no pointer yet.
    return f && f->prevRes ? *f->prevRes : SourceHook::MRES_IGNORED;
}

META_RES SourceHookCore::GetStatus() {
    Frame *f = TopOrNote();
    return f && f->status ? *f->status : SourceHook::MRES_IGNORED;
}

const void *SourceHookCore::GetOrigRet() {
    Frame *f = TopOrNote();
    return f ? f->origRet : nullptr;
}

const void *SourceHookCore::GetOverrideRet() {
    Frame *f = TopOrNote();
    // Until a handler has overridden the result, the buffer holds no override to report.
    // GetOverrideRetPtr gives the pointer whatever the status.
    if (!f || !f->status || *f->status < SourceHook::MRES_OVERRIDE) return nullptr;
    return f->overrideRet;
}

void *SourceHookCore::GetOverrideRetPtr() {
    Frame *f = TopOrNote();
    return f ? f->overrideRet : nullptr;
}

void *SourceHookCore::GetIfacePtr() {
    Frame *f = TopOrNote();
    // The frame keeps the address of the hook function's variable, so its present value is read
    // each time.
    return f && f->ifacePtr ? *f->ifacePtr : nullptr;
}

// Hook functions of the 1.1 series hand their locals one by one instead of SetupHookLoop.
void SourceHookCore::SetCurResPtr(META_RES *mres) {
    // Applies to the innermost call and does nothing when none runs, as do the setters below.
    if (Frame *f = Top()) f->curRes = mres;
}
void SourceHookCore::SetPrevResPtr(META_RES *mres) {
    if (Frame *f = Top()) f->prevRes = mres;
}
void SourceHookCore::SetStatusPtr(META_RES *mres) {
    if (Frame *f = Top()) f->status = mres;
}
void SourceHookCore::SetIfacePtrPtr(void **pp) {
    if (Frame *f = Top()) f->ifacePtr = pp;
}
void SourceHookCore::SetOrigRetPtr(const void *ptr) {
    if (Frame *f = Top()) f->origRet = ptr;
}
void SourceHookCore::SetOverrideRetPtr(void *ptr) {
    if (Frame *f = Top()) f->overrideRet = ptr;
}

// Called by a handler just before it calls its hooked method again (its result already set).
void SourceHookCore::DoRecall() {
    Frame *f = TopOrNote();
    // Without an iterator there is no position to resume from, so the next call is an ordinary
    // one.
    if (!f || !f->cursor.list) return;
    HookedInstance *instance = static_cast<HookedInstance *>(f->iface);
    // The list walked last tells the phase: the instance's post list means a post handler is
    // recalling, otherwise a pre handler is.
    f->recalled = f->cursor.list == &instance->List(true) ? Recall::kPost : Recall::kPre;
    f->recallTaken = false;
    // The hook function would raise the status only after the handler returns; the recall's
    // call starts from it before that.
    if (f->curRes && f->status && *f->curRes > *f->status) *f->status = *f->curRes;
    // This call walks no further.
    f->shouldContinue = false;
}

}  // namespace simhost

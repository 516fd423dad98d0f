/*
 * Runs a small hook core inside the test process: tables of plain functions answer the plug-ins'
 * virtual calls, and TestCore behind them patches vtable slots and stores hooks. A container
 * groups managers with the same prototype and slot position; its front manager owns the patched
 * slots, and each slot holds the hooked instances with their pre and post lists. A hooked call
 * goes through HookLoopBegin, SetupHookLoop, ShouldContinue with list iteration, and HookLoopEnd.
 * These share the top entry of frames_, so calls must nest and each begin needs its end.
 */
#include "test_core.h"

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace contract {

namespace {

// The core object: the word at its start points at the table, then the core it stands for.
struct CoreWords {
    void *const *table;
    TestCore *core;
};

// The table functions get the object's address as self; its second word leads back to the
// TestCore.
TestCore *Me(void *self) { return static_cast<CoreWords *>(self)->core; }

// ---- ISourceHook, slot by slot ---------------------------------------------------------
int CONTRACT_MEMBER GetIfaceVersion(void *) { return 4; }
int CONTRACT_MEMBER GetImplVersion(void *) { return 3; }
bool CONTRACT_MEMBER AddHook(void *self, int plug, void *iface, int thisOffs, ManagerFunction fn, void *handler,
                             bool post) {
    return Me(self)->AddHook(plug, iface, thisOffs, fn, handler, post);
}
bool CONTRACT_MEMBER RemoveHook(void *self, int plug, void *iface, int thisOffs, ManagerFunction fn, void *handler,
                                bool post) {
    return Me(self)->RemoveHook(plug, iface, thisOffs, fn, handler, post);
}
bool CONTRACT_MEMBER IsPluginInUse(void *self, int plug) { return Me(self)->IsPluginInUse(plug); }
void *CONTRACT_MEMBER GetCallClass(void *self, void *ptr, std::size_t size) { return Me(self)->GetCallClass(ptr, size); }
void CONTRACT_MEMBER ReleaseCallClass(void *self, void *cc) {
    Me(self)->ReleaseCallClass(static_cast<CallClassRec *>(cc));
}
// A handler's META calls read the innermost frame. Outside a hooked call they are a fault
// (the real core reads garbage); count them so tests can show none happen.
void CONTRACT_MEMBER SetRes(void *self, int res) {
    // curRes is the pointer SetupHookLoop stored, so the result lands directly in the hook
    // function's own variable.
    if (TestCore::Frame *f = Me(self)->Top()) *f->curRes = res;
    else Me(self)->Misuse();
}
int CONTRACT_MEMBER GetPrevRes(void *self) {
    TestCore::Frame *f = Me(self)->Top();
    if (!f) Me(self)->Misuse();
    // With no frame the answer is 0, after the misuse has been counted.
    return f ? *f->prevRes : 0;
}
int CONTRACT_MEMBER GetStatus(void *self) {
    TestCore::Frame *f = Me(self)->Top();
    if (!f) Me(self)->Misuse();
    return f ? *f->status : 0;
}
const void *CONTRACT_MEMBER GetOrigRet(void *self) {
    TestCore::Frame *f = Me(self)->Top();
    if (!f) Me(self)->Misuse();
    return f ? f->origRet : nullptr;
}
const void *CONTRACT_MEMBER GetOverrideRet(void *self) {
    TestCore::Frame *f = Me(self)->Top();
    if (!f) Me(self)->Misuse();
    // The storage exists even when no handler has overridden, so it is reported from override
    // status upward; below that the caller gets null.
    return f && *f->status >= kOverride ? f->overrideRet : nullptr;
}
void *CONTRACT_MEMBER GetIfacePtr(void *self) {
    TestCore::Frame *f = Me(self)->Top();
    if (!f) Me(self)->Misuse();
    return f ? *f->ifacePtr : nullptr;
}
void CONTRACT_MEMBER HookLoopBegin(void *self, void *iface) { Me(self)->HookLoopBegin(static_cast<IfaceRec *>(iface)); }
void CONTRACT_MEMBER HookLoopEnd(void *self) { Me(self)->HookLoopEnd(); }
// Fills slots 15 to 20. The pointers are expected in one go through SetupHookLoop, so a call to
// one of these setters counts as misuse.
void CONTRACT_MEMBER OldSetter(void *self, void *) { Me(self)->Misuse(); }
bool CONTRACT_MEMBER ShouldContinue(void *self) { return Me(self)->ShouldContinue(); }
void CONTRACT_MEMBER RemoveHookManager(void *self, int plug, ManagerFunction fn) { Me(self)->RemoveHookManager(plug, fn); }
void CONTRACT_MEMBER DoRecall(void *self) { Me(self)->DoRecall(); }
// Unlike GetOverrideRet this gives the storage whatever the status is, and a missing frame yields
// null without counting misuse.
void *CONTRACT_MEMBER GetOverrideRetPtr(void *self) {
    TestCore::Frame *f = Me(self)->Top();
    return f ? f->overrideRet : nullptr;
}
void *CONTRACT_MEMBER SetupHookLoop(void *self, int *status, int *prevRes, int *curRes, void **ifacePtr,
                                    const void *origRet, void *overrideRet) {
    return Me(self)->SetupHookLoop(status, prevRes, curRes, ifacePtr, origRet, overrideRet);
}

// Plug-ins call by position, so the order is the contract: moving an entry would make them call
// another function with the wrong arguments.
void *const kSourceHookTable[26] = {
    reinterpret_cast<void *>(&GetIfaceVersion),    // 0
    reinterpret_cast<void *>(&GetImplVersion),     // 1
    reinterpret_cast<void *>(&AddHook),            // 2
    reinterpret_cast<void *>(&RemoveHook),         // 3
    reinterpret_cast<void *>(&IsPluginInUse),      // 4
    reinterpret_cast<void *>(&GetCallClass),       // 5
    reinterpret_cast<void *>(&ReleaseCallClass),   // 6
    reinterpret_cast<void *>(&SetRes),             // 7
    reinterpret_cast<void *>(&GetPrevRes),         // 8
    reinterpret_cast<void *>(&GetStatus),          // 9
    reinterpret_cast<void *>(&GetOrigRet),         // 10
    reinterpret_cast<void *>(&GetOverrideRet),     // 11
    reinterpret_cast<void *>(&GetIfacePtr),        // 12
    reinterpret_cast<void *>(&HookLoopBegin),      // 13
    reinterpret_cast<void *>(&HookLoopEnd),        // 14
    reinterpret_cast<void *>(&OldSetter),          // 15 SetCurResPtr
    reinterpret_cast<void *>(&OldSetter),          // 16 SetPrevResPtr
    reinterpret_cast<void *>(&OldSetter),          // 17 SetStatusPtr
    reinterpret_cast<void *>(&OldSetter),          // 18 SetIfacePtrPtr
    reinterpret_cast<void *>(&OldSetter),          // 19 SetOrigRetPtr
    reinterpret_cast<void *>(&OldSetter),          // 20 SetOverrideRetPtr
    reinterpret_cast<void *>(&ShouldContinue),     // 21
    reinterpret_cast<void *>(&RemoveHookManager),  // 22
    reinterpret_cast<void *>(&DoRecall),           // 23
    reinterpret_cast<void *>(&GetOverrideRetPtr),  // 24
    reinterpret_cast<void *>(&SetupHookLoop),      // 25
};

// ---- IHookManagerInfo ------------------------------------------------------------------
void *CONTRACT_MEMBER InfoFindVfnPtr(ManagerInfo *self, void *vfnptr) {
    // Compares the address of the slot, not the function stored in it, since the stored function
    // changes with patching.
    for (VfnPtrRec *vp : self->vfnptrs)
        if (vp->slot == vfnptr) return vp;
    return nullptr;
}
// A manager calls this while Describe queries it. The values saved here decide which container it
// belongs to and which slot is patched.
void CONTRACT_MEMBER InfoSetInfo(ManagerInfo *self, int vtblOffs, int vtblIdx, const char *proto) {
    self->vtblOffs = vtblOffs;
    self->vtblIdx = vtblIdx;
    // The new-style prototype: {0, retTypeSize, numOfParams, params}, params[0..n].
    const std::int32_t *words = reinterpret_cast<const std::int32_t *>(proto);
    // A nonzero first word is not the new-style layout; the return size then becomes -2 and params
    // stays empty.
    self->retSize = words[0] == 0 ? words[1] : -2;
    self->params.clear();
    if (words[0] == 0) {
        // The parameter pointer sits at byte 12, behind three 4-byte words.
        const int *params = *reinterpret_cast<const int *const *>(proto + 12);
        // The bound is inclusive because entry 0 comes before the parameters: with numOfParams 2,
        // entries 0, 1 and 2 are copied.
        for (int i = 0; i <= words[2]; ++i) self->params.push_back(params[i]);
    }
}
// Keeps the address of a word that holds the hook function, not the function itself; patching
// reads through it once.
void CONTRACT_MEMBER InfoSetHookfuncVfnptr(ManagerInfo *self, void *word) { self->hookFuncWord = word; }
void CONTRACT_MEMBER InfoSetVersion(ManagerInfo *self, int version) { self->version = version; }
void *const kInfoTable[4] = {reinterpret_cast<void *>(&InfoFindVfnPtr), reinterpret_cast<void *>(&InfoSetInfo),
                             reinterpret_cast<void *>(&InfoSetHookfuncVfnptr),
                             reinterpret_cast<void *>(&InfoSetVersion)};

// ---- IVfnPtr, IIface -------------------------------------------------------------------
void *CONTRACT_MEMBER VfnGetVfnPtr(VfnPtrRec *self) { return self->slot; }
void *CONTRACT_MEMBER VfnGetOrigEntry(VfnPtrRec *self) { return self->origEntry; }
// Matches on the adjusted address, which is the interface pointer plus its this offset.
void *CONTRACT_MEMBER VfnFindIface(VfnPtrRec *self, void *ptr) {
    for (IfaceRec *i : self->ifaces)
        if (i->ptr == ptr) return i;
    return nullptr;
}
void *const kVfnPtrTable[3] = {reinterpret_cast<void *>(&VfnGetVfnPtr), reinterpret_cast<void *>(&VfnGetOrigEntry),
                               reinterpret_cast<void *>(&VfnFindIface)};

void *CONTRACT_MEMBER IfaceGetPtr(IfaceRec *self) { return self->ptr; }
void *CONTRACT_MEMBER IfaceGetPre(IfaceRec *self) { return self->pre; }
void *CONTRACT_MEMBER IfaceGetPost(IfaceRec *self) { return self->post; }
void *const kIfaceTable[3] = {reinterpret_cast<void *>(&IfaceGetPtr), reinterpret_cast<void *>(&IfaceGetPre),
                              reinterpret_cast<void *>(&IfaceGetPost)};

// ---- IHookList, IIter --------------------------------------------------------------------
void SkipPaused(Iter *it) {
    while (it->index < static_cast<int>(it->list->hooks.size()) && it->list->hooks[it->index].paused) ++it->index;
}
// SkipPaused leaves the index on a running hook or at the list's size, so this test also ends a
// list whose remaining hooks are paused.
bool CONTRACT_MEMBER IterEnd(Iter *self) { return self->index >= static_cast<int>(self->list->hooks.size()); }
void CONTRACT_MEMBER IterNext(Iter *self) {
    // Unlink may have stepped the index back to -1, and this increment then brings it to 0.
    ++self->index;
    SkipPaused(self);
}
// Reads the hook with no bounds check, so End must have answered false first.
void *CONTRACT_MEMBER IterHandler(Iter *self) { return self->list->hooks[self->index].handler; }
int CONTRACT_MEMBER IterThisPtrOffs(Iter *self) { return self->list->hooks[self->index].thisOffs; }
void *const kIterTable[4] = {reinterpret_cast<void *>(&IterEnd), reinterpret_cast<void *>(&IterNext),
                             reinterpret_cast<void *>(&IterHandler), reinterpret_cast<void *>(&IterThisPtrOffs)};

// Makes an iterator for one pass over the list and ties it to the running call, if there is one.
void *CONTRACT_MEMBER ListGetIter(HookList *self) {
    Iter *it = new Iter;
    it->table = kIterTable;
    it->list = self;
    // A recall leaves the position to resume at, which SetupHookLoop sets; otherwise the pass
    // starts at the first hook.
    it->index = self->resumeAt >= 0 ? self->resumeAt : 0;
    // The resume position serves one pass. Left in place, it would make the next ordinary call
    // skip hooks.
    self->resumeAt = -1;
    SkipPaused(it);
    // Registered so that Unlink can correct its index when a handler removes hooks during the
    // pass.
    self->iters.push_back(it);
    // DoRecall tells pre from post by this list, and SetupHookLoop takes the resume position from
    // this iterator.
    if (TestCore::Frame *f = self->core->Top()) {
        f->list = self;
        f->iter = it;
    }
    return it;
}
void CONTRACT_MEMBER ListReleaseIter(HookList *self, Iter *it) {
    // Leaves the list before the delete, so a later Unlink does not touch freed memory.
    self->iters.erase(std::remove(self->iters.begin(), self->iters.end(), it), self->iters.end());
    delete it;
}
void *const kListTable[2] = {reinterpret_cast<void *>(&ListGetIter), reinterpret_cast<void *>(&ListReleaseIter)};

// ---- CallClass -------------------------------------------------------------------------
void *CONTRACT_MEMBER CallGetThisPtr(CallClassRec *self) { return self->ptr; }
void *CONTRACT_MEMBER CallGetOrigFunc(CallClassRec *self, int vtblOffs, int vtblIdx) {
    return self->core->OrigFunc(self, vtblOffs, vtblIdx);
}
void *const kCallClassTable[2] = {reinterpret_cast<void *>(&CallGetThisPtr),
                                  reinterpret_cast<void *>(&CallGetOrigFunc)};

}  // namespace

// ---- the plug-in's handler objects, by slot --------------------------------------------
void DeleteHandler(void *handler) {
    using Fn = void(CONTRACT_MEMBER *)(void *);
    // The handler's first word points to its table, and slot 0 is DeleteThis. The handler must not
    // be used after this.
    reinterpret_cast<Fn>((*static_cast<void ***>(handler))[0])(handler);
}
bool HandlerEquals(void *stored, void *other) {
    using Fn = bool(CONTRACT_MEMBER *)(void *, void *);
    // Slot 1 is IsEqual; the stored handler decides, so equality may hold between two different
    // objects.
    return reinterpret_cast<Fn>((*static_cast<void ***>(stored))[1])(stored, other);
}

// Vtables normally lie in read-only memory, so the page is made writable before the store.
void WriteSlot(void **slot, void *value) {
#if defined(_WIN32)
    DWORD old = 0;
    // The former protection is kept in old so that the second call can put it back.
    VirtualProtect(slot, sizeof(void *), PAGE_EXECUTE_READWRITE, &old);
    *slot = value;
    VirtualProtect(slot, sizeof(void *), old, &old);
#else
    long page = sysconf(_SC_PAGESIZE);
    // mprotect needs a page-aligned start. With 4096-byte pages, a slot at 0x12345678 gives
    // 0x12345000.
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(slot) & ~static_cast<std::uintptr_t>(page - 1);
    mprotect(reinterpret_cast<void *>(start), static_cast<std::size_t>(page) * 2, PROT_READ | PROT_WRITE | PROT_EXEC);
    *slot = value;
#endif
}

TestCore *CoreOf(void *object) { return Me(object); }

// object_ stores this, so the TestCore must stay at one address while plug-ins hold its pointer.
TestCore::TestCore() : object_{kSourceHookTable, this} {}

// Puts the original functions back in slots that are still patched, so the target classes work
// after the core is gone.
TestCore::~TestCore() {
    for (auto &c : containers_)
        for (Manager &m : c->managers)
            for (VfnPtrRec *vp : m.info->vfnptrs) WriteSlot(vp->slot, vp->origEntry);
    for (CallClassRec *cc : callClasses_) delete cc;
}

bool TestCore::Describe(ManagerFunction fn, ManagerInfo *info) {
    // The table must be set before the query, because the manager answers by calling through it.
    info->table = kInfoTable;
    return fn(kGetInfo, info) == 0;
}

// Two managers share a container when return size, parameter sizes, table offset and index all
// match. Without create, an unknown combination gives null.
TestCore::Container *TestCore::FindContainer(const ManagerInfo &d, bool create) {
    for (auto &c : containers_) {
        if (c->retSize == d.retSize && c->params == d.params && c->vtblOffs == d.vtblOffs && c->vtblIdx == d.vtblIdx)
            return c.get();
    }
    if (!create) return nullptr;
    // The container is allocated on its own, so pointers to it stay valid when containers_ grows.
    containers_.push_back(std::unique_ptr<Container>(new Container{d.retSize, d.params, d.vtblOffs, d.vtblIdx, {}}));
    return containers_.back().get();
}

VfnPtrRec *TestCore::FindVfnPtr(ManagerInfo *info, void **slot) const {
    for (VfnPtrRec *vp : info->vfnptrs)
        if (vp->slot == slot) return vp;
    return nullptr;
}

// Queries the manager, finds or makes its container, patches the slot on first use, then appends
// the handler to the instance's pre or post list. The object must be alive, since its table
// pointer is read.
bool TestCore::AddHook(int plug, void *iface, int thisOffs, ManagerFunction fn, void *handler, bool post) {
    void *adjusted = static_cast<char *>(iface) + thisOffs;
    ManagerInfo described;
    if (!Describe(fn, &described)) return false;
    // The table pointer sits vtblOffs bytes into the adjusted object. With vtblOffs 0 and vtblIdx
    // 3, slot is the address of the fourth entry in the object's first table.
    void **table = *reinterpret_cast<void ***>(static_cast<char *>(adjusted) + described.vtblOffs);
    void **slot = &table[described.vtblIdx];

    Container *c = FindContainer(described, true);
    auto same = std::find_if(c->managers.begin(), c->managers.end(),
                             [&](const Manager &m) { return m.plug == plug && m.fn == fn; });
    // A plug-in's manager function joins a container once, however many hooks it adds.
    if (same == c->managers.end()) {
        ManagerInfo *info = Keep(new ManagerInfo(described));
        // Managers stay sorted from highest version to lowest, with equal versions in order of
        // arrival. Into versions 2 and 1, a new 2 goes between them and a new 3 goes to the front.
        auto at = std::find_if(c->managers.begin(), c->managers.end(),
                               [&](const Manager &m) { return m.info->version < info->version; });
        // Taken before the insert, which invalidates the iterator.
        std::size_t pos = static_cast<std::size_t>(at - c->managers.begin());
        c->managers.insert(at, Manager{plug, fn, info});
        // A new front manager takes over the slots at once; the former front now sits at index 1.
        if (pos == 0 && c->managers.size() > 1 && !c->managers[1].info->vfnptrs.empty()) HandOver(*c, 1, 0);
    }
    // A slot owned by a manager with another prototype or index cannot be shared.
    for (auto &other : containers_) {
        if (other.get() == c || other->managers.empty()) continue;
        if (FindVfnPtr(other->managers.front().info, slot)) return false;
    }
    Manager &active = c->managers.front();
    // No slots yet means the front manager is idle, so it is registered before its hook function
    // can be reached.
    if (active.info->vfnptrs.empty()) {
        active.fn(kRegister, active.info);
        registrations_.push_back({active.fn, +1});
    }
    VfnPtrRec *vp = FindVfnPtr(active.info, slot);
    if (!vp) {
        vp = Keep(new VfnPtrRec);
        vp->table = kVfnPtrTable;
        vp->slot = slot;
        // Must be read before the next line overwrites the slot, or the original function would be
        // lost.
        vp->origEntry = *slot;
        WriteSlot(slot, *static_cast<void **>(active.info->hookFuncWord));
        active.info->vfnptrs.push_back(vp);
    }
    IfaceRec *rec = reinterpret_cast<IfaceRec *>(VfnFindIface(vp, adjusted));
    // First hook on this instance: it gets both lists, even though one may stay empty.
    if (!rec) {
        rec = Keep(new IfaceRec);
        rec->table = kIfaceTable;
        rec->ptr = adjusted;
        rec->pre = Keep(new HookList);
        rec->pre->table = kListTable;
        rec->pre->core = this;
        rec->post = Keep(new HookList);
        rec->post->table = kListTable;
        rec->post->core = this;
        vp->ifaces.push_back(rec);
    }
    (post ? rec->post : rec->pre)->hooks.push_back(Hook{handler, false, plug, thisOffs});
    return true;
}

// Moves the patched slots from one manager to another. The slot records move as they are, so the
// original entries and the hook lists under them survive the change.
void TestCore::HandOver(Container &c, std::size_t from, std::size_t to) {
    Manager &old = c.managers[from];
    Manager &heir = c.managers[to];
    // The old manager is unregistered first and the heir registered next; the slots are rewritten
    // last, when the heir is ready to take calls.
    old.fn(kUnregister, nullptr);
    registrations_.push_back({old.fn, -1});
    heir.fn(kRegister, heir.info);
    registrations_.push_back({heir.fn, +1});
    heir.info->vfnptrs = old.info->vfnptrs;
    old.info->vfnptrs.clear();
    for (VfnPtrRec *vp : heir.info->vfnptrs) WriteSlot(vp->slot, *static_cast<void **>(heir.info->hookFuncWord));
}

// Removes one hook while passes may be running over the list. With hooks A, B, C and an iterator
// at 1 on B, removing B moves it to 0, so Next reaches C at 1. Removing A instead also gives 0,
// where B now sits.
void TestCore::Unlink(HookList *list, std::size_t index) {
    list->hooks.erase(list->hooks.begin() + static_cast<std::ptrdiff_t>(index));
    // An iterator on or after the removed hook steps back, so its Next() lands on what followed.
    for (Iter *it : list->iters)
        if (it->index >= static_cast<int>(index)) --it->index;
}

void TestCore::RemoveMatching(VfnPtrRec *, IfaceRec *iface, bool post, const std::function<bool(const Hook &)> &match) {
    HookList *list = post ? iface->post : iface->pre;
    // The index advances only past a hook that stays, because erasing moves the next one into the
    // same place.
    for (std::size_t i = 0; i < list->hooks.size();) {
        if (match(list->hooks[i])) {
            // Copied out first, since Unlink destroys the hook entry. The handler is deleted once
            // it is off the list, so code run by its deletion no longer finds it there.
            void *handler = list->hooks[i].handler;
            Unlink(list, i);
            DeleteHandler(handler);
        } else {
            ++i;
        }
    }
}

// Cleans up from the bottom after removals: an instance without hooks, then a slot without
// instances, then the registration of a manager without slots.
void TestCore::DropEmpty(Container &c, Manager &active, VfnPtrRec *vp, IfaceRec *iface) {
    if (iface->pre->hooks.empty() && iface->post->hooks.empty()) {
        // Calls still running on this instance are told to stop, which ShouldContinue reports to
        // them.
        for (Frame &f : frames_)
            if (f.iface == iface) f.shouldContinue = false;
        vp->ifaces.erase(std::remove(vp->ifaces.begin(), vp->ifaces.end(), iface), vp->ifaces.end());
    }
    if (vp->ifaces.empty()) {
        // The last hooked instance is gone, so calls go straight to the original again.
        WriteSlot(vp->slot, vp->origEntry);
        auto &vps = active.info->vfnptrs;
        vps.erase(std::remove(vps.begin(), vps.end(), vp), vps.end());
        if (vps.empty()) {
            active.fn(kUnregister, nullptr);
            registrations_.push_back({active.fn, -1});
        }
    }
    (void)c;
}

// False means the manager could not be described or the slot is not patched. A patched slot
// without this instance counts as success with nothing to do.
bool TestCore::RemoveHook(int plug, void *iface, int thisOffs, ManagerFunction fn, void *handler, bool post) {
    void *adjusted = static_cast<char *>(iface) + thisOffs;
    ManagerInfo described;
    if (!Describe(fn, &described)) return false;
    Container *c = FindContainer(described, false);
    if (!c || c->managers.empty()) return false;
    Manager &active = c->managers.front();
    void **table = *reinterpret_cast<void ***>(static_cast<char *>(adjusted) + described.vtblOffs);
    VfnPtrRec *vp = FindVfnPtr(active.info, &table[described.vtblIdx]);
    if (!vp) return false;
    IfaceRec *rec = reinterpret_cast<IfaceRec *>(VfnFindIface(vp, adjusted));
    if (!rec) return true;
    RemoveMatching(vp, rec, post, [&](const Hook &h) {
        // Plug-in, offset and the handler's own comparison must all agree. Equal handlers all go,
        // so one call removes a hook that was added twice.
        return h.plug == plug && h.thisOffs == thisOffs && HandlerEquals(h.handler, handler);
    });
    DropEmpty(*c, active, vp, rec);
    return true;
}

// Withdraws a plug-in's manager from its containers, together with that plug-in's hooks on their
// slots.
void TestCore::RemoveHookManager(int plug, ManagerFunction fn) {
    for (auto &c : containers_) {
        auto it = std::find_if(c->managers.begin(), c->managers.end(),
                               [&](const Manager &m) { return m.plug == plug && m.fn == fn; });
        if (it == c->managers.end()) continue;
        std::size_t pos = static_cast<std::size_t>(it - c->managers.begin());
        // The plug-in's hooks on this container's slots go with its manager, wherever they sit.
        Manager &active = c->managers.front();
        // A copy, because DropEmpty erases slots from the live list during the loop; the instances
        // below are copied for the same reason.
        std::vector<VfnPtrRec *> vps = active.info->vfnptrs;
        for (VfnPtrRec *vp : vps) {
            std::vector<IfaceRec *> ifaces = vp->ifaces;
            for (IfaceRec *rec : ifaces) {
                for (bool post : {false, true})
                    RemoveMatching(vp, rec, post, [&](const Hook &h) { return h.plug == plug; });
                DropEmpty(*c, active, vp, rec);
            }
        }
        // Other plug-ins' hooks stay, under the next manager.
        if (pos == 0 && !active.info->vfnptrs.empty()) {
            if (c->managers.size() > 1) {
                // The heir is still at index 1 here and moves to the front when the old manager is
                // erased below.
                HandOver(*c, 0, 1);
            } else {
                // No manager is left to run the remaining hooks, so the slots get their originals
                // back.
                for (VfnPtrRec *vp : active.info->vfnptrs) WriteSlot(vp->slot, vp->origEntry);
                active.info->vfnptrs.clear();
                active.fn(kUnregister, nullptr);
                registrations_.push_back({active.fn, -1});
            }
        }
        // Erased last, since active refers to an element of this vector.
        c->managers.erase(c->managers.begin() + static_cast<std::ptrdiff_t>(pos));
    }
}

// Works in two passes: first the plug-in's hooks in all containers, including those where it has
// no manager of its own, then its managers.
void TestCore::UnloadPlugin(int plug) {
    for (auto &c : containers_) {
        if (c->managers.empty()) continue;
        Manager &active = c->managers.front();
        std::vector<VfnPtrRec *> vps = active.info->vfnptrs;
        for (VfnPtrRec *vp : vps) {
            std::vector<IfaceRec *> ifaces = vp->ifaces;
            for (IfaceRec *rec : ifaces) {
                for (bool post : {false, true})
                    RemoveMatching(vp, rec, post, [&](const Hook &h) { return h.plug == plug; });
                DropEmpty(*c, active, vp, rec);
            }
        }
    }
    for (auto &c : containers_) {
        // Collected first, because RemoveHookManager erases from the vector being read.
        std::vector<ManagerFunction> mine;
        for (const Manager &m : c->managers)
            if (m.plug == plug) mine.push_back(m.fn);
        for (ManagerFunction fn : mine) RemoveHookManager(plug, fn);
    }
}

// Sets a flag and nothing more. The slots stay patched and the hooks keep their places, while
// iterators step over them until the flag is cleared.
void TestCore::SetPaused(int plug, bool paused) {
    for (auto &c : containers_)
        for (Manager &m : c->managers)
            for (VfnPtrRec *vp : m.info->vfnptrs)
                for (IfaceRec *rec : vp->ifaces)
                    for (HookList *list : {rec->pre, rec->post})
                        for (Hook &h : list->hooks)
                            if (h.plug == plug) h.paused = paused;
}

// Counts pre and post hooks alike, paused ones included.
int TestCore::HookCount(int plug) const {
    int n = 0;
    for (auto &c : containers_)
        for (const Manager &m : c->managers)
            for (VfnPtrRec *vp : m.info->vfnptrs)
                for (IfaceRec *rec : vp->ifaces)
                    for (HookList *list : {rec->pre, rec->post})
                        for (const Hook &h : list->hooks) n += h.plug == plug ? 1 : 0;
    return n;
}

// Looks at front managers, as they hold the patched slots; null means the slot is not patched.
const ManagerInfo *TestCore::ActiveInfo(void **slot) const {
    for (auto &c : containers_)
        if (!c->managers.empty() && FindVfnPtr(c->managers.front().info, slot)) return c->managers.front().info;
    return nullptr;
}

// The order is that of the container, so the active manager comes first.
std::vector<int> TestCore::ManagerPlugs(void **slot) const {
    std::vector<int> plugs;
    for (auto &c : containers_) {
        if (c->managers.empty() || !FindVfnPtr(c->managers.front().info, slot)) continue;
        for (const Manager &m : c->managers) plugs.push_back(m.plug);
    }
    return plugs;
}

// Sums the recorded +1 and -1 entries: two registrations and one unregistration give 1, and a
// balanced history gives 0.
int TestCore::Registered(ManagerFunction fn) const {
    int n = 0;
    for (auto &r : registrations_) n += r.first == fn ? r.second : 0;
    return n;
}

// Returns handlers in list order. The address must already include the this offset, as that is
// what the instance records hold.
std::vector<void *> TestCore::Handlers(void *adjusted, bool post) const {
    std::vector<void *> found;
    for (auto &c : containers_)
        for (const Manager &m : c->managers)
            for (VfnPtrRec *vp : m.info->vfnptrs)
                for (IfaceRec *rec : vp->ifaces)
                    if (rec->ptr == adjusted)
                        for (const Hook &h : (post ? rec->post : rec->pre)->hooks) found.push_back(h.handler);
    return found;
}

// Requests with the same pointer and size share one record, and each needs its own release.
CallClassRec *TestCore::GetCallClass(void *ptr, std::size_t size) {
    for (CallClassRec *cc : callClasses_) {
        if (cc->ptr == ptr && cc->size == size) {
            ++cc->refs;
            return cc;
        }
    }
    CallClassRec *cc = new CallClassRec;
    cc->table = kCallClassTable;
    cc->core = this;
    cc->ptr = ptr;
    cc->size = size;
    cc->refs = 1;
    callClasses_.push_back(cc);
    return cc;
}

void TestCore::ReleaseCallClass(CallClassRec *cc) {
    // Other holders remain, so the record stays.
    if (--cc->refs > 0) return;
    callClasses_.erase(std::remove(callClasses_.begin(), callClasses_.end(), cc), callClasses_.end());
    delete cc;
}

// Looked up when asked rather than kept current: the slot named by (table offset from the call
// class's pointer, index), if a hooked instance inside [ptr, ptr + size) put a hook function there.
void *TestCore::OrigFunc(CallClassRec *cc, int vtblOffs, int vtblIdx) {
    char *base = static_cast<char *>(cc->ptr);
    void **slot = &(*reinterpret_cast<void ***>(base + vtblOffs))[vtblIdx];
    for (auto &c : containers_) {
        if (c->managers.empty()) continue;
        VfnPtrRec *vp = FindVfnPtr(c->managers.front().info, slot);
        if (!vp) continue;
        for (IfaceRec *rec : vp->ifaces) {
            char *p = static_cast<char *>(rec->ptr);
            // A hooked base inside the object counts too: with size 24, an instance at base + 8
            // matches and one at base + 24 does not.
            if (p >= base && p < base + cc->size) return vp->origEntry;
        }
    }
    // Null says that no hooked instance in this object uses the slot, even if the slot is patched
    // for another object of the class.
    return nullptr;
}

// Opens the frame for one hooked call; SetupHookLoop fills in its pointers afterwards.
void TestCore::HookLoopBegin(IfaceRec *iface) {
    Frame f;
    f.iface = iface;
    frames_.push_back(f);
}

// Can write through the status pointer, so the hooked call's status variable must still exist at
// this point.
void TestCore::HookLoopEnd() {
    // A call a post handler's recall made returns what the recalling call would: its override
    // pointer, which is that call's original value unless an override was set.
    if (frames_.back().resumes == 2) *frames_.back().status = kSupercede;
    // The calling hooked function, if there is one, becomes the innermost frame again.
    frames_.pop_back();
}

// Ties the frame to the hook function's variables and returns the override storage to use: its own
// for an ordinary call, or the one carried over when this call was made by a recall.
void *TestCore::SetupHookLoop(int *status, int *prevRes, int *curRes, void **ifacePtr, const void *origRet,
                              void *overrideRet) {
    // The frame was pushed by HookLoopBegin, which must have run first.
    Frame &f = frames_.back();
    f.status = status;
    f.prevRes = prevRes;
    f.curRes = curRes;
    f.ifacePtr = ifacePtr;
    f.origRet = origRet;
    f.overrideRet = overrideRet;
    if (frames_.size() < 2) return overrideRet;
    Frame &caller = frames_[frames_.size() - 2];
    // A recall applies to the first hooked call made after it. Once taken, further calls from the
    // same handler are ordinary.
    if (!caller.recalled || caller.taken) return overrideRet;
    // This is the recall's call.
    caller.taken = true;
    f.resumes = caller.recalled;
    *status = *caller.status;
    *prevRes = *caller.prevRes;
    // After a post-phase recall the original has already run, so its value is carried along, and
    // it also serves as the override value when none was set.
    if (f.resumes == 2) {
        f.origRet = caller.origRet;
        f.overrideRet = *caller.status >= kOverride ? caller.overrideRet : const_cast<void *>(caller.origRet);
    } else {
        f.overrideRet = caller.overrideRet;
    }
    // The pass continues behind the handler that recalled: from index 0 it resumes at 1. A call on
    // another instance has its own lists and starts at the beginning.
    if (caller.iface == f.iface && caller.iter) caller.list->resumeAt = caller.iter->index + 1;
    return f.overrideRet;
}

// Marks the running call as recalled. The handler's next hooked call then picks up its state in
// SetupHookLoop.
void TestCore::DoRecall() {
    Frame *f = Top();
    // A recall makes sense only inside a handler, which means a frame whose list is being
    // iterated.
    if (!f || !f->list) {
        Misuse();
        return;
    }
    ++recalls_;
    // 1 stands for a recall from the pre list and 2 for one from the post list.
    f->recalled = f->list == f->iface->post ? 2 : 1;
    f->taken = false;
    // The handler is still running, so its result is merged here for the new call to inherit. The
    // higher value wins: status 1 and result 3 give 3.
    if (*f->curRes > *f->status) *f->status = *f->curRes;
}

// Tells the hook function whether to run a phase or go on with it. A call resuming a post phase
// gets special answers to its first two questions.
bool TestCore::ShouldContinue() {
    Frame *f = Top();
    if (!f) return false;
    if (f->resumes == 2 && f->step < 2) {
        // Before the pre phase: skip it and (with the status held at supercede) the original.
        // Before the post phase: the carried status is back and the post list resumes.
        if (f->step++ == 0) {
            f->held = *f->status;
            *f->status = kSupercede;
            // The first answer skips the pre handlers, which already ran in the recalling call.
            // The second question restores the held status and falls through to the usual test.
            return false;
        }
        *f->status = f->held;
    }
    // A recalled call stops here because the call it made runs the remaining hooks; a call whose
    // instance lost its last hook stops as well.
    return f->shouldContinue && !f->recalled;
}

}  // namespace contract

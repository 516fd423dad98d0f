/*
 * Installs hooks by patching table entries and hands each hooked call the handlers to run. AddHook
 * has a manager describe itself, finds or makes the slot for the entry, and points the entry at
 * the hook function of the slot's first manager. That function gets a context from SetupHookLoop
 * and returns it through EndContext. contexts_ is the stack of these calls and of pending ignore
 * requests; removed records stay allocated until it is empty, when SweepIfIdle frees them. What
 * handlers read or set goes through the context that Current picks.
 */
#include "sh5_core.h"

#include <algorithm>
#include <cstdint>

#include "../../sourcehook/table_write.h"
#include "jump_stub.h"

namespace simhost::ob {

using SourceHook::META_RES;

SourceHookV5::~SourceHookV5() {
    // Plug-ins are gone by now: give the tables back where their images are still mapped, but
    // call nothing of theirs.
    for (auto &entry : slots_) {
        SlotRecord *slot = entry.second;
        if (ModuleInMemory(slot->vfnptr)) WriteTableEntry(slot->vfnptr, slot->origEntry);
        // Joining the live slots to the dead ones lets the loop below free both. hooks_ points at
        // the same hook records, so it must not be freed as well.
        deadSlots_.push_back(slot);
    }
    for (SlotRecord *slot : deadSlots_) {
        for (InstanceRecord *inst : slot->instances) {
            for (HookRecord *h : inst->pre) delete h;
            for (HookRecord *h : inst->post) delete h;
            delete inst;
        }
        FreeJumpStub(slot->stub);
        delete slot;
    }
    for (ManagerRecord *m : managers_) delete m;
    for (ManagerRecord *m : deadManagers_) delete m;
    for (HookContext *c : contexts_) delete c;
}

// ---- lookups ----------------------------------------------------------------------------

HookRecord *SourceHookV5::FindHook(int id) const {
    auto it = hooks_.find(id);
    return it == hooks_.end() ? nullptr : it->second;
}

// A manager is known by plug-in and function together, so two plug-ins passing the same function
// get separate records.
ManagerRecord *SourceHookV5::FindManager(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) const {
    for (ManagerRecord *m : managers_)
        if (m->plug == plug && m->pubFunc == pubFunc) return m;
    return nullptr;
}

// The key is the address of the table entry, so all objects that share a table share the slot.
SlotRecord *SourceHookV5::FindSlot(void *vfnptr) const {
    auto it = slots_.find(vfnptr);
    return it == slots_.end() ? nullptr : it->second;
}

// Finds the newest context that belongs to a running call. An ignore request no hook function has
// taken yet is passed over.
HookContext *SourceHookV5::Current() const {
    for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it)
        if ((*it)->kind == HookContext::Kind::Normal || (*it)->consumed) return *it;
    return nullptr;
}

// Paused hooks count; killed ones do not, as KillHook takes them out of hooks_ at once.
int SourceHookV5::LiveHookCount() const { return static_cast<int>(hooks_.size()); }

// ---- managers and patching --------------------------------------------------------------

void SourceHookV5::Activate(ManagerRecord *m) {
    // active belongs to the manager, not to a slot: one that comes first in several slots is told
    // only once.
    if (m->active) return;
    m->active = true;
    m->pubFunc(true, m);
}

// A manager that is first in slots A and B and loses A stays active because of B. The slot it is
// leaving must already be changed or out of slots_, or this loop would still find it there.
void SourceHookV5::DeactivateUnlessFirstElsewhere(ManagerRecord *m) {
    if (!m->active) return;
    for (auto &entry : slots_)
        if (!entry.second->managers.empty() && entry.second->managers.front() == m) return;
    m->active = false;
    m->pubFunc(true, nullptr);
}

// The slot must have at least one manager. hookfuncVfnptr points at a place that holds the hook
// function's address, hence the extra dereference.
void SourceHookV5::Patch(SlotRecord *slot) {
    ManagerRecord *first = slot->managers.front();
    WriteTableEntry(slot->vfnptr, *static_cast<void **>(first->hookfuncVfnptr));
}

void SourceHookV5::DetachManager(SlotRecord *slot, ManagerRecord *m) {
    auto it = std::find(slot->managers.begin(), slot->managers.end(), m);
    if (it == slot->managers.end()) return;
    const bool wasFirst = it == slot->managers.begin();
    slot->managers.erase(it);
    if (wasFirst && !slot->managers.empty()) {
        // The successor gets its record before the entry leads to its hook function, so no call
        // arrives there unprepared.
        Activate(slot->managers.front());
        Patch(slot);
    }
    // Comes after the erase, because the test looks at who is first in each slot. If the list is
    // now empty, the table entry still holds the old hook function; the caller has to deal with
    // that.
    DeactivateUnlessFirstElsewhere(m);
}

void SourceHookV5::DropManager(ManagerRecord *m) {
    if (m->active) {
        m->active = false;
        m->pubFunc(true, nullptr);
    }
    managers_.erase(std::remove(managers_.begin(), managers_.end(), m), managers_.end());
    // Only set aside: a hook function still on the stack may hold this pointer. SweepIfIdle
    // deletes it.
    deadManagers_.push_back(m);
}

// ---- adding -----------------------------------------------------------------------------

int SourceHookV5::AddHook(SourceHook::Plugin plug, SourceHook::AddHookMode mode, void *iface, int thisptr_offs,
                          SourceHook::HookManagerPubFunc myHookMan, SourceHook::ISHDelegate *handler, bool post) {
    if (mode != SourceHook::Hook_Normal && mode != SourceHook::Hook_VP && mode != SourceHook::Hook_DVP) return 0;
    if (!myHookMan || !handler || !iface) return 0;
    // A scratch record for the manager to fill in, so a manager that refuses or does not describe
    // itself leaves no trace in the core.
    ManagerRecord query(plug, myHookMan);
    if (myHookMan(false, &query) != 0 || !query.described || !query.hookfuncVfnptr) return 0;

    void **vfnptr;
    void *adjusted = nullptr;
    // In this mode iface is the table itself, so index 5 means the fifth pointer after its start.
    // In the others iface is an object, and the table's address is read from it at thisptr_offs +
    // vtbloffs.
    if (mode == SourceHook::Hook_DVP) {
        vfnptr = static_cast<void **>(iface) + query.vtblidx;
    } else {
        char *adj = static_cast<char *>(iface) + thisptr_offs;
        vfnptr = *reinterpret_cast<void ***>(adj + query.vtbloffs) + query.vtblidx;
        // Only a normal hook is tied to one object. For the other modes adjusted stays null, which
        // files the hook under the record for the whole table.
        if (mode == SourceHook::Hook_Normal) adjusted = adj;
    }

    SlotRecord *slot = FindSlot(vfnptr);
    const bool newSlot = !slot;
    if (newSlot) {
        slot = new SlotRecord;
        slot->vfnptr = vfnptr;
        // Must be read before Patch runs. Reusing a known slot matters for the same reason: a
        // second one would take our own hook function for the original.
        slot->origEntry = *vfnptr;
        slot->callAddr = slot->origEntry;
        if (reinterpret_cast<std::uintptr_t>(slot->origEntry) & 1u) {
            slot->stub = MakeJumpStub(slot->origEntry);
            slot->callAddr = slot->stub;
        }
        // Reached when no stub could be made or the entry itself was null. Nothing is patched or
        // registered yet, so deleting the slot undoes everything.
        if (!slot->callAddr) {
            delete slot;
            return 0;
        }
        slots_[vfnptr] = slot;
    }

    ManagerRecord *m = FindManager(plug, myHookMan);
    if (!m) {
        m = new ManagerRecord(plug, myHookMan);
        managers_.push_back(m);
    }
    // Refreshed on each AddHook, so the record holds the manager's latest description. The hooks
    // keep their own copies of what they were added with.
    m->described = true;
    m->version = query.version;
    m->vtbloffs = query.vtbloffs;
    m->vtblidx = query.vtblidx;
    m->proto = query.proto;
    m->hookfuncVfnptr = query.hookfuncVfnptr;

    if (std::find(slot->managers.begin(), slot->managers.end(), m) == slot->managers.end()) {
        // Highest version first; a newcomer goes after the others of its version.
        auto pos = std::find_if(slot->managers.begin(), slot->managers.end(),
                                [m](const ManagerRecord *o) { return o->version < m->version; });
        // Worked out before the insert, which may invalidate pos. With versions 5, 5, 4 in the
        // list, a new 5 lands third and changes nothing, while a new 6 lands first and takes the
        // slot over.
        const bool first = pos == slot->managers.begin();
        slot->managers.insert(pos, m);
        if (first) {
            Activate(m);
            // The former first manager now stands at index 1. It is told to stop only if it leads
            // no other slot.
            if (slot->managers.size() > 1) DeactivateUnlessFirstElsewhere(slot->managers[1]);
            Patch(slot);
        }
    }

    // Find skips dead instances, so an object hooked again before the sweep gets a fresh record.
    InstanceRecord *inst = slot->Find(adjusted);
    if (!inst) {
        inst = new InstanceRecord;
        inst->adjusted = adjusted;
        slot->instances.push_back(inst);
    }
    // The record goes to the end of its list, so hooks run in the order they were added. A call
    // already walking that list reaches it too, because GetNext goes by index.
    auto *h = new HookRecord;
    h->id = nextId_++;
    h->plug = plug;
    h->manager = m;
    h->thisptrOffs = thisptr_offs;
    h->handler = handler;
    h->post = post;
    h->proto = query.proto;
    h->vtbloffs = query.vtbloffs;
    h->vtblidx = query.vtblidx;
    h->slot = slot;
    h->instance = inst;
    (post ? inst->post : inst->pre).push_back(h);
    hooks_[h->id] = h;
    return h->id;
}

// ---- removing ---------------------------------------------------------------------------

void SourceHookV5::KillSlot(SlotRecord *slot) {
    slot->dead = true;
    // Comes first so that the checks on managers below no longer see this slot, and a later
    // AddHook for the same entry starts a new one.
    slots_.erase(slot->vfnptr);
    // The table may belong to a module that has been unloaded; writing there would touch unmapped
    // memory.
    if (ModuleInMemory(slot->vfnptr)) WriteTableEntry(slot->vfnptr, slot->origEntry);
    std::vector<ManagerRecord *> former;
    // Empties the slot's list while former keeps the managers for the two passes below.
    former.swap(slot->managers);
    for (ManagerRecord *m : former) DeactivateUnlessFirstElsewhere(m);
    // A manager left in no slot is forgotten.
    for (ManagerRecord *m : former) {
        bool used = false;
        for (auto &entry : slots_) {
            const auto &list = entry.second->managers;
            used = used || std::find(list.begin(), list.end(), m) != list.end();
        }
        if (!used) DropManager(m);
    }
    // Contexts of running calls may still point at this slot and its records, so freeing waits for
    // the sweep.
    deadSlots_.push_back(slot);
}

void SourceHookV5::KillHook(HookRecord *h) {
    h->dead = true;
    // From here on the id is unknown, so a second removal of the same hook returns false.
    hooks_.erase(h->id);
    SourceHook::ISHDelegate *handler = h->handler;
    // Cleared before the handler is told to delete itself, so the record keeps no pointer to it.
    // GetNext tests dead before it reads handler.
    h->handler = nullptr;
    handler->DeleteThis();
    if (h->instance->HasLiveHooks()) return;
    h->instance->dead = true;
    // The slot goes only with its last live instance; until then the table stays patched.
    for (InstanceRecord *i : h->slot->instances)
        if (!i->dead) return;
    KillSlot(h->slot);
}

bool SourceHookV5::RemoveHook(SourceHook::Plugin plug, void *iface, int thisptr_offs,
                              SourceHook::HookManagerPubFunc myHookMan, SourceHook::ISHDelegate *handler, bool post) {
    if (!myHookMan || !handler || !iface) return false;
    ManagerRecord query(plug, myHookMan);
    if (myHookMan(false, &query) != 0 || !query.described) return false;
    char *adj = static_cast<char *>(iface) + thisptr_offs;
    // Same sum as AddHook makes for a hook on an object, so both arrive at the same slot key.
    void *vfnptr = *reinterpret_cast<void ***>(adj + query.vtbloffs) + query.vtblidx;
    SlotRecord *slot = FindSlot(vfnptr);
    if (!slot) return false;
    // Searches by object address, so hooks filed for the whole table are not found here; they are
    // removed by id.
    InstanceRecord *inst = slot->Find(adj);
    if (!inst) return false;
    // Ids are gathered first, because a removal can free hook records and even the list being
    // walked.
    std::vector<int> ids;
    for (HookRecord *h : post ? inst->post : inst->pre) {
        if (h->dead || h->plug != plug || h->thisptrOffs != thisptr_offs) continue;
        // Compares with the values the hook was added with, not with the manager's present ones.
        if (h->vtbloffs != query.vtbloffs || h->vtblidx != query.vtblidx || !h->proto.SameAs(query.proto)) continue;
        // All hooks with an equal handler go, not just the first.
        if (h->handler->IsEqual(handler)) ids.push_back(h->id);
    }
    for (int id : ids) RemoveHookByID(id);
    SweepIfIdle();
    return !ids.empty();
}

bool SourceHookV5::RemoveHookByID(int hookid) {
    HookRecord *h = FindHook(hookid);
    if (!h) return false;
    KillHook(h);
    SweepIfIdle();
    return true;
}

bool SourceHookV5::PauseHookByID(int hookid) {
    HookRecord *h = FindHook(hookid);
    if (!h) return false;
    // GetNext checks this at each step, so a pause also affects the rest of a call in progress.
    // The table entry stays patched.
    h->paused = true;
    return true;
}

bool SourceHookV5::UnpauseHookByID(int hookid) {
    HookRecord *h = FindHook(hookid);
    if (!h) return false;
    h->paused = false;
    return true;
}

void SourceHookV5::SetPluginPaused(SourceHook::Plugin plug, bool paused) {
    // Sets the same flag as PauseHookByID, so resuming a plug-in also resumes hooks that were
    // paused one by one.
    for (auto &entry : hooks_)
        if (entry.second->plug == plug) entry.second->paused = paused;
}

void SourceHookV5::RemoveHookManager(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) {
    ManagerRecord *m = FindManager(plug, pubFunc);
    if (!m) return;
    // Collected first, since RemoveHookByID erases from hooks_ and would upset the loop.
    std::vector<int> ids;
    for (auto &entry : hooks_)
        if (entry.second->manager == m) ids.push_back(entry.first);
    for (int id : ids) RemoveHookByID(id);
    // The sweep may have freed m by now, so it is only compared as a pointer and not read.
    if (std::find(managers_.begin(), managers_.end(), m) == managers_.end()) return;  // went with its last slot
    std::vector<void *> slots;  // by address: a slot may go while others are handled
    for (auto &entry : slots_) slots.push_back(entry.first);
    for (void *vfnptr : slots) {
        SlotRecord *slot = FindSlot(vfnptr);
        if (!slot) continue;
        // If m was first, the next manager takes over the slot's table entry.
        DetachManager(slot, m);
        if (slot->managers.empty()) {
            // No manager left to run the slot's remaining hooks.
            std::vector<int> orphans;
            for (InstanceRecord *i : slot->instances)
                for (auto *list : {&i->pre, &i->post})
                    for (HookRecord *h : *list)
                        if (!h->dead) orphans.push_back(h->id);
            for (int id : orphans) RemoveHookByID(id);
        }
    }
    if (std::find(managers_.begin(), managers_.end(), m) != managers_.end()) DropManager(m);
    SweepIfIdle();
}

// Hooks go first, whichever manager they came through, then the plug-in's managers.
void SourceHookV5::UnloadPlugin(SourceHook::Plugin plug) {
    std::vector<int> ids;
    for (auto &entry : hooks_)
        if (entry.second->plug == plug) ids.push_back(entry.first);
    for (int id : ids) RemoveHookByID(id);
    // Holds functions, not records: RemoveHookManager changes managers_ and may free records. It
    // does nothing for a manager that already went with its last hook.
    std::vector<SourceHook::HookManagerPubFunc> own;
    for (ManagerRecord *m : managers_)
        if (m->plug == plug) own.push_back(m->pubFunc);
    for (SourceHook::HookManagerPubFunc f : own) RemoveHookManager(plug, f);
    SweepIfIdle();
}

void SourceHookV5::SweepIfIdle() {
    // A pending ignore request counts as well, so nothing is freed until it is taken and ended, or
    // reset.
    if (!contexts_.empty()) return;
    for (auto &entry : slots_) {
        SlotRecord *slot = entry.second;
        for (InstanceRecord *inst : slot->instances) {
            for (auto *list : {&inst->pre, &inst->post}) {
                // The live hooks keep their running order, and the dead pointers stay intact at
                // the end of the list, where they can be deleted. std::remove_if would not promise
                // the second.
                auto keep = std::stable_partition(list->begin(), list->end(), [](HookRecord *h) { return !h->dead; });
                for (auto it = keep; it != list->end(); ++it) delete *it;
                list->erase(keep, list->end());
            }
        }
        auto keep = std::stable_partition(slot->instances.begin(), slot->instances.end(),
                                          [](InstanceRecord *i) { return !i->dead; });
        for (auto it = keep; it != slot->instances.end(); ++it) {
            for (HookRecord *h : (*it)->pre) delete h;
            for (HookRecord *h : (*it)->post) delete h;
            delete *it;
        }
        slot->instances.erase(keep, slot->instances.end());
    }
    // These slots have left slots_, so the loop above did not see them. Their stubs can go now
    // that no hooked call is left to jump through them.
    for (SlotRecord *slot : deadSlots_) {
        for (InstanceRecord *inst : slot->instances) {
            for (HookRecord *h : inst->pre) delete h;
            for (HookRecord *h : inst->post) delete h;
            delete inst;
        }
        FreeJumpStub(slot->stub);
        delete slot;
    }
    deadSlots_.clear();
    for (ManagerRecord *m : deadManagers_) delete m;
    deadManagers_.clear();
}

// ---- hooked calls -----------------------------------------------------------------------

SourceHook::IHookContext *SourceHookV5::SetupHookLoop(SourceHook::IHookManagerInfo *, void *vfnptr, void *thisptr,
                                                      void **origCallAddr, META_RES *statusPtr, META_RES *prevResPtr,
                                                      META_RES *curResPtr, const void *origRetPtr,
                                                      void *overrideRetPtr) {
    // Without a slot there is no address to call, so callOrig below becomes false and Begin leaves
    // the walk off.
    SlotRecord *slot = FindSlot(vfnptr);
    *origCallAddr = slot ? slot->callAddr : nullptr;
    HookContext *top = contexts_.empty() ? nullptr : contexts_.back();
    HookContext *ctx;
    if (top && top->kind == HookContext::Kind::Ignore && !top->consumed) {
        ctx = top;  // SH_CALL: this call runs the original only
        // Marks the request as taken. A hooked call made from inside the original then finds it
        // used up and gets a context of its own, so its hooks run.
        ctx->consumed = true;
    } else {
        ctx = new HookContext;
        contexts_.push_back(ctx);
    }
    ctx->vfnptr = vfnptr;
    ctx->status = statusPtr;
    ctx->prevRes = prevResPtr;
    ctx->curRes = curResPtr;
    ctx->origRet = origRetPtr;
    ctx->overrideRet = overrideRetPtr;
    ctx->callOrig = slot != nullptr;
    ctx->Begin(slot, thisptr);
    // Must follow Begin, whose fresh walk it replaces with the outer one's position, and the
    // pointer assignments above, because it copies the outer status through ctx->status. top can
    // be ctx itself when an ignore request was taken; that is no recall.
    if (top && top != ctx && top->recallPending) ctx->ContinueFrom(*top);
    return ctx;
}

void SourceHookV5::EndContext(SourceHook::IHookContext *pCtx) {
    auto it = std::find(contexts_.begin(), contexts_.end(), static_cast<HookContext *>(pCtx));
    // A context that is not on the stack is left alone.
    if (it == contexts_.end()) return;
    delete *it;
    contexts_.erase(it);
    // When this was the last context, records that were removed during the calls are freed here.
    SweepIfIdle();
}

// Leaves a request on top of the stack for the next SetupHookLoop. Pair it with ResetIgnoreHooks
// after the call, or an untaken request stays and holds up the sweep.
void SourceHookV5::SetIgnoreHooks(void *vfnptr) {
    auto *ctx = new HookContext;
    ctx->kind = HookContext::Kind::Ignore;
    ctx->vfnptr = vfnptr;
    contexts_.push_back(ctx);
}

void SourceHookV5::ResetIgnoreHooks(void *) {
    // Still there when no hook function took it (the slot was not hooked).
    if (contexts_.empty()) return;
    HookContext *top = contexts_.back();
    // A request that was taken is normally gone by now, deleted in EndContext; whatever else is on
    // top belongs to a running call and must stay.
    if (top->kind != HookContext::Kind::Ignore || top->consumed) return;
    delete top;
    contexts_.pop_back();
    SweepIfIdle();
}

// Gives the entry as the table held it, even an odd one, and not the stub's address. Null means
// the entry is not hooked.
void *SourceHookV5::GetOrigVfnPtrEntry(void *vfnptr) {
    SlotRecord *slot = FindSlot(vfnptr);
    return slot ? slot->origEntry : nullptr;
}

void SourceHookV5::DoRecall() {
    HookContext *c = Current();
    if (!c || !c->status || !c->curRes) return;
    // The recalling handler has not returned yet: its result counts for the calls after it.
    if (*c->curRes > *c->status) *c->status = *c->curRes;
    // The next SetupHookLoop with this context on top continues its walk, and ContinueFrom clears
    // the flag. The status is only ever raised: a supercede stays when the recalling handler has
    // set ignored.
    c->recallPending = true;
}

// ---- what handlers read -----------------------------------------------------------------

void SourceHookV5::SetRes(META_RES res) {
    HookContext *c = Current();
    if (c && c->curRes) *c->curRes = res;
}

// Outside a hooked call the answer is MRES_IGNORED, the same as when no handler has done anything.
META_RES SourceHookV5::GetPrevRes() {
    HookContext *c = Current();
    return c && c->prevRes ? *c->prevRes : SourceHook::MRES_IGNORED;
}

META_RES SourceHookV5::GetStatus() {
    HookContext *c = Current();
    return c && c->status ? *c->status : SourceHook::MRES_IGNORED;
}

const void *SourceHookV5::GetOrigRet() {
    HookContext *c = Current();
    return c ? c->origRet : nullptr;
}

const void *SourceHookV5::GetOverrideRet() {
    HookContext *c = Current();
    // Below MRES_OVERRIDE no handler has supplied a value, so the storage must not be read as a
    // result.
    if (!c || !c->status || *c->status < SourceHook::MRES_OVERRIDE) return nullptr;
    return c->overrideRet;
}

void *SourceHookV5::GetIfacePtr() {
    HookContext *c = Current();
    return c ? c->ifacePtr : nullptr;
}

// Unlike GetOverrideRet this does not look at the status, because a handler needs the storage
// before its override counts.
void *SourceHookV5::GetOverrideRetPtr() {
    HookContext *c = Current();
    return c ? c->overrideRet : nullptr;
}

// Messages are accepted and dropped.
void SourceHookV5::LogDebug(const char *, ...) {}

}  // namespace simhost::ob

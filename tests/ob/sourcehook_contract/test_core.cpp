/*
 * A small hook core that patches vtable entries and writes what it is asked to a log that tests
 * can read. Callers enter through a hand-built table of 21 functions, each of which finds the
 * TestCore from the second word of self. AddHook saves the original entry and writes the manager's
 * hook function over it. A hooked call then opens a context with SetupHookLoop, draws handlers
 * from it with GetNext, asks ShouldCallOrig and closes with EndContext. Contexts sit on a stack,
 * so nested calls, ignore requests and recalls depend on their order there.
 */
#include "test_core.h"

#include <algorithm>

#include "../../../host/sourcehook/table_write.h"

#if defined(_WIN32)
// A 32-bit Windows member call passes this in a register, so the free functions below need
// thiscall to stand in for members.
#define TC_MEMBER __attribute__((thiscall))
#else
#define TC_MEMBER
#endif

namespace tc {

// ---- what the core hands out ------------------------------------------------------------

class TestCore::Info final : public ManagerInfo {
public:
    // Reached from inside a pub call; the core reads the copy in d afterwards, and called tells
    // whether pub reported anything.
    void SetInfo(int version, int vtbloffs, int vtblidx, ProtoInfo *proto, void *hookfuncVfnptr) override {
        d.version = version;
        d.vtbloffs = vtbloffs;
        d.vtblidx = vtblidx;
        d.proto = proto;
        d.hookfuncVfnptr = hookfuncVfnptr;
        d.called = true;
    }
    Described d;
};

// One running hooked call, or an ignore request still waiting for its call. status, prev and cur
// point at the caller's variables, so a write through them is seen by the hook function at once.
// They stay null until SetupHookLoop fills them in.
struct TestCore::Ctx final : Context {
    TestCore *core = nullptr;
    bool ignore = false;    // an SH_CALL request
    bool consumed = false;  // taken by a hook function
    void *ignoreVfnptr = nullptr;
    Slot *slot = nullptr;
    void *thisptr = nullptr;
    int *status = nullptr, *prev = nullptr, *cur = nullptr;
    const void *origRet = nullptr;
    void *overrideRet = nullptr;
    void *ifacePtr = nullptr;
    int phase = 0;
    std::size_t next = 0;
    bool stopped = false;  // a recall took over the rest of the call

    Delegate *GetNext() override {
        // Phase 0 walks the pre hooks and phase 1 the post hooks, each ended by one null. With pre
        // hook h1 and post hook h2 the answers are h1, null, h2, null. An ignored or stopped call
        // gets null straight away.
        if (!ignore && !stopped && slot && phase < 2) {
            while (next < slot->hooks.size()) {
                const Hook &h = slot->hooks[next++];
                if (h.post != (phase == 1)) continue;
                // A null adjusted means the hook is not tied to one object and runs for every
                // instance.
                if (h.adjusted && h.adjusted != thisptr) continue;
                // Takes the hook's offset off again: with offs 8 the handler sees thisptr minus 8.
                ifacePtr = static_cast<char *>(thisptr) - h.offs;
                core->log.push_back("GetNext -> h" + std::to_string(h.id));
                return h.handler;
            }
        }
        // next must restart at 0, because both phases scan the same list.
        ++phase;
        next = 0;
        core->log.push_back("GetNext -> null");
        return nullptr;
    }
    void *GetOverrideRetPtr() override {
        core->log.push_back("GetOverrideRetPtr");
        return overrideRet;
    }
    const void *GetOrigRetPtr() override {
        core->log.push_back("GetOrigRetPtr");
        return origRet;
    }
    bool ShouldCallOrig() override {
        // An ignore request gets the original even when refuseOriginal is set, but a stopped call
        // never does.
        const bool yes = !stopped && (ignore || !core->refuseOriginal);
        core->log.push_back(yes ? "ShouldCallOrig -> true" : "ShouldCallOrig -> false");
        return yes;
    }
};

// ---- ISourceHook, slot by slot ----------------------------------------------------------
namespace {

// Layout of the object callers hold: the first word points to the table, as a vtable pointer
// would, and the second leads back to the core.
struct Words {
    void *const *table;
    TestCore *core;
};
TestCore *Me(void *self) { return static_cast<Words *>(self)->core; }

int TC_MEMBER GetIfaceVersion(void *self) { return Me(self)->ifaceVersion; }
int TC_MEMBER GetImplVersion(void *self) { return Me(self)->implVersion; }
int TC_MEMBER AddHook(void *self, int plug, int mode, void *iface, int offs, PubFunc pub, Delegate *h, bool post) {
    return Me(self)->AddHook(plug, mode, iface, offs, pub, h, post);
}
bool TC_MEMBER RemoveHook(void *self, int plug, void *iface, int offs, PubFunc pub, Delegate *h, bool post) {
    return Me(self)->RemoveHook(plug, iface, offs, pub, h, post);
}
// Shared by slots 4 to 6, which only log the request and report failure.
bool TC_MEMBER ById(void *self, int) {
    Me(self)->log.push_back("by id");
    return false;
}
void TC_MEMBER SetRes(void *self, int res) {
    Me(self)->log.push_back("SetRes(" + std::to_string(res) + ")");
    // Lands in the hook function's own variable; with no call running, the request is only logged.
    if (TestCore::Ctx *c = Me(self)->Top()) *c->cur = res;
}
int TC_MEMBER GetPrevRes(void *self) {
    TestCore::Ctx *c = Me(self)->Top();
    // -1 stands for no running call.
    return c ? *c->prev : -1;
}
int TC_MEMBER GetStatus(void *self) {
    TestCore::Ctx *c = Me(self)->Top();
    return c ? *c->status : -1;
}
const void *TC_MEMBER GetOrigRet(void *self) {
    Me(self)->log.push_back("GetOrigRet");
    TestCore::Ctx *c = Me(self)->Top();
    return c ? c->origRet : nullptr;
}
const void *TC_MEMBER GetOverrideRet(void *self) {
    TestCore::Ctx *c = Me(self)->Top();
    // The override shows only from status 2 up; at status 1 the answer is null even though the
    // pointer is set.
    return c && *c->status >= 2 ? c->overrideRet : nullptr;
}
void *TC_MEMBER GetIfacePtr(void *self) {
    TestCore::Ctx *c = Me(self)->Top();
    return c ? c->ifacePtr : nullptr;
}
// Unlike GetOverrideRet, this gives the pointer whatever the status, so a handler can write the
// value first.
void *TC_MEMBER GetOverrideRetPtrOfCore(void *self) {
    Me(self)->log.push_back("SH GetOverrideRetPtr");
    TestCore::Ctx *c = Me(self)->Top();
    return c ? c->overrideRet : nullptr;
}
void TC_MEMBER RemoveHookManager(void *self, int plug, PubFunc pub) { Me(self)->RemoveHookManager(plug, pub); }
void TC_MEMBER SetIgnoreHooks(void *self, void *vfnptr) { Me(self)->SetIgnoreHooks(vfnptr); }
void TC_MEMBER ResetIgnoreHooks(void *self, void *vfnptr) { Me(self)->ResetIgnoreHooks(vfnptr); }
void *TC_MEMBER GetOrigVfnPtrEntry(void *self, void *) {
    Me(self)->log.push_back("GetOrigVfnPtrEntry");
    return nullptr;
}
void TC_MEMBER DoRecall(void *self) { Me(self)->DoRecall(); }
Context *TC_MEMBER SetupHookLoop(void *self, void *hi, void *vfnptr, void *thisptr, void **origCallAddr, int *status,
                                 int *prev, int *cur, const void *origRet, void *overrideRet) {
    return Me(self)->SetupHookLoop(hi, vfnptr, thisptr, origCallAddr, status, prev, cur, origRet, overrideRet);
}
void TC_MEMBER EndContext(void *self, Context *c) { Me(self)->EndContext(c); }

template <class F>
void *Code(F f) {
    return reinterpret_cast<void *>(f);
}

// Slots 0 to 20 as the protocol numbers them.
void *const kTable[21] = {
    Code(&GetIfaceVersion), Code(&GetImplVersion),   Code(&AddHook),          Code(&RemoveHook),
    Code(&ById),            Code(&ById),             Code(&ById),             Code(&SetRes),
    Code(&GetPrevRes),      Code(&GetStatus),        Code(&GetOrigRet),       Code(&GetOverrideRet),
    Code(&GetIfacePtr),     Code(&GetOverrideRetPtrOfCore), Code(&RemoveHookManager), Code(&SetIgnoreHooks),
    Code(&ResetIgnoreHooks), Code(&GetOrigVfnPtrEntry), Code(&DoRecall),     Code(&SetupHookLoop),
    Code(&EndContext),
};

}  // namespace

TestCore::TestCore() : words_{kTable, this} {}

// Entries still patched are put back, since the vtables outlive this core and would otherwise keep
// leading to the hook functions.
TestCore::~TestCore() {
    for (auto &entry : slots_) simhost::WriteTableEntry(entry.second.vfnptr, entry.second.orig);
    for (auto &entry : infos_) delete entry.second;
    for (Ctx *c : stack_) delete c;
}

// Creates the record on first use and returns the same one afterwards; SetupHookLoop compares
// addresses against these records.
TestCore::Info *TestCore::InfoOf(PubFunc pub) {
    Info *&info = infos_[pub];
    if (!info) info = new Info;
    return info;
}

ManagerInfo *TestCore::ActiveInfoOf(PubFunc pub) { return InfoOf(pub); }

// Calls pub directly. A given hi is passed on and must be an Info because of the cast below;
// without one, store passes null and a plain query fills a temporary. In the null case out comes
// back blank.
int TestCore::Query(PubFunc pub, bool store, ManagerInfo *hi, Described *out) {
    Info tmp;
    ManagerInfo *target = hi ? hi : (store ? nullptr : &tmp);
    int answer = pub(store, target);
    if (out) *out = target == &tmp ? tmp.d : (hi ? static_cast<Info *>(hi)->d : Described{});
    return answer;
}

TestCore::Slot *TestCore::SlotFor(void *vfnptr) {
    auto it = slots_.find(vfnptr);
    return it == slots_.end() ? nullptr : &it->second;
}

// Returns the new hook's id, or 0 if pub answers the plain query with anything but 0.
int TestCore::AddHook(int plug, int mode, void *iface, int offs, PubFunc pub, Delegate *h, bool post) {
    adds.push_back({plug, mode, iface, offs, pub, h, post});
    Info tmp;
    if (pub(false, &tmp) != 0) return 0;
    void **vfnptr;
    void *adjusted = nullptr;
    // In mode 2 iface is the vtable itself; otherwise it is an object whose table pointer has to
    // be read.
    if (mode == 2) {
        vfnptr = static_cast<void **>(iface) + tmp.d.vtblidx;
    } else {
        char *adj = static_cast<char *>(iface) + offs;
        // With offs 8, vtbloffs 0 and vtblidx 3 this reads the table pointer at iface + 8 and
        // takes the address of entry 3.
        vfnptr = *reinterpret_cast<void ***>(adj + tmp.d.vtbloffs) + tmp.d.vtblidx;
        if (mode == 0) adjusted = adj;
    }
    Slot *slot = SlotFor(vfnptr);
    if (!slot) {
        slot = &slots_[vfnptr];
        slot->vfnptr = vfnptr;
        // Must be read before the write below, as it is the only copy of the original address.
        slot->orig = *vfnptr;
        slot->managers.push_back(pub);
        Info *info = InfoOf(pub);
        // Fills info, so it has to come before hookfuncVfnptr is used. That field points at a
        // vtable entry, hence the extra dereference.
        pub(true, info);
        simhost::WriteTableEntry(vfnptr, *static_cast<void **>(info->d.hookfuncVfnptr));
    } else if (std::find(slot->managers.begin(), slot->managers.end(), pub) == slot->managers.end()) {
        // A further manager on a patched slot is only recorded; the first one's hook function
        // stays in the entry.
        slot->managers.push_back(pub);
    }
    const int id = nextId_++;
    slot->hooks.push_back({id, plug, pub, adjusted, offs, h, post});
    return id;
}

// Finds the slot by the entry's address, not its content, so the patch does not get in the way.
// Only hooks tied to this object match, because adjusted must equal adj.
bool TestCore::RemoveHook(int plug, void *iface, int offs, PubFunc pub, Delegate *h, bool post) {
    Info tmp;
    if (pub(false, &tmp) != 0) return false;
    char *adj = static_cast<char *>(iface) + offs;
    void *vfnptr = *reinterpret_cast<void ***>(adj + tmp.d.vtbloffs) + tmp.d.vtblidx;
    Slot *slot = SlotFor(vfnptr);
    if (!slot) return false;
    bool found = false;
    for (auto it = slot->hooks.begin(); it != slot->hooks.end();) {
        if (it->plug == plug && it->adjusted == adj && it->offs == offs && it->post == post && it->handler->IsEqual(h)) {
            it->handler->DeleteThis();
            ++removed_;
            it = slot->hooks.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    // With the last hook gone the original goes back and the first manager is told with a null
    // info. The erase comes last because slot points into the map.
    if (slot->hooks.empty()) {
        simhost::WriteTableEntry(slot->vfnptr, slot->orig);
        slot->managers.front()(true, nullptr);
        slots_.erase(vfnptr);
    }
    return found;
}

// Drops the hooks of one plugin and manager pair across all slots, without needing the objects
// they were added on.
void TestCore::RemoveHookManager(int plug, PubFunc pub) {
    removeHookManager.push_back(reinterpret_cast<void *>(pub));
    for (auto it = slots_.begin(); it != slots_.end();) {
        Slot &slot = it->second;
        for (auto h = slot.hooks.begin(); h != slot.hooks.end();) {
            if (h->plug == plug && h->pub == pub) {
                h->handler->DeleteThis();
                ++removed_;
                h = slot.hooks.erase(h);
            } else {
                ++h;
            }
        }
        slot.managers.erase(std::remove(slot.managers.begin(), slot.managers.end(), pub), slot.managers.end());
        if (slot.hooks.empty()) {
            simhost::WriteTableEntry(slot.vfnptr, slot.orig);
            pub(true, nullptr);
            // erase returns the next slot, so this branch must not advance the iterator itself.
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds the innermost running call. Ignore requests not yet taken are skipped, as their status
// pointers are still null.
TestCore::Ctx *TestCore::Top() {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (!(*it)->ignore || (*it)->consumed) return *it;
    return nullptr;
}

Context *TestCore::SetupHookLoop(void *hi, void *vfnptr, void *thisptr, void **origCallAddr, int *status, int *prev,
                                 int *cur, const void *origRet, void *overrideRet) {
    Slot *slot = SlotFor(vfnptr);
    std::string who = "other";
    if (!hi) who = "null";
    for (auto &entry : infos_)
        if (entry.second == hi) who = "stored";
    log.push_back("SetupHookLoop(hi=" + who + (origRet ? ", values" : ", void") + ")");
    *origCallAddr = slot ? slot->orig : nullptr;
    // Read before a new context is pushed, so the recall step below can still reach the outer
    // call.
    Ctx *top = stack_.empty() ? nullptr : stack_.back();
    Ctx *c;
    // A waiting ignore request becomes this call's context. Marking it consumed makes a nested
    // call open its own, with its hooks active.
    if (top && top->ignore && !top->consumed) {
        c = top;
        c->consumed = true;
        if (c->ignoreVfnptr != vfnptr) log.push_back("the ignore request named another slot");
    } else {
        c = new Ctx;
        c->core = this;
        stack_.push_back(c);
    }
    c->slot = slot;
    c->thisptr = thisptr;
    c->status = status;
    c->prev = prev;
    c->cur = cur;
    c->origRet = origRet;
    c->overrideRet = overrideRet;
    if (recallPending_ && top && top != c) {
        // The recalled call goes on after the recalling handler, with its status and override.
        recallPending_ = false;
        // If the handler at index 0 recalled, next is already 1, so it does not run a second time.
        c->phase = top->phase;
        c->next = top->next;
        *status = *top->status;
        c->overrideRet = top->overrideRet;
        // Ends the outer loop: its GetNext gives null and ShouldCallOrig says no, so the original
        // is not called twice.
        top->stopped = true;
    }
    return c;
}

void TestCore::EndContext(Context *ctx) {
    log.push_back("EndContext");
    // Searches the whole stack, not just its top; a context that is not found is logged and
    // otherwise ignored.
    auto it = std::find(stack_.begin(), stack_.end(), static_cast<Ctx *>(ctx));
    if (it == stack_.end()) return;
    delete *it;
    stack_.erase(it);
}

// The request applies to the next SetupHookLoop, which must find it on top of the stack.
void TestCore::SetIgnoreHooks(void *vfnptr) {
    log.push_back("SetIgnoreHooks");
    Ctx *c = new Ctx;
    c->core = this;
    c->ignore = true;
    c->ignoreVfnptr = vfnptr;
    stack_.push_back(c);
}

void TestCore::ResetIgnoreHooks(void *) {
    log.push_back("ResetIgnoreHooks");
    // Removes only a request no call has taken. A consumed one belongs to its call and is freed by
    // EndContext.
    if (!stack_.empty() && stack_.back()->ignore && !stack_.back()->consumed) {
        delete stack_.back();
        stack_.pop_back();
    }
}

void TestCore::DoRecall() {
    log.push_back("DoRecall");
    if (Ctx *c = Top()) {
        // Folds the handler's result into the status before SetupHookLoop copies it to the
        // recalled call. Status 1 with cur 3 becomes 3, while cur 0 leaves it at 1.
        if (*c->cur > *c->status) *c->status = *c->cur;
        recallPending_ = true;
    }
}

}  // namespace tc

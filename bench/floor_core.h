// The least a version-4 core can do for a hooked call: one hooked instance, one list of hooks,
// every method a load or a store. It keeps no books, checks nothing and serves one AddHook; it
// is no core to run a server with. hook_bench drives the same hook code through it as through
// the host's core, to show what the protocol's own calls cost when the core costs nothing.
#pragma once
#include <cstddef>

#include "host/sourcehook/table_write.h"
#include "sourcehook/sh_iface.h"

namespace floorcore {

using namespace SourceHook;

// Walks at most one handler by counting. With count 0, End() is true at once; with count 1, the
// handler is offered at pos 0 and Next() moves pos to 1, which ends the walk.
class Iter final : public IHookList::IIter {
public:
    bool End() override { return pos >= count; }
    void Next() override { ++pos; }
    ISHDelegate *Handler() override { return handler; }
    int ThisPtrOffs() override { return thisOffs; }

    ISHDelegate *handler = nullptr;
    int thisOffs = 0;
    int pos = 0;
    int count = 0;
};

class List final : public IHookList {
public:
    // Hands out the list's single iterator, rewound to the start, so two walks of one list must
    // not overlap. Nothing is allocated, which is why ReleaseIter has nothing to free.
    IIter *GetIter() override {
        iter.pos = 0;
        return &iter;
    }
    void ReleaseIter(IIter *) override {}
    Iter iter;
};

class Core final : public ISourceHook, IHookManagerInfo, IVfnPtr, IIface {
public:
    // Puts the original function back if a hook was ever placed. The entry lies in the class's
    // table, not in the object, so this works after the hooked object is gone, but the table's
    // library must still be loaded.
    ~Core() {
        if (entry_) simhost::WriteTableEntry(entry_, orig_);
    }
    ISourceHook *Api() { return this; }

    // ISourceHook
    int GetIfaceVersion() override { return 4; }
    int GetImplVersion() override { return 3; }
    bool AddHook(Plugin, void *iface, int thisptr_offs, HookManagerPubFunc man, ISHDelegate *handler,
                 bool post) override {
        // A set entry_ means the one hook is taken, so a second call is refused before its manager
        // is asked anything. HA_GetInfo has to come first: the lines below use the offset, index
        // and hook function that the manager reports through SetInfo and SetHookfuncVfnptr.
        if (entry_ || man(HA_GetInfo, this) != 0) return false;
        self_ = static_cast<char *>(iface) + thisptr_offs;
        // The object holds its table pointer vtbloffs_ bytes in; vtblidx_ then counts whole
        // entries. With offset 0 and index 2, entry_ is the third pointer of the table.
        entry_ = *reinterpret_cast<void ***>(static_cast<char *>(self_) + vtbloffs_) + vtblidx_;
        orig_ = *entry_;
        // The list not chosen keeps count 0, so a walk over it ends at once.
        List &list = post ? post_ : pre_;
        list.iter.handler = handler;
        list.iter.thisOffs = thisptr_offs;
        list.iter.count = 1;
        // Register before the table is changed, so the manager already holds this core when the
        // first call arrives through the new entry.
        man(HA_Register, this);
        return simhost::WriteTableEntry(entry_, *static_cast<void **>(hookfunc_));
    }
    bool RemoveHook(Plugin, void *, int, HookManagerPubFunc, ISHDelegate *, bool) override { return false; }
    bool IsPluginInUse(Plugin) override { return true; }
    GenericCallClass *GetCallClass(void *, size_t) override { return nullptr; }
    void ReleaseCallClass(GenericCallClass *) override {}
    void SetRes(META_RES res) override { *curRes_ = res; }
    META_RES GetPrevRes() override { return *prevRes_; }
    META_RES GetStatus() override { return *status_; }
    const void *GetOrigRet() override { return origRet_; }
    const void *GetOverrideRet() override { return overrideRet_; }
    void *GetIfacePtr() override { return *ifacePtr_; }
    void HookLoopBegin(IIface *) override {}
    void HookLoopEnd() override {}
    void SetCurResPtr(META_RES *p) override { curRes_ = p; }
    void SetPrevResPtr(META_RES *p) override { prevRes_ = p; }
    void SetStatusPtr(META_RES *p) override { status_ = p; }
    void SetIfacePtrPtr(void **p) override { ifacePtr_ = p; }
    void SetOrigRetPtr(const void *p) override { origRet_ = p; }
    void SetOverrideRetPtr(void *p) override { overrideRet_ = p; }
    bool ShouldContinue() override { return true; }
    void RemoveHookManager(Plugin, HookManagerPubFunc) override {}
    void DoRecall() override {}
    void *GetOverrideRetPtr() override { return overrideRet_; }
    // Keeps the addresses of the caller's variables, not copies: SetRes writes through curRes_,
    // and GetStatus, GetPrevRes and GetIfacePtr read through theirs. These pointers start null, so
    // those calls need this one, or the matching setter, first.
    void *SetupHookLoop(META_RES *status, META_RES *prevRes, META_RES *curRes, void **ifacePtr, const void *origRet,
                        void *overrideRet) override {
        status_ = status;
        prevRes_ = prevRes;
        curRes_ = curRes;
        ifacePtr_ = ifacePtr;
        origRet_ = origRet;
        overrideRet_ = overrideRet;
        return overrideRet;
    }

private:
    // IHookManagerInfo
    IVfnPtr *FindVfnPtr(void *) override { return this; }
    void SetInfo(int vtbloffs, int vtblidx, const char *) override {
        vtbloffs_ = vtbloffs;
        vtblidx_ = vtblidx;
    }
    void SetHookfuncVfnptr(void *hookfunc) override { hookfunc_ = hookfunc; }
    void SetVersion(int) override {}
    // IVfnPtr
    void *GetVfnPtr() override { return entry_; }
    void *GetOrigEntry() override { return orig_; }
    // Matches only the address AddHook worked out, iface plus thisptr_offs; another object sharing
    // the table gets null.
    IIface *FindIface(void *ptr) override { return ptr == self_ ? this : nullptr; }
    // IIface
    void *GetPtr() override { return self_; }
    IHookList *GetPreHooks() override { return &pre_; }
    IHookList *GetPostHooks() override { return &post_; }

    int vtbloffs_ = 0;
    int vtblidx_ = 0;
    void *hookfunc_ = nullptr;
    void **entry_ = nullptr;
    void *orig_ = nullptr;
    void *self_ = nullptr;
    List pre_, post_;
    META_RES *status_ = nullptr, *prevRes_ = nullptr, *curRes_ = nullptr;
    void **ifacePtr_ = nullptr;
    const void *origRet_ = nullptr;
    void *overrideRet_ = nullptr;
};

}  // namespace floorcore

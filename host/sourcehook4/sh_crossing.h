// Provisional: the tables that cross between the hook core and a plug-in's hook code, until the
// platform layer's own declaration is in place.
#pragma once
#include <cstddef>

namespace SourceHook {

typedef int Plugin;

// Ordered from weakest to strongest, so a hook function can keep the strongest result by comparing
// values.
enum META_RES { MRES_IGNORED = 0, MRES_HANDLED, MRES_OVERRIDE, MRES_SUPERCEDE };
enum HookManagerAction { HA_GetInfo = 0, HA_Register, HA_Unregister };

class ISHDelegate {
public:
    // No virtual destructor is declared, so a handler is destroyed through this call, which runs
    // in the code that implements it.
    virtual void DeleteThis() = 0;
    virtual bool IsEqual(ISHDelegate *other) = 0;
};

class IHookList {
public:
    class IIter {
    public:
        // Must be asked before Handler or ThisPtrOffs: the core's iterator reads the current hook
        // in those two without a range check.
        virtual bool End() = 0;
        virtual void Next() = 0;
        virtual ISHDelegate *Handler() = 0;
        virtual int ThisPtrOffs() = 0;
    };
    // An iterator taken here is lent, and goes back through ReleaseIter on the same list.
    virtual IIter *GetIter() = 0;
    virtual void ReleaseIter(IIter *pIter) = 0;
};

class IIface {
public:
    virtual void *GetPtr() = 0;
    virtual IHookList *GetPreHooks() = 0;
    virtual IHookList *GetPostHooks() = 0;
};

class IVfnPtr {
public:
    virtual void *GetVfnPtr() = 0;
    virtual void *GetOrigEntry() = 0;
    virtual IIface *FindIface(void *ptr) = 0;
};

class IHookManagerInfo {
public:
    virtual IVfnPtr *FindVfnPtr(void *vfnptr) = 0;
    virtual void SetInfo(int vtbloffs, int vtblidx, const char *proto) = 0;
    virtual void SetHookfuncVfnptr(void *hookfunc_vfnptr) = 0;
    virtual void SetVersion(int version) = 0;
};

typedef int (*HookManagerPubFunc)(HookManagerAction ha, IHookManagerInfo *hi);

class EmptyClass {};

// B changes only the pointer type GetThisPtr returns; the methods and their order are the same for
// every B.
template <class B>
class CallClass {
public:
    virtual B *GetThisPtr() = 0;
    virtual void *GetOrigFunc(int vtbloffs, int vtblidx) = 0;
};
typedef CallClass<void> GenericCallClass;
typedef CallClass<EmptyClass> ManualCallClass;

struct ProtoInfo {
    int beginningNull;
    int retTypeSize;
    int numOfParams;
    const int *params;
};

// Calls cross by position in the virtual table, so both sides must agree on the order and
// signatures of these methods; inserting or moving one would send calls to the wrong function.
class ISourceHook {
public:
    virtual int GetIfaceVersion() = 0;
    virtual int GetImplVersion() = 0;
    virtual bool AddHook(Plugin plug, void *iface, int thisptr_offs, HookManagerPubFunc myHookMan,
                         ISHDelegate *handler, bool post) = 0;
    // Needs the same post flag as AddHook, since pre and post hooks are kept in separate lists.
    virtual bool RemoveHook(Plugin plug, void *iface, int thisptr_offs, HookManagerPubFunc myHookMan,
                            ISHDelegate *handler, bool post) = 0;
    virtual bool IsPluginInUse(Plugin plug) = 0;
    virtual GenericCallClass *GetCallClass(void *iface, size_t size) = 0;
    virtual void ReleaseCallClass(GenericCallClass *ptr) = 0;
    virtual void SetRes(META_RES res) = 0;
    virtual META_RES GetPrevRes() = 0;
    virtual META_RES GetStatus() = 0;
    virtual const void *GetOrigRet() = 0;
    virtual const void *GetOverrideRet() = 0;
    virtual void *GetIfacePtr() = 0;
    // Hooked calls nest, so each begin needs its HookLoopEnd; the META getters and setters serve
    // the innermost call.
    virtual void HookLoopBegin(IIface *pIface) = 0;
    virtual void HookLoopEnd() = 0;
    // The core keeps the address, not the value, so the variable must live until HookLoopEnd. The
    // same holds for the setters that follow.
    virtual void SetCurResPtr(META_RES *mres) = 0;
    virtual void SetPrevResPtr(META_RES *mres) = 0;
    virtual void SetStatusPtr(META_RES *mres) = 0;
    virtual void SetIfacePtrPtr(void **pp) = 0;
    virtual void SetOrigRetPtr(const void *ptr) = 0;
    virtual void SetOverrideRetPtr(void *ptr) = 0;
    // After a recall the new call walks the remaining hooks, so the recalling call has to stop or
    // they would run twice.
    virtual bool ShouldContinue() = 0;
    virtual void RemoveHookManager(Plugin plug, HookManagerPubFunc pubFunc) = 0;
    virtual void DoRecall() = 0;
    virtual void *GetOverrideRetPtr() = 0;
    // Takes in one call the six pointers that the separate setters take one at a time.
    virtual void *SetupHookLoop(META_RES *statusPtr, META_RES *prevResPtr, META_RES *curResPtr,
                                void **ifacePtrPtr, const void *origRetPtr, void *overrideRetPtr) = 0;
};

}  // namespace SourceHook

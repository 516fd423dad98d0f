// The tables and layouts that cross between a hook core (inside Metamod:Source) and the hook
// code every plug-in compiles in: SourceHook interface version 4 as the Metamod:Source 1.4
// series speaks it. Both sides are written against this one header; the plug-in's declaration
// macros live in sourcehook.h, the core in host/sourcehook.
//
// None of these classes has a virtual destructor or an overloaded virtual, so GCC (Linux, mingw)
// and MSVC give them the same slots. Their destructors are protected and non-virtual: neither
// side ever deletes the other's objects through them (handlers are freed by DeleteThis, in the
// heap of the plug-in that made them).
#pragma once
#include <cstddef>
#include <cstdint>

#ifndef MMIFACE_SOURCEHOOK
#define MMIFACE_SOURCEHOOK "ISourceHook"  // the name to ask ISmmAPI::MetaFactory for
#endif

namespace SourceHook {

enum {
    SH_IFACE_VERSION = 4,    // ISourceHook::GetIfaceVersion; hook managers refuse any other
    SH_IMPL_VERSION = 3,     // ISourceHook::GetImplVersion (informative)
    SH_HOOKMAN_VERSION = 1,  // what a hook manager reports through IHookManagerInfo::SetVersion
};

// Buffer a variadic ("_vafmt") hook formats its arguments into.
const int STRBUF_LEN = 4096;

// The id Metamod:Source gives a plug-in (its PluginId); hooks and managers belong to one.
typedef int Plugin;

// What a handler reports about the call it took part in. Both sides compare these numerically:
// the highest result of a call is its status.
enum META_RES {
    MRES_IGNORED = 0,   // the handler did nothing that matters
    MRES_HANDLED = 1,   // it acted, but the call goes on as if it had not
    MRES_OVERRIDE = 2,  // the original still runs, but the handler's return value is returned
    MRES_SUPERCEDE = 3  // the original does not run; the handler's return value is returned
};

// First argument of a hook manager.
enum HookManagerAction {
    HA_GetInfo = 0,     // describe the hooked slot (SetInfo, SetHookfuncVfnptr, SetVersion)
    HA_Register = 1,    // you are the active manager of your slot: remember the info object
    HA_Unregister = 2   // you are no longer active (info argument is NULL)
};

// A class with no members: hook functions and original entries are called as its member
// functions, which gives them the member calling convention (thiscall on Windows).
class EmptyClass {};

class IHookManagerInfo;

// A hook manager: one static function per hook declaration in a plug-in. 0 = success.
typedef int (*HookManagerPubFunc)(HookManagerAction ha, IHookManagerInfo *hi);

// A handler, made in the heap of the plug-in that adds the hook. Layout and calling of the
// concrete handler object: see DelegateLayout below.
class ISHDelegate {
public:
    virtual void DeleteThis() = 0;                 // slot 0: the core removed the hook
    virtual bool IsEqual(ISHDelegate *other) = 0;  // slot 1: other comes from the same plug-in

protected:
    ~ISHDelegate() {}
};

// The hooks of one phase (pre or post) on one instance, in the order they were added.
class IHookList {
public:
    class IIter {
    public:
        virtual bool End() = 0;              // slot 0
        virtual void Next() = 0;             // slot 1: steps past paused hooks
        virtual ISHDelegate *Handler() = 0;  // slot 2
        virtual int ThisPtrOffs() = 0;       // slot 3: the thisptr_offs given to AddHook

    protected:
        ~IIter() {}
    };
    virtual IIter *GetIter() = 0;               // slot 0: positioned on the first unpaused hook
    virtual void ReleaseIter(IIter *pIter) = 0;  // slot 1

protected:
    ~IHookList() {}
};

// One hooked instance (the adjusted this) under one patched slot.
class IIface {
public:
    virtual void *GetPtr() = 0;              // slot 0
    virtual IHookList *GetPreHooks() = 0;    // slot 1
    virtual IHookList *GetPostHooks() = 0;   // slot 2

protected:
    ~IIface() {}
};

// One patched virtual-table slot.
class IVfnPtr {
public:
    virtual void *GetVfnPtr() = 0;             // slot 0: address of the slot itself
    virtual void *GetOrigEntry() = 0;          // slot 1: code address the slot held before
    virtual IIface *FindIface(void *ptr) = 0;  // slot 2: ptr = the hook function's this; NULL if unhooked

protected:
    ~IVfnPtr() {}
};

// What the core keeps for a hook manager.
class IHookManagerInfo {
public:
    virtual IVfnPtr *FindVfnPtr(void *vfnptr) = 0;                       // slot 0: vfnptr = &vtable[idx]
    virtual void SetInfo(int vtbloffs, int vtblidx, const char *proto) = 0;  // slot 1
    // slot 2: the address of a word that holds the hook function's code address (the core
    // dereferences it once and writes the result into hooked slots).
    virtual void SetHookfuncVfnptr(void *hookfunc_vfnptr) = 0;
    virtual void SetVersion(int version) = 0;                             // slot 3 (0 if never called)

protected:
    ~IHookManagerInfo() {}
};

// A call class: reaches an instance's original functions past every hook. The core owns it,
// shares it per (pointer, size) and counts references. GetOrigFunc gives NULL for a slot that is
// not hooked; vtbloffs is the byte offset of the table pointer from GetThisPtr().
template <class B>
class CallClass {
public:
    virtual B *GetThisPtr() = 0;                               // slot 0
    virtual void *GetOrigFunc(int vtbloffs, int vtblidx) = 0;  // slot 1

protected:
    ~CallClass() {}
};
typedef CallClass<void> GenericCallClass;
typedef CallClass<EmptyClass> ManualCallClass;

// Prototype of a hooked method, passed to SetInfo as (const char *)&proto. Every size is sizeof
// of the type, except that a reference contributes sizeof of the referenced type.
struct ProtoInfo {
    int beginningNull;   // always 0: tells it from the older text prototypes
    int retTypeSize;     // 0 for void
    int numOfParams;
    const int *params;   // numOfParams + 1 ints: [0] = 0 (or -1 for a _vafmt hook), then one per parameter
};

// The core. Only the plug-in calls it.
class ISourceHook {
public:
    virtual int GetIfaceVersion() = 0;  // 0: SH_IFACE_VERSION
    virtual int GetImplVersion() = 0;   // 1: SH_IMPL_VERSION
    // 2, 3: iface + thisptr_offs is the instance whose table is patched. AddHook takes the
    // handler (it leaks it if it fails at the manager); RemoveHook only compares it.
    virtual bool AddHook(Plugin plug, void *iface, int thisptr_offs, HookManagerPubFunc myHookMan,
                         ISHDelegate *handler, bool post) = 0;
    virtual bool RemoveHook(Plugin plug, void *iface, int thisptr_offs, HookManagerPubFunc myHookMan,
                            ISHDelegate *handler, bool post) = 0;
    virtual bool IsPluginInUse(Plugin plug) = 0;                               // 4
    virtual GenericCallClass *GetCallClass(void *iface, size_t size) = 0;      // 5
    virtual void ReleaseCallClass(GenericCallClass *ptr) = 0;                 // 6

    // 7-12: the innermost hooked call's state, for handlers. Only valid inside a hooked call.
    virtual void SetRes(META_RES res) = 0;
    virtual META_RES GetPrevRes() = 0;
    virtual META_RES GetStatus() = 0;
    virtual const void *GetOrigRet() = 0;
    virtual const void *GetOverrideRet() = 0;  // NULL while the status is below MRES_OVERRIDE
    virtual void *GetIfacePtr() = 0;

    // 13-21: what a hook function calls.
    virtual void HookLoopBegin(IIface *pIface) = 0;
    virtual void HookLoopEnd() = 0;
    virtual void SetCurResPtr(META_RES *mres) = 0;      // 15-20: older hook functions only
    virtual void SetPrevResPtr(META_RES *mres) = 0;
    virtual void SetStatusPtr(META_RES *mres) = 0;
    virtual void SetIfacePtrPtr(void **pp) = 0;
    virtual void SetOrigRetPtr(const void *ptr) = 0;
    virtual void SetOverrideRetPtr(void *ptr) = 0;
    virtual bool ShouldContinue() = 0;  // before each phase and after each handler

    // 22: removes the plug-in's hooks made through this manager, and the manager.
    virtual void RemoveHookManager(Plugin plug, HookManagerPubFunc pubFunc) = 0;
    virtual void DoRecall() = 0;             // 23
    virtual void *GetOverrideRetPtr() = 0;   // 24: unfiltered override pointer
    // 25: registers the hook function's locals for this call; returns the override-return
    // pointer the hook function must write to (not always &overrideRet).
    virtual void *SetupHookLoop(META_RES *statusPtr, META_RES *prevResPtr, META_RES *curResPtr,
                                void **ifacePtrPtr, const void *origRetPtr, void *overrideRetPtr) = 0;

protected:
    ~ISourceHook() {}
};

// The handler object every plug-in makes and every hook function reads by offset (the active
// hook function of a slot may belong to another plug-in, or to Metamod:Source itself), never
// through a virtual call:
//     +0 vptr (DeleteThis, IsEqual)  +4 object pointer  +8 member-function pointer
// The call is (object->*function)(hooked method's parameters), member calling convention.
// Itanium ABI builds (Linux, and the GCC layout in general) hold the member-function pointer as
// two words {ptr, adj}: ptr odd = virtual, byte offset ptr - 1 in the table of object + adj;
// ptr even = code address; this = object + adj. MSVC-built Metamod:Source and plug-ins (the
// Windows platform) hold one code pointer, called thiscall with this = object; so our Windows
// build lays its handlers out that way too.
// A static handler keeps the function's address as the object pointer and, as the function, a
// member of the creating plug-in that calls `this` as a function.
struct DelegateLayout {
    void *vptr;
    void *object;
#if defined(_WIN32)
    void *code;
#else
    std::intptr_t ptr;
    std::intptr_t adj;
#endif
};

}  // namespace SourceHook

static_assert(SourceHook::MRES_SUPERCEDE == 3, "META results are numbered 0..3");
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(SourceHook::ProtoInfo) == 16, "ProtoInfo is 16 bytes on x86");
static_assert(sizeof(SourceHook::META_RES) == 4, "META_RES is a plain 4-byte enum");
#if defined(_WIN32)
static_assert(sizeof(SourceHook::DelegateLayout) == 12, "handler objects are 12 bytes on the MSVC platform");
#else
static_assert(sizeof(SourceHook::DelegateLayout) == 16, "handler objects are 16 bytes with GCC");
#endif
#endif

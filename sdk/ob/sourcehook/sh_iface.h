// The tables and layouts that cross between the hook core inside Metamod:Source 1.10 to 1.12
// and the hook code every plug-in compiles in: SourceHook interface version 5. The plug-in's
// declaration macros are in sourcehook.h; the core in host/ob/sourcehook.
//
// None of these classes has a virtual destructor or an overloaded virtual, so GCC (Linux,
// mingw) and MSVC give them the same slots. Their destructors are protected and non-virtual:
// neither side deletes the other's objects through them (a handler is freed by its DeleteThis,
// in the heap of the plug-in that made it). Version 4's IVfnPtr, IIface, IHookList and its
// iterator, and the call classes, no longer exist: the core hands out IHookContext instead.
#pragma once
#include <cstddef>

#ifndef MMIFACE_SOURCEHOOK
#define MMIFACE_SOURCEHOOK "ISourceHook"  // the name to ask ISmmAPI::MetaFactory for
#endif
#ifndef MMIFACE_SH_HOOKMANAUTOGEN
#define MMIFACE_SH_HOOKMANAUTOGEN "IHookManagerAutoGen"  // run-time hook-manager generator
#endif

namespace SourceHook {

enum {
    SH_IFACE_VERSION = 5,    // a hook manager refuses a core that says anything else
    SH_IMPL_VERSION = 5,     // ... or less than this
    SH_HOOKMAN_VERSION = 1,  // first argument of SetInfo; the core prefers the highest of a slot
};

// Buffer a variadic ("_vafmt") hook formats its arguments into.
const int STRBUF_LEN = 4096;

// The id Metamod:Source gives a plug-in (its PluginId); hooks and managers belong to one.
typedef int Plugin;

// What a handler reports about the call it took part in; the highest of a call is its status.
enum META_RES {
    MRES_IGNORED = 0,   // the handler did nothing that matters
    MRES_HANDLED = 1,   // it acted, but the call goes on as if it had not
    MRES_OVERRIDE = 2,  // the original still runs, but the handler's return value is returned
    MRES_SUPERCEDE = 3  // the original does not run; the handler's return value is returned
};

// Second argument of AddHook: what iface names.
enum AddHookMode {
    Hook_Normal = 0,  // one instance (iface + thisptr_offs)
    Hook_VP = 1,      // every instance that uses the instance's table
    Hook_DVP = 2      // every instance of the table iface points at (iface is the table)
};

// Hook functions and original entries are called as member functions of this empty class,
// which gives them the member calling convention (thiscall on Windows).
class EmptyClass {};

// How one value is passed. The generated code writes only size and flags.
struct PassInfo {
    enum PassType { PassType_Unknown = 0, PassType_Basic = 1, PassType_Float = 2, PassType_Object = 3 };
    enum PassFlags {
        PassFlag_ByVal = 1,
        PassFlag_ByRef = 2,
        PassFlag_ODtor = 4,
        PassFlag_OCtor = 8,
        PassFlag_AssignOp = 16,
        PassFlag_CCtor = 32,
        PassFlag_RetMem = 64,
        PassFlag_RetReg = 128
    };

    // The special members of an object type, for a core that copies values itself.
    struct V2Info {
        void *pNormalCtor;
        void *pCopyCtor;
        void *pDtor;
        void *pAssignOperator;
    };

    size_t size;  // a reference records the referenced type's size
    int type;
    unsigned int flags;
};

// The prototype of a hooked method.
struct ProtoInfo {
    enum CallConvention {
        CallConv_Unknown = 0,
        CallConv_ThisCall = 1,
        CallConv_Cdecl = 2,
        CallConv_StdCall = 3,
        CallConv_HasVarArgs = 0x10000,
        CallConv_HasVafmt = 0x30000
    };

    int numOfParams;
    PassInfo retPassInfo;               // {0, 0, 0} for void
    const PassInfo *paramsPassInfo;     // numOfParams + 1 entries; [0].size 1 marks this layout
    int convention;
    PassInfo::V2Info retPassInfo2;
    const PassInfo::V2Info *paramsPassInfo2;  // numOfParams + 1 entries
};

// A handler, made in the heap of the plug-in that adds the hook. Every hook function (whichever
// plug-in's, or Metamod:Source's) calls it through the generated class's Call, slot 2, with the
// hooked method's parameters; nothing reads it by layout.
class ISHDelegate {
public:
    virtual bool IsEqual(ISHDelegate *pOtherDeleg) = 0;  // slot 0: both from the same plug-in
    virtual void DeleteThis() = 0;                        // slot 1: the core dropped the hook

protected:
    ~ISHDelegate() {}
};

// What the core keeps about a hook manager: it learns the slot, prototype and hook function.
class IHookManagerInfo {
public:
    // hookfunc_vfnptr: the address of a word that holds the hook function's code address (the
    // core dereferences it once and writes the result into hooked slots).
    virtual void SetInfo(int hookman_version, int vtbloffs, int vtblidx, ProtoInfo *proto,
                         void *hookfunc_vfnptr) = 0;  // slot 0

protected:
    ~IHookManagerInfo() {}
};

// A hook manager: one static function per hook declaration. (false, info): describe yourself;
// (true, info): you are active, remember info; (true, NULL): you are no longer active.
// 0 = accepted.
typedef int (*HookManagerPubFunc)(bool store, IHookManagerInfo *hi);

// One run of a hooked call: GetNext walks the pre handlers until NULL, then the post ones.
class IHookContext {
public:
    virtual ISHDelegate *GetNext() = 0;         // slot 0
    virtual void *GetOverrideRetPtr() = 0;      // slot 1
    virtual const void *GetOrigRetPtr() = 0;    // slot 2
    virtual bool ShouldCallOrig() = 0;          // slot 3

protected:
    ~IHookContext() {}
};

// The core. Only the plug-in calls it.
class ISourceHook {
public:
    virtual int GetIfaceVersion() = 0;  // 0
    virtual int GetImplVersion() = 0;   // 1
    // 2: a hook id (>= 1), 0 on failure. The core takes the handler.
    virtual int AddHook(Plugin plug, AddHookMode mode, void *iface, int thisptr_offs, HookManagerPubFunc myHookMan,
                        ISHDelegate *handler, bool post) = 0;
    // 3: the handler is only compared (IsEqual), it stays the caller's.
    virtual bool RemoveHook(Plugin plug, void *iface, int thisptr_offs, HookManagerPubFunc myHookMan,
                            ISHDelegate *handler, bool post) = 0;
    virtual bool RemoveHookByID(int hookid) = 0;   // 4
    virtual bool PauseHookByID(int hookid) = 0;    // 5
    virtual bool UnpauseHookByID(int hookid) = 0;  // 6

    // 7-13: the innermost hooked call's state, for handlers. Only valid inside a hooked call.
    virtual void SetRes(META_RES res) = 0;
    virtual META_RES GetPrevRes() = 0;
    virtual META_RES GetStatus() = 0;
    virtual const void *GetOrigRet() = 0;
    virtual const void *GetOverrideRet() = 0;  // NULL while the status is below MRES_OVERRIDE
    virtual void *GetIfacePtr() = 0;
    virtual void *GetOverrideRetPtr() = 0;

    // 14: removes the plug-in's hooks made through this manager, and the manager.
    virtual void RemoveHookManager(Plugin plug, HookManagerPubFunc pubFunc) = 0;
    virtual void SetIgnoreHooks(void *vfnptr) = 0;       // 15: the next hooked call runs no handler
    virtual void ResetIgnoreHooks(void *vfnptr) = 0;     // 16
    virtual void *GetOrigVfnPtrEntry(void *vfnptr) = 0;  // 17: NULL when the slot is not patched
    virtual void DoRecall() = 0;                         // 18
    // 19, 20: what every hook function calls first and last.
    virtual IHookContext *SetupHookLoop(IHookManagerInfo *hi, void *vfnptr, void *thisptr, void **origCallAddr,
                                        META_RES *statusPtr, META_RES *prevResPtr, META_RES *curResPtr,
                                        const void *origRetPtr, void *overrideRetPtr) = 0;
    virtual void EndContext(IHookContext *pCtx) = 0;
    // 21: Metamod:Source 1.12's cores only; varargs, so cdecl with this on the stack.
    virtual void LogDebug(const char *pFormat, ...) = 0;

protected:
    ~ISourceHook() {}
};

// The run-time hook-manager generator (32-bit cores only).
class IHookManagerAutoGen {
public:
    virtual int GetIfaceVersion() = 0;  // 0: 1
    virtual int GetImplVersion() = 0;   // 1: 1
    virtual HookManagerPubFunc MakeHookMan(const ProtoInfo *proto, int vtbl_offs, int vtbl_idx) = 0;  // 2
    virtual void ReleaseHookMan(HookManagerPubFunc pubFunc) = 0;                                    // 3

protected:
    ~IHookManagerAutoGen() {}
};

}  // namespace SourceHook

static_assert(SourceHook::MRES_SUPERCEDE == 3, "META results are numbered 0..3");
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(SourceHook::META_RES) == 4, "META_RES is a plain 4-byte enum");
static_assert(sizeof(SourceHook::PassInfo) == 12, "PassInfo is 12 bytes on x86");
static_assert(sizeof(SourceHook::PassInfo::V2Info) == 16, "V2Info is 16 bytes on x86");
static_assert(sizeof(SourceHook::ProtoInfo) == 44, "ProtoInfo is 44 bytes on x86");
static_assert(offsetof(SourceHook::ProtoInfo, paramsPassInfo) == 16, "ProtoInfo::paramsPassInfo at 16");
static_assert(offsetof(SourceHook::ProtoInfo, retPassInfo2) == 24, "ProtoInfo::retPassInfo2 at 24");
static_assert(offsetof(SourceHook::ProtoInfo, paramsPassInfo2) == 40, "ProtoInfo::paramsPassInfo2 at 40");
#endif

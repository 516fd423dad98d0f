// The contract between code that hooks (a plug-in: declarations, handlers, thunks) and the hook
// core that Metamod:Source hands out as "ISourceHook". Only abstract classes cross this line, so
// the two sides share no data layout beyond what these declarations fix.
#pragma once
#include <cstddef>

#include "metamod/IMetamodListener.h"

namespace SourceHook {

// What a handler reports about the call it took part in. Higher values win.
enum META_RES {
    MRES_IGNORED = 1,  // the handler did nothing that matters to the call
    MRES_HANDLED,      // it acted, but the call goes on as if it had not
    MRES_OVERRIDE,     // the original still runs, but the handler's return value is returned
    MRES_SUPERCEDE     // the original does not run; the handler's return value is returned
};

// A handler, created in the plug-in that adds the hook. The core owns it once it is added and
// deletes it with DeleteThis, in the plug-in's own heap.
class ISHDelegate {
public:
    virtual bool IsEqual(ISHDelegate *other) = 0;
    virtual void DeleteThis() = 0;
    // Identifies the concrete handler kind, so IsEqual can tell whether `other` is comparable.
    virtual const void *Kind() = 0;

protected:
    ~ISHDelegate() = default;
};

// Everything the core needs to know about one hook declaration. Lives in the plug-in, as long as
// its library is loaded.
class IHookDecl {
public:
    virtual const char *Name() = 0;      // readable: "IServerGameDLL::LevelInit", "TraceAttack_hook"
    virtual int VtblIndex() = 0;         // slot in the virtual table; negative when not hookable
    virtual int VtblOffset() = 0;        // where the table pointer sits, from the adjusted this
    virtual int ThisPtrOffset() = 0;     // adjusted this = hooked instance + this offset
    virtual void *Thunk() = 0;           // the code that goes into the table entry

protected:
    ~IHookDecl() = default;
};

// One hooked call in progress, as its thunk drives it: pre handlers, the original, post handlers.
class IHookContext {
public:
    // The next handler to run in the current phase (pre, then post), or null at its end.
    virtual ISHDelegate *NextHandler() = 0;
    // The handler returned NextHandler's handler; gives the result it set (MRES_IGNORED if none).
    virtual META_RES HandlerDone() = 0;
    // Ends the pre phase. The table entry to call as the original, or null when it is superseded.
    virtual void *BeginOriginal() = 0;
    // Starts the post phase; origRet points at the original's return value (null if none).
    virtual void BeginPost(const void *origRet) = 0;
    // The value the call will return instead of the original's, once a handler has set one.
    virtual void SetOverrideRet(const void *overrideRet) = 0;

protected:
    ~IHookContext() = default;
};

// Calls an instance's original functions, past every hook placed on them.
class ICallClass {
public:
    virtual void *GetThisPtr() = 0;
    // The function the entry `index` of the table at (instance + thisPtrOffset + vtblOffset) held
    // before any hook: the saved original if the entry is hooked, else the entry as it is.
    virtual void *GetOrigEntry(int thisPtrOffset, int vtblOffset, int index) = 0;

protected:
    ~ICallClass() = default;
};

class ISourceHook {
public:
    // Adds a hook of plug-in `plug` on `iface`. The core takes `handler` in every case: it keeps it
    // while the hook is in place and deletes it if the add fails. Adding the same handler twice on
    // the same instance and phase fails.
    virtual bool AddHook(PluginId plug, void *iface, IHookDecl *decl, ISHDelegate *handler, bool post) = 0;
    // Removes the hook added with an equal handler; `handler` stays the caller's.
    virtual bool RemoveHook(PluginId plug, void *iface, IHookDecl *decl, ISHDelegate *handler, bool post) = 0;
    // Removes every hook `plug` placed through `decl` (a manual hook that moves to another slot).
    virtual void RemoveDeclHooks(PluginId plug, IHookDecl *decl) = 0;

    // Thunks: a hooked call begins and ends. `thisptr` is the this the thunk was called with.
    virtual IHookContext *EnterCall(IHookDecl *decl, void *thisptr) = 0;
    virtual void LeaveCall(IHookContext *ctx) = 0;

    // The META state of the innermost hooked call; outside any, these do nothing / give defaults.
    virtual void SetRes(META_RES res) = 0;
    virtual META_RES GetStatus() = 0;     // highest result so far
    virtual META_RES GetPrevRes() = 0;    // result of the handler that ran before this one
    virtual void *GetIfacePtr() = 0;      // the instance the hooked call was made on
    virtual const void *GetOrigRet() = 0;      // in post handlers: the original's return value
    virtual const void *GetOverrideRet() = 0;  // the value that replaces it, if one is set

    virtual ICallClass *GetCallClass(PluginId plug, void *iface) = 0;
    virtual void ReleaseCallClass(ICallClass *cc) = 0;

protected:
    ~ISourceHook() = default;
};

}  // namespace SourceHook

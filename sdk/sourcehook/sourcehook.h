// SourceHook as a plug-in uses it: hook declarations, adding and removing hooks, the META
// result of a handler, and call classes.
//
// A plug-in translation unit that uses these macros sees the plug-in's globals
//     SourceHook::ISourceHook *g_SHPtr;   // from Metamod:Source, "ISourceHook"
//     PluginId g_PLID;                    // the id Metamod:Source gave the plug-in at Load
// Declarations may be repeated, word for word, in every translation unit that adds the hook;
// they all name the same declaration.
#pragma once
#include <cstddef>

#include "metamod/IMetamodListener.h"
#include "sourcehook/sh_callclass.h"
#include "sourcehook/sh_delegate.h"
#include "sourcehook/sh_hook.h"
#include "sourcehook/sh_interfaces.h"
#include "sourcehook/sh_memfunc.h"

#ifndef SH_GLOB_SHPTR
#define SH_GLOB_SHPTR g_SHPtr
#endif
#ifndef SH_GLOB_PLUGPTR
#define SH_GLOB_PLUGPTR g_PLID
#endif

#define SH_NOATTRIB

using SourceHook::META_RES;
using SourceHook::MRES_HANDLED;
using SourceHook::MRES_IGNORED;
using SourceHook::MRES_OVERRIDE;
using SourceHook::MRES_SUPERCEDE;

namespace SourceHook {
namespace Impl {
// Handlers are also called directly sometimes; outside a hooked call these change nothing.
inline void SetRes(ISourceHook *core, META_RES res) {
    if (core) core->SetRes(res);
}
inline META_RES Status(ISourceHook *core) { return core ? core->GetStatus() : MRES_IGNORED; }
inline META_RES PrevRes(ISourceHook *core) { return core ? core->GetPrevRes() : MRES_IGNORED; }
inline void *IfacePtr(ISourceHook *core) { return core ? core->GetIfacePtr() : nullptr; }
inline const void *OrigRet(ISourceHook *core) { return core ? core->GetOrigRet() : nullptr; }
inline const void *OverrideRet(ISourceHook *core) { return core ? core->GetOverrideRet() : nullptr; }
}  // namespace Impl
}  // namespace SourceHook

// ---- inside a handler -------------------------------------------------------------------
#define SET_META_RESULT(result) ::SourceHook::Impl::SetRes(SH_GLOB_SHPTR, (result))
#define RETURN_META(result)          \
    do {                             \
        SET_META_RESULT(result);     \
        return;                      \
    } while (0)
#define RETURN_META_VALUE(result, value) \
    do {                                 \
        SET_META_RESULT(result);         \
        return (value);                  \
    } while (0)
#define META_RESULT_STATUS ::SourceHook::Impl::Status(SH_GLOB_SHPTR)
#define META_RESULT_PREVIOUS ::SourceHook::Impl::PrevRes(SH_GLOB_SHPTR)
#define META_IFACEPTR(type) static_cast<type *>(::SourceHook::Impl::IfacePtr(SH_GLOB_SHPTR))
// Only in a post handler of a method that returns a value, after the original ran.
#define META_RESULT_ORIG_RET(type) (*static_cast<const type *>(::SourceHook::Impl::OrigRet(SH_GLOB_SHPTR)))
// Only once a handler has returned MRES_OVERRIDE or MRES_SUPERCEDE with a value.
#define META_RESULT_OVERRIDE_RET(type) \
    (*static_cast<const type *>(::SourceHook::Impl::OverrideRet(SH_GLOB_SHPTR)))

// ---- declarations -----------------------------------------------------------------------
#define SH_DECL_TAG_(Iface, Method) SourceHook_Decl_##Iface##_##Method
#define SH_MDECL_TAG_(name) SourceHook_ManualDecl_##name

#define SH_DECL_HOOK_(Iface, Method, attr, Ret, Params)                                              \
    struct SH_DECL_TAG_(Iface, Method) {                                                             \
        using Signature = Ret(Iface::*) Params attr;                                                 \
        static ::SourceHook::ISourceHook *Core() { return SH_GLOB_SHPTR; }                           \
        static const char *Name() { return #Iface "::" #Method; }                                    \
        static ::SourceHook::Impl::VirtualSlot DefaultSlot() {                                       \
            return ::SourceHook::Impl::VirtualSlotOf(static_cast<Signature>(&Iface::Method));         \
        }                                                                                            \
        static int DefaultVtblOffset() { return 0; }                                                 \
        static void *Address(Iface *instance) { return ::SourceHook::Impl::Untyped(instance); }      \
    }

#define SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, Params)                       \
    struct SH_MDECL_TAG_(name) {                                                                     \
        using Signature = Ret(::SourceHook::EmptyClass::*) Params;                                   \
        static ::SourceHook::ISourceHook *Core() { return SH_GLOB_SHPTR; }                           \
        static const char *Name() { return #name; }                                                  \
        static ::SourceHook::Impl::VirtualSlot DefaultSlot() {                                       \
            return ::SourceHook::Impl::VirtualSlot{(vtblidx), (thisptroffs)};                        \
        }                                                                                            \
        static int DefaultVtblOffset() { return (vtbloffs); }                                        \
        template <class T>                                                                           \
        static void *Address(T *instance) {                                                          \
            return ::SourceHook::Impl::Untyped(instance);                                            \
        }                                                                                            \
        static void *Address(std::nullptr_t) { return nullptr; }                                     \
    }

// Declarations, one per hooked method, at namespace scope. attr is SH_NOATTRIB or const; the
// overload number is accepted for compatibility and not needed here.
#define SH_DECL_HOOK0(Iface, Method, attr, overload, Ret) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, ())
#define SH_DECL_HOOK0_void(Iface, Method, attr, overload) \
    SH_DECL_HOOK_(Iface, Method, attr, void, ())
#define SH_DECL_HOOK1(Iface, Method, attr, overload, Ret, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1))
#define SH_DECL_HOOK1_void(Iface, Method, attr, overload, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1))
#define SH_DECL_HOOK2(Iface, Method, attr, overload, Ret, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2))
#define SH_DECL_HOOK2_void(Iface, Method, attr, overload, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2))
#define SH_DECL_HOOK3(Iface, Method, attr, overload, Ret, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2, p3))
#define SH_DECL_HOOK3_void(Iface, Method, attr, overload, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2, p3))
#define SH_DECL_HOOK4(Iface, Method, attr, overload, Ret, p1, p2, p3, p4) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2, p3, p4))
#define SH_DECL_HOOK4_void(Iface, Method, attr, overload, p1, p2, p3, p4) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2, p3, p4))
#define SH_DECL_HOOK5(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2, p3, p4, p5))
#define SH_DECL_HOOK5_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2, p3, p4, p5))
#define SH_DECL_HOOK6(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2, p3, p4, p5, p6))
#define SH_DECL_HOOK6_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2, p3, p4, p5, p6))
#define SH_DECL_HOOK7(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_HOOK7_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_HOOK8(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_HOOK_(Iface, Method, attr, Ret, (p1, p2, p3, p4, p5, p6, p7, p8))
#define SH_DECL_HOOK8_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_HOOK_(Iface, Method, attr, void, (p1, p2, p3, p4, p5, p6, p7, p8))

// Manual hooks: no interface class, the slot is given here and may be changed at run time.
#define SH_DECL_MANUALHOOK0(name, vtblidx, vtbloffs, thisptroffs, Ret) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, ())
#define SH_DECL_MANUALHOOK0_void(name, vtblidx, vtbloffs, thisptroffs) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, ())
#define SH_DECL_MANUALHOOK1(name, vtblidx, vtbloffs, thisptroffs, Ret, p1) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1))
#define SH_DECL_MANUALHOOK1_void(name, vtblidx, vtbloffs, thisptroffs, p1) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1))
#define SH_DECL_MANUALHOOK2(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2))
#define SH_DECL_MANUALHOOK2_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2))
#define SH_DECL_MANUALHOOK3(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3))
#define SH_DECL_MANUALHOOK3_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3))
#define SH_DECL_MANUALHOOK4(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3, p4) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3, p4))
#define SH_DECL_MANUALHOOK4_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3, p4) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3, p4))
#define SH_DECL_MANUALHOOK5(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3, p4, p5) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3, p4, p5))
#define SH_DECL_MANUALHOOK5_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3, p4, p5) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3, p4, p5))
#define SH_DECL_MANUALHOOK6(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3, p4, p5, p6) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3, p4, p5, p6))
#define SH_DECL_MANUALHOOK6_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3, p4, p5, p6) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3, p4, p5, p6))
#define SH_DECL_MANUALHOOK7(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_MANUALHOOK7_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_MANUALHOOK8(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3, p4, p5, p6, p7, p8))
#define SH_DECL_MANUALHOOK8_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3, p4, p5, p6, p7, p8))

// Moves a manual hook to another slot; its hooks at the old slot are removed.
#define SH_MANUALHOOK_RECONFIGURE(name, vtblidx, vtbloffs, thisptroffs)                          \
    ::SourceHook::Impl::HookOf<SH_MDECL_TAG_(name)>::Reconfigure(SH_GLOB_SHPTR, SH_GLOB_PLUGPTR, \
                                                                 (vtblidx), (vtbloffs), (thisptroffs))

// ---- adding and removing; each gives true on success --------------------------------------
// A handler is SH_MEMBER(object, &Class::Function) or SH_STATIC(function). post false: the
// handler runs before the hooked function, true: after it. A remove names the same instance,
// handler and phase as its add.
#define SH_MEMBER(object, function) ::SourceHook::Impl::Member((object), (function))
#define SH_STATIC(function) ::SourceHook::Impl::Static(function)

#define SH_ADD_HOOK(Iface, Method, ifaceptr, handler, post)                                             \
    (::SourceHook::Impl::HookOf<SH_DECL_TAG_(Iface, Method)>::Add(                                      \
        SH_GLOB_SHPTR, SH_GLOB_PLUGPTR, SH_DECL_TAG_(Iface, Method)::Address(ifaceptr), handler, (post)))
#define SH_REMOVE_HOOK(Iface, Method, ifaceptr, handler, post)                                          \
    (::SourceHook::Impl::HookOf<SH_DECL_TAG_(Iface, Method)>::Remove(                                   \
        SH_GLOB_SHPTR, SH_GLOB_PLUGPTR, SH_DECL_TAG_(Iface, Method)::Address(ifaceptr), handler, (post)))
#define SH_ADD_MANUALHOOK(name, ifaceptr, handler, post)                                             \
    (::SourceHook::Impl::HookOf<SH_MDECL_TAG_(name)>::Add(SH_GLOB_SHPTR, SH_GLOB_PLUGPTR,              \
                                                          SH_MDECL_TAG_(name)::Address(ifaceptr), handler, \
                                                          (post)))
#define SH_REMOVE_MANUALHOOK(name, ifaceptr, handler, post)                                          \
    (::SourceHook::Impl::HookOf<SH_MDECL_TAG_(name)>::Remove(SH_GLOB_SHPTR, SH_GLOB_PLUGPTR,           \
                                                             SH_MDECL_TAG_(name)::Address(ifaceptr),     \
                                                             handler, (post)))

#define SH_ADD_HOOK_MEMFUNC(Iface, Method, ifaceptr, object, function, post) \
    SH_ADD_HOOK(Iface, Method, ifaceptr, SH_MEMBER(object, function), post)
#define SH_REMOVE_HOOK_MEMFUNC(Iface, Method, ifaceptr, object, function, post) \
    SH_REMOVE_HOOK(Iface, Method, ifaceptr, SH_MEMBER(object, function), post)
#define SH_ADD_HOOK_STATICFUNC(Iface, Method, ifaceptr, function, post) \
    SH_ADD_HOOK(Iface, Method, ifaceptr, SH_STATIC(function), post)
#define SH_REMOVE_HOOK_STATICFUNC(Iface, Method, ifaceptr, function, post) \
    SH_REMOVE_HOOK(Iface, Method, ifaceptr, SH_STATIC(function), post)

#define SH_ADD_MANUALHOOK_MEMFUNC(name, ifaceptr, object, function, post) \
    SH_ADD_MANUALHOOK(name, ifaceptr, SH_MEMBER(object, function), post)
#define SH_REMOVE_MANUALHOOK_MEMFUNC(name, ifaceptr, object, function, post) \
    SH_REMOVE_MANUALHOOK(name, ifaceptr, SH_MEMBER(object, function), post)
#define SH_ADD_MANUALHOOK_STATICFUNC(name, ifaceptr, function, post) \
    SH_ADD_MANUALHOOK(name, ifaceptr, SH_STATIC(function), post)
#define SH_REMOVE_MANUALHOOK_STATICFUNC(name, ifaceptr, function, post) \
    SH_REMOVE_MANUALHOOK(name, ifaceptr, SH_STATIC(function), post)

// ---- call classes -----------------------------------------------------------------------
// SourceHook::CallClass<T> *cc = SH_GET_CALLCLASS(instance); ... SH_RELEASE_CALLCLASS(cc);
// SH_CALL(cc, &Iface::Method)(args...) runs the instance's own function, no hook entered.
#define SH_GET_CALLCLASS(ptr) ::SourceHook::Impl::NewCallClass(SH_GLOB_SHPTR, SH_GLOB_PLUGPTR, (ptr))
#define SH_RELEASE_CALLCLASS(cc) ::SourceHook::Impl::ReleaseCallClass(SH_GLOB_SHPTR, (cc))
#define SH_CALL(cc, method) ::SourceHook::Impl::CallOriginal((cc), (method))

// SourceHook version 5's declaration and use macros, as a plug-in of the Metamod:Source 1.10 to
// 1.12 era writes them.
//
// A translation unit that uses them sees the plug-in's globals SH_GLOB_SHPTR (default g_SHPtr:
// the core Metamod:Source hands out as "ISourceHook") and SH_GLOB_PLUGPTR (default g_PLID).
// The numbered forms below are written out for 0 to 9 parameters.
#pragma once
#include "sh_calls.h"
#include "sh_hookman.h"
#include "sh_iface.h"

#ifndef SH_GLOB_SHPTR
// The #ifndef lets a plug-in with another variable name define SH_GLOB_SHPTR before it includes
// this header. The declaration macros write the name into the body of each tag's Core(), so the
// variable must be declared above the first declaration. It is read when a hook is added, removed
// or run, not when it is declared, so the pointer may still be empty while static objects are set
// up.
#define SH_GLOB_SHPTR g_SHPtr
#endif
#ifndef SH_GLOB_PLUGPTR
// Despite the PTR in the name this is the id itself: Plug() returns it by value as a Plugin, which
// is an int. It goes to the core with every add and remove, so it must hold its final value before
// the first add; a removal under a different id would not name the hook that was added.
#define SH_GLOB_PLUGPTR g_PLID
#endif

#define SH_NOATTRIB

// Each plug-in library keeps its own hook classes, even when loaded with global symbols.
#if defined(_WIN32)
#define SH_OB_LOCAL_
#else
// Two plug-ins that declare the same method get tags of the same name, and so the same symbol
// names for ms_MFI, ms_HI and the static hook instance. On ELF platforms the dynamic linker could
// merge those, and one plug-in would then overwrite the other's manager state. Templates
// instantiated on a hidden tag are hidden too, which keeps the copies apart. A Windows DLL exports
// nothing unless asked, so the macro is empty there.
#define SH_OB_LOCAL_ __attribute__((visibility("hidden")))
#endif
// Strips one pair of parentheses, which lets a list with commas travel through other macros as one
// argument. With MgrArgs = (void, int, const char *), the text SH_OB_UNPAREN_ MgrArgs becomes
// void, int, const char * inside the template argument list.
#define SH_OB_UNPAREN_(...) __VA_ARGS__

// ---- what a handler says and reads ------------------------------------------------------
#define SET_META_RESULT(result) SH_GLOB_SHPTR->SetRes(result)
// Leaves a void handler with its result set. The hook loop puts the result back to MRES_IGNORED
// before it calls a handler, so a handler that returns without setting one counts as ignored and
// nothing carries over from the handler before it. The do/while (0) makes the two steps one
// statement, so the macro also works as the body of an if that has an else.
#define RETURN_META(result)         \
    do {                            \
        SET_META_RESULT(result);    \
        return;                     \
    } while (0)
// The result is set before value is evaluated. RunPhase copies the value to the override storage
// only from MRES_OVERRIDE up: with MRES_HANDLED (1) and value 5, 1 < 2 and the 5 is dropped, while
// with MRES_SUPERCEDE (3) the 5 is what the caller gets unless a later handler overrides it. In a
// post handler MRES_SUPERCEDE still replaces the return value, but the original has already run by
// then.
#define RETURN_META_VALUE(result, value) \
    do {                                 \
        SET_META_RESULT(result);         \
        return (value);                  \
    } while (0)
// The highest result among the handlers that have finished, over both phases: the hook function
// starts it at MRES_IGNORED and RunPhase raises it after a handler returns. After results 1, 2 and
// 0 it is 2. A handler's own result is not counted while that handler is still running.
#define META_RESULT_STATUS SH_GLOB_SHPTR->GetStatus()
// The result of the handler just before this one, which can be lower than the status: after
// results 2 and then 1, this is 1 while the status stays 2. RunPhase resets it when a phase
// begins, so the first post handler reads MRES_IGNORED whatever the pre handlers reported.
#define META_RESULT_PREVIOUS SH_GLOB_SHPTR->GetPrevRes()
// reinterpret_cast does not adjust the address, so type should be the interface the hook was
// declared on. To reach a class that has this interface as a base at a non-zero offset,
// static_cast the result afterwards; naming that class here would give a pointer off by the
// offset.
#define META_IFACEPTR(type) (reinterpret_cast<type *>(SH_GLOB_SHPTR->GetIfacePtr()))
// Meaningful in post handlers: what the original returned.
#define META_RESULT_ORIG_RET(type) ::SourceHook::Impl::StoredValue<type>(SH_GLOB_SHPTR->GetOrigRet())
// Only while the status is at least MRES_OVERRIDE (the core gives NULL before).
#define META_RESULT_OVERRIDE_RET(type) ::SourceHook::Impl::StoredValue<type>(SH_GLOB_SHPTR->GetOverrideRet())

// Recalls: the hooked method runs again with new parameters; the handlers after this one and
// the original see them, and this call's loop ends with this handler.
#define RETURN_META_NEWPARAMS(result, memfuncptr, newparams)                                               \
    do {                                                                                                     \
        SET_META_RESULT(result);                                                                             \
        SH_GLOB_SHPTR->DoRecall();                                                                           \
        (::SourceHook::Impl::RecallIface(SH_GLOB_SHPTR, memfuncptr)->*(memfuncptr))newparams;                \
        RETURN_META(MRES_SUPERCEDE);                                                                         \
    } while (0)
// The order matters: DoRecall announces the recall, the override value is stored for the handlers
// still to come, and then the method is called through its table, which enters the hook function
// again. Take result MRES_IGNORED, value 0 and newparams (7): 0 < 2, so the 0 is neither stored
// nor evaluated, and the inner call with 7 returns, say, 12. This handler hands back 12 with
// MRES_SUPERCEDE, so the outer call skips the original, which the inner one dealt with, and
// returns 12. newparams carries its own parentheses.
#define RETURN_META_VALUE_NEWPARAMS(result, value, memfuncptr, newparams)                                  \
    do {                                                                                                     \
        SET_META_RESULT(result);                                                                             \
        SH_GLOB_SHPTR->DoRecall();                                                                           \
        if ((result) >= ::SourceHook::MRES_OVERRIDE)                                                         \
            ::SourceHook::Impl::SetOverrideResult(SH_GLOB_SHPTR, memfuncptr, value);                         \
        RETURN_META_VALUE(::SourceHook::MRES_SUPERCEDE,                                                      \
                          (::SourceHook::Impl::RecallIface(SH_GLOB_SHPTR, memfuncptr)->*(memfuncptr))newparams); \
    } while (0)
// The recall for a void manual hook. There is no member pointer to call through, so the slot and
// signature come from the declaration's tag, and hookname is the bare name given there. The last
// argument is false where SH_MCALL passes true: a recall must go through the slot's hooks again so
// that the remaining handlers run.
#define RETURN_META_MNEWPARAMS(result, hookname, newparams)                                                 \
    do {                                                                                                     \
        SET_META_RESULT(result);                                                                             \
        SH_GLOB_SHPTR->DoRecall();                                                                           \
        ::SourceHook::Impl::MakeManualCaller<SH_MFHCLS_(hookname)>(SH_GLOB_SHPTR, SH_GLOB_SHPTR->GetIfacePtr(), \
                                                                    false) newparams;                        \
        RETURN_META(MRES_SUPERCEDE);                                                                         \
    } while (0)
// The manual form for a method with a return value. ECMFP() is a null member pointer, passed for
// its type alone: it tells SetOverrideResult the return type in which to store value. As in the
// interface form, the value has to be stored before the inner call starts, and result is expanded
// twice, so give it a plain constant.
#define RETURN_META_VALUE_MNEWPARAMS(result, value, hookname, newparams)                                   \
    do {                                                                                                     \
        SET_META_RESULT(result);                                                                             \
        SH_GLOB_SHPTR->DoRecall();                                                                           \
        if ((result) >= ::SourceHook::MRES_OVERRIDE)                                                         \
            ::SourceHook::Impl::SetOverrideResult(SH_GLOB_SHPTR, SH_MFHCLS_(hookname)::ECMFP(), value);      \
        RETURN_META_VALUE(::SourceHook::MRES_SUPERCEDE,                                                      \
                          ::SourceHook::Impl::MakeManualCaller<SH_MFHCLS_(hookname)>(                        \
                              SH_GLOB_SHPTR, SH_GLOB_SHPTR->GetIfacePtr(), false) newparams);                \
    } while (0)

// ---- declarations -----------------------------------------------------------------------
#define SH_FHCLS_(Iface, Method, overload) SH_OBFHCls_##Iface##_##Method##_##overload
// The tag type of a manual hook. The name is pasted into an identifier, so it must be one plain
// word, and a second declaration of the same name in one scope is a redefinition. Adding,
// removing, recalling, reconfiguring and SH_MCALL all find the declaration through this type, so
// it must come before them in the translation unit.
#define SH_MFHCLS_(name) SH_OBMFHCls_##name

// What every declaration's tag holds besides its types.
#define SH_OB_TAG_COMMON_                                                         \
    static ::SourceHook::ISourceHook *Core() { return SH_GLOB_SHPTR; }            \
    static ::SourceHook::Plugin Plug() { return SH_GLOB_PLUGPTR; }                \
    static Func &Instance() {                                                     \
        static Func instance;                                                     \
        return instance;                                                          \
    }

// The add and remove functions of an interface declaration; overloads of one method differ
// by their handler type.
#define SH_OB_FH_FUNCS_(Iface, Method, overload)                                                          \
    inline int SH_FHAdd_##Iface##_##Method(void *iface, ::SourceHook::AddHookMode mode, bool post,         \
                                           const SH_FHCLS_(Iface, Method, overload)::Manager::Handler &h) { \
        return ::SourceHook::Impl::AddDeclared<SH_FHCLS_(Iface, Method, overload)>(iface, mode, post, h);  \
    }                                                                                                      \
    inline bool SH_FHRemove_##Iface##_##Method(void *iface, bool post,                                     \
                                               const SH_FHCLS_(Iface, Method, overload)::Manager::Handler &h) { \
        return ::SourceHook::Impl::RemoveDeclared<SH_FHCLS_(Iface, Method, overload)>(iface, post, h);     \
    }                                                                                                      \
    static_assert(true, "")

// attr is SH_NOATTRIB or const; overload numbers the declarations of one overloaded method.
#define SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, Params)                                  \
    struct SH_OB_LOCAL_ SH_FHCLS_(Iface, Method, overload) {                                        \
        typedef Ret(Iface::*MFP) Params attr;                                                        \
        typedef ::SourceHook::Impl::DeclFor<SH_FHCLS_(Iface, Method, overload), MFP> Decl;          \
        typedef Decl::Manager Manager;                                                               \
        typedef Decl::Func Func;                                                                     \
        SH_OB_TAG_COMMON_                                                                            \
        static constexpr ::SourceHook::MemFuncInfo Initial() { return {false, 0, -1, 0}; }          \
        static void Refresh(::SourceHook::MemFuncInfo &mfi) {                                        \
            mfi = ::SourceHook::Impl::DecodeMemFunc(static_cast<MFP>(&Iface::Method));               \
        }                                                                                            \
    };                                                                                               \
    SH_OB_FH_FUNCS_(Iface, Method, overload)

// A variadic method (fixed..., const char *fmt, ...): MgrArgs = (Ret, fixed..., const char *),
// FuncArgs = (Ret[, fixed...]).
#define SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, Params, MgrArgs, FuncArgs)           \
    struct SH_OB_LOCAL_ SH_FHCLS_(Iface, Method, overload) {                                          \
        typedef Ret(Iface::*MFP) Params attr;                                                          \
        typedef ::SourceHook::Impl::HookManager<SH_FHCLS_(Iface, Method, overload),                    \
                                                SH_OB_UNPAREN_ MgrArgs> Manager;                       \
        typedef ::SourceHook::Impl::VafmtHookFunc<SH_FHCLS_(Iface, Method, overload),                  \
                                                  SH_OB_UNPAREN_ FuncArgs> Func;                       \
        SH_OB_TAG_COMMON_                                                                              \
        static constexpr ::SourceHook::MemFuncInfo Initial() { return {false, 0, -1, 0}; }            \
        static void Refresh(::SourceHook::MemFuncInfo &mfi) {                                          \
            mfi = ::SourceHook::Impl::DecodeMemFunc(static_cast<MFP>(&Iface::Method));                 \
        }                                                                                              \
    };                                                                                                 \
    SH_OB_FH_FUNCS_(Iface, Method, overload)

// Manual hooks: no interface class; the slot is given here and SH_MANUALHOOK_RECONFIGURE may
// move it at run time.
#define SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, Params)                  \
    struct SH_OB_LOCAL_ SH_MFHCLS_(name) {                                                       \
        typedef Ret(::SourceHook::EmptyClass::*ECMFP) Params;                                     \
        typedef ::SourceHook::Impl::DeclFor<SH_MFHCLS_(name), ECMFP> Decl;                        \
        typedef Decl::Manager Manager;                                                            \
        typedef Decl::Func Func;                                                                  \
        SH_OB_TAG_COMMON_                                                                         \
        static constexpr ::SourceHook::MemFuncInfo Initial() {                                    \
            return {true, (thisptroffs), (vtblidx), (vtbloffs)};                                  \
        }                                                                                         \
        static void Refresh(::SourceHook::MemFuncInfo &) {}                                       \
    };                                                                                            \
    static_assert(true, "")

// The digit is the number of parameters. SH_DECL_HOOK2(IFoo, Bar, SH_NOATTRIB, 0, int, int, float)
// yields the type int (IFoo::*)(int, float), and &IFoo::Bar is cast to it, so a signature or const
// that does not match the method fails to compile. Iface and Method are pasted into names: an
// interface inside a namespace needs an unqualified alias first.
#define SH_DECL_HOOK0(Iface, Method, attr, overload, Ret) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, ())
// Expands to the same code as the form above with Ret given as void. Such a hook keeps no return
// values, and its handlers leave with RETURN_META rather than RETURN_META_VALUE.
#define SH_DECL_HOOK0_void(Iface, Method, attr, overload) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, ())
// The p arguments are types, not values. A type with a comma outside parentheses, such as a
// two-argument template, would be split into two macro arguments, so give it a typedef first.
#define SH_DECL_HOOK1(Iface, Method, attr, overload, Ret, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1))
#define SH_DECL_HOOK1_void(Iface, Method, attr, overload, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1))
// Overloads of one method share the names of their add and remove functions and need different
// overload numbers, or their tags collide. For Bar(int) as 0 and Bar(int, int) as 1, the handler's
// type, Delegate<R, int> or Delegate<R, int, int>, picks the declaration. That type does not
// record const, so two overloads that differ in const alone cannot both be declared in one scope.
#define SH_DECL_HOOK2(Iface, Method, attr, overload, Ret, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2))
#define SH_DECL_HOOK2_void(Iface, Method, attr, overload, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2))
// A by-value parameter is copied on its way to a handler, so a handler that changes its copy
// affects neither the next handler nor the original; the NEWPARAMS macros are the way to change
// it. A reference parameter names the caller's object throughout, and changes to that are seen by
// everyone after.
#define SH_DECL_HOOK3(Iface, Method, attr, overload, Ret, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3))
#define SH_DECL_HOOK3_void(Iface, Method, attr, overload, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3))
// Ret must be default-constructible and assignable, because the hook function keeps the
// original's, the override's and the last handler's value in locals that start out
// value-initialised. A reference return is exempt: it is held as a pointer that starts null, so a
// handler that supercedes the call has to return a real object.
#define SH_DECL_HOOK4(Iface, Method, attr, overload, Ret, p1, p2, p3, p4) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4))
#define SH_DECL_HOOK4_void(Iface, Method, attr, overload, p1, p2, p3, p4) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4))
#define SH_DECL_HOOK5(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5))
#define SH_DECL_HOOK5_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5))
#define SH_DECL_HOOK6(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6))
#define SH_DECL_HOOK6_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6))
#define SH_DECL_HOOK7(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_HOOK7_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_HOOK8(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8))
#define SH_DECL_HOOK8_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8))
// Nine is a limit of these macro lists alone. The hook code in sh_hookman.h takes parameter packs,
// so a tenth parameter needs just another pair of macros of this shape.
#define SH_DECL_HOOK9(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, p9))
#define SH_DECL_HOOK9_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8, p9))

// The digit leaves out the format string: this form is for a method (const char *, ...). Its
// handlers take one const char *, the finished text, and no variable arguments. The text is built
// in a buffer of STRBUF_LEN bytes, so at most 4095 characters and the terminator fit; the rest is
// cut off, for the original as well.
#define SH_DECL_HOOK0_vafmt(Iface, Method, attr, overload, Ret)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (const char *, ...), \
                        (Ret, const char *), (Ret))
// For a call with ("%d items", 3) the handlers get "3 items" and the original is called with
// ("%s", "3 items"). Going through "%s" keeps a percent sign in the finished text from being read
// as a format again. The text lives in the hook function's stack frame, so a handler that wants to
// keep it must copy it.
#define SH_DECL_HOOK0_void_vafmt(Iface, Method, attr, overload)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (const char *, ...), \
                        (void, const char *), (void))
// The fixed parameters come before the format. With Ret void and p1 int, the handlers have the
// signature void(int, const char *), while the hook function is given (void, int) because
// VafmtHookFunc adds the format and the ellipsis itself.
#define SH_DECL_HOOK1_vafmt(Iface, Method, attr, overload, Ret, p1)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, const char *, ...), \
                        (Ret, p1, const char *), (Ret, p1))
// The two lists must stay in step, the first being the second plus const char *. The hook function
// builds its manager type from its own list; if the lists differed, that would be another
// HookManager instantiation, with an ms_HI the core never filled in. The p arguments land in
// template argument lists here, so they must be bare types without parameter names.
#define SH_DECL_HOOK1_void_vafmt(Iface, Method, attr, overload, p1)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, const char *, ...), \
                        (void, p1, const char *), (void, p1))
// The prototype handed to the core counts the text as an ordinary parameter: two fixed ones give
// numOfParams 3 and four entries in the parameter table, entry 0 being the layout marker.
#define SH_DECL_HOOK2_vafmt(Iface, Method, attr, overload, Ret, p1, p2)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, const char *, ...), \
                        (Ret, p1, p2, const char *), (Ret, p1, p2))
#define SH_DECL_HOOK2_void_vafmt(Iface, Method, attr, overload, p1, p2)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, const char *, ...), \
                        (void, p1, p2, const char *), (void, p1, p2))
#define SH_DECL_HOOK3_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, const char *, ...), \
                        (Ret, p1, p2, p3, const char *), (Ret, p1, p2, p3))
#define SH_DECL_HOOK3_void_vafmt(Iface, Method, attr, overload, p1, p2, p3)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, const char *, ...), \
                        (void, p1, p2, p3, const char *), (void, p1, p2, p3))
#define SH_DECL_HOOK4_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, const char *, ...), \
                        (Ret, p1, p2, p3, p4, const char *), (Ret, p1, p2, p3, p4))
#define SH_DECL_HOOK4_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, const char *, ...), \
                        (void, p1, p2, p3, p4, const char *), (void, p1, p2, p3, p4))
#define SH_DECL_HOOK5_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, const char *, ...), \
                        (Ret, p1, p2, p3, p4, p5, const char *), (Ret, p1, p2, p3, p4, p5))
#define SH_DECL_HOOK5_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, const char *, ...), \
                        (void, p1, p2, p3, p4, p5, const char *), (void, p1, p2, p3, p4, p5))
#define SH_DECL_HOOK6_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, const char *, ...), \
                        (Ret, p1, p2, p3, p4, p5, p6, const char *), (Ret, p1, p2, p3, p4, p5, p6))
#define SH_DECL_HOOK6_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, const char *, ...), \
                        (void, p1, p2, p3, p4, p5, p6, const char *), (void, p1, p2, p3, p4, p5, p6))
#define SH_DECL_HOOK7_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, const char *, ...), \
                        (Ret, p1, p2, p3, p4, p5, p6, p7, const char *), (Ret, p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_HOOK7_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, const char *, ...), \
                        (void, p1, p2, p3, p4, p5, p6, p7, const char *), (void, p1, p2, p3, p4, p5, p6, p7))
#define SH_DECL_HOOK8_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, const char *, ...), \
                        (Ret, p1, p2, p3, p4, p5, p6, p7, p8, const char *), (Ret, p1, p2, p3, p4, p5, p6, p7, p8))
#define SH_DECL_HOOK8_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8, const char *, ...), \
                        (void, p1, p2, p3, p4, p5, p6, p7, p8, const char *), (void, p1, p2, p3, p4, p5, p6, p7, p8))
#define SH_DECL_HOOK9_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9)                                   \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, p9, const char *, ...), \
                        (Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9, const char *), (Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9))
#define SH_DECL_HOOK9_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8, p9)                                  \
    SH_DECL_HOOK_VAFMT_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8, p9, const char *, ...), \
                        (void, p1, p2, p3, p4, p5, p6, p7, p8, p9, const char *), (void, p1, p2, p3, p4, p5, p6, p7, p8, p9))

// The order here is index, table offset, this offset, while MemFuncInfo is filled as {true,
// thisptroffs, vtblidx, vtbloffs}: (Foo, 12, 0, 4, int) starts as {true, 4, 12, 0}. The numbers
// must be compile-time constants, since Initial() is constexpr. Refresh() does nothing for a
// manual hook, because the manager calls it whenever the core asks, and writing the declared
// numbers back would undo a reconfiguration.
#define SH_DECL_MANUALHOOK0(name, vtblidx, vtbloffs, thisptroffs, Ret) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, ())
#define SH_DECL_MANUALHOOK0_void(name, vtblidx, vtbloffs, thisptroffs) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, ())
// No method exists for the compiler to compare with, so Ret and the parameter types have to match
// the function in the slot exactly. A wrong list still compiles, and then arguments are read from
// the wrong places; on 32-bit Windows, where the called member function pops its arguments, it
// also unbalances the stack.
#define SH_DECL_MANUALHOOK1(name, vtblidx, vtbloffs, thisptroffs, Ret, p1) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1))
#define SH_DECL_MANUALHOOK1_void(name, vtblidx, vtbloffs, thisptroffs, p1) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1))
// There is no overload number because the name alone identifies a manual hook. Two overloads sit
// in two slots, so declare them under two names.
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
#define SH_DECL_MANUALHOOK9(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, p9))
#define SH_DECL_MANUALHOOK9_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2, p3, p4, p5, p6, p7, p8, p9))

// Moves a manual hook to another slot: the core drops this plug-in's hooks made through it
// (and hands other plug-ins' hooks in that slot to another manager), then the slot changes.
#define SH_MANUALHOOK_RECONFIGURE(name, vtblidx, vtbloffs, thisptroffs) \
    ::SourceHook::Impl::Reconfigure<SH_MFHCLS_(name)>((vtblidx), (vtbloffs), (thisptroffs))

// ---- handlers ---------------------------------------------------------------------------
// SH_MEMBER(object, &Class::Handler), SH_STATIC(&Handler): the handler's signature is the
// hook's, exactly (the add macro picks the declaration by it).
#define SH_MEMBER(inst, func) ::SourceHook::MakeDelegate((inst), (func))
// The signature is deduced from the function pointer. An overloaded function therefore needs a
// cast to the wanted type, and a captureless lambda needs a unary plus to become a pointer first.
// Two delegates made from the same function compare equal, which is what lets a removal build its
// handler afresh.
#define SH_STATIC(func) ::SourceHook::MakeDelegate(func)

// ---- adding and removing ----------------------------------------------------------------
// An add gives the hook's id (0 on failure); a removal names the same instance, handler and
// phase as its add, or the id. post false: the handler runs before the hooked function.
#define SH_ADD_HOOK(Iface, Method, ifaceptr, handler, post) \
    SH_FHAdd_##Iface##_##Method(::SourceHook::Impl::AsIface<Iface>(ifaceptr), ::SourceHook::Hook_Normal, (post), (handler))
// Every instance that shares the instance's table.
#define SH_ADD_VPHOOK(Iface, Method, ifaceptr, handler, post) \
    SH_FHAdd_##Iface##_##Method(::SourceHook::Impl::AsIface<Iface>(ifaceptr), ::SourceHook::Hook_VP, (post), (handler))
// Every instance of the table given.
#define SH_ADD_DVPHOOK(Iface, Method, vtable, handler, post) \
    SH_FHAdd_##Iface##_##Method(reinterpret_cast<void *>(vtable), ::SourceHook::Hook_DVP, (post), (handler))
// Builds a new handler that is compared with the stored ones, so it need not be the object passed
// to the add, just an equal one: the same object and method, or the same function. ifaceptr goes
// through the same AsIface conversion as in the add, so a pointer to a derived class leads to the
// same interface address both times.
#define SH_REMOVE_HOOK(Iface, Method, ifaceptr, handler, post) \
    SH_FHRemove_##Iface##_##Method(::SourceHook::Impl::AsIface<Iface>(ifaceptr), (post), (handler))
// Needs neither instance nor handler, so it suits a hook whose instance pointer or handler is no
// longer at hand, and one added by table with SH_ADD_DVPHOOK. Keep the id from the add for this; 0
// was a failed add and names no hook.
#define SH_REMOVE_HOOK_ID(hookid) SH_GLOB_SHPTR->RemoveHookByID(hookid)

// The pointer is passed on without conversion to an interface, and the declared this offset is
// applied to it: with thisptroffs 8 the hooked instance is at ifaceptr + 8. Pass the pointer the
// offsets were worked out for, since a pointer to another base of the same object would shift
// everything.
#define SH_ADD_MANUALHOOK(name, ifaceptr, handler, post) \
    ::SourceHook::Impl::AddManual<SH_MFHCLS_(name)>(::SourceHook::Impl::Untyped(ifaceptr), ::SourceHook::Hook_Normal, (post), (handler))
// The instance serves to find the table. A derived class has a table of its own, so its instances
// are not covered by a hook placed through an instance of the base.
#define SH_ADD_MANUALVPHOOK(name, ifaceptr, handler, post) \
    ::SourceHook::Impl::AddManual<SH_MFHCLS_(name)>(::SourceHook::Impl::Untyped(ifaceptr), ::SourceHook::Hook_VP, (post), (handler))
// For use when no instance is at hand. vtable is the value an instance would hold in its table
// pointer, the address of the first slot. Under the Itanium C++ ABI used by GCC, a class's table
// symbol starts two words before that, so the symbol's own address is not the right value.
#define SH_ADD_MANUALDVPHOOK(name, vtable, handler, post) \
    ::SourceHook::Impl::AddManual<SH_MFHCLS_(name)>(reinterpret_cast<void *>(vtable), ::SourceHook::Hook_DVP, (post), (handler))
// Use the name, pointer, handler and phase of the add, and do it before any
// SH_MANUALHOOK_RECONFIGURE of that name: reconfiguring drops the hooks of the old slot, so
// nothing is left to remove afterwards.
#define SH_REMOVE_MANUALHOOK(name, ifaceptr, handler, post) \
    ::SourceHook::Impl::RemoveManual<SH_MFHCLS_(name)>(::SourceHook::Impl::Untyped(ifaceptr), (post), (handler))

// The older forms, still accepted.
#define SH_ADD_HOOK_STATICFUNC(Iface, Method, ifaceptr, function, post) \
    SH_ADD_HOOK(Iface, Method, ifaceptr, SH_STATIC(function), post)
// function is the full &Class::Handler expression. The handler keeps the bare object pointer and
// does not own the object, so remove the hook before the object is destroyed, or the next hooked
// call runs on freed memory.
#define SH_ADD_HOOK_MEMFUNC(Iface, Method, ifaceptr, object, function, post) \
    SH_ADD_HOOK(Iface, Method, ifaceptr, SH_MEMBER(object, function), post)
// The older forms expand to the newer ones, so a hook added with either can be removed with the
// other.
#define SH_REMOVE_HOOK_STATICFUNC(Iface, Method, ifaceptr, function, post) \
    SH_REMOVE_HOOK(Iface, Method, ifaceptr, SH_STATIC(function), post)
// The object takes part in the comparison: the same member function on a different object is a
// different handler and leaves the hook in place.
#define SH_REMOVE_HOOK_MEMFUNC(Iface, Method, ifaceptr, object, function, post) \
    SH_REMOVE_HOOK(Iface, Method, ifaceptr, SH_MEMBER(object, function), post)
#define SH_ADD_MANUALHOOK_STATICFUNC(name, ifaceptr, function, post) \
    SH_ADD_MANUALHOOK(name, ifaceptr, SH_STATIC(function), post)
#define SH_ADD_MANUALHOOK_MEMFUNC(name, ifaceptr, object, function, post) \
    SH_ADD_MANUALHOOK(name, ifaceptr, SH_MEMBER(object, function), post)
#define SH_REMOVE_MANUALHOOK_STATICFUNC(name, ifaceptr, function, post) \
    SH_REMOVE_MANUALHOOK(name, ifaceptr, SH_STATIC(function), post)
#define SH_REMOVE_MANUALHOOK_MEMFUNC(name, ifaceptr, object, function, post) \
    SH_REMOVE_MANUALHOOK(name, ifaceptr, SH_MEMBER(object, function), post)

// ---- calling past the hooks -------------------------------------------------------------
// No call-class objects any more: SH_GET_CALLCLASS is the pointer itself. SH_CALL(ptr,
// &Iface::Method)(args...) runs the instance's original function, past the hooks of that slot.
#define SH_GET_CALLCLASS(ptr) (ptr)
// Lets code that pairs a get with a release keep compiling. The argument is dropped unevaluated,
// so side effects written in it do not happen.
#define SH_RELEASE_CALLCLASS(ptr) ((void)0)
// Yields something to call, so the arguments follow in a second pair of parentheses: SH_CALL(ptr,
// &IFoo::Bar)(1, 2). A handler that called the hooked method directly on the same instance would
// enter the hook function again and could recurse without end; this avoids that. An overloaded
// method needs a cast to pick the member pointer.
#define SH_CALL(ptr, mfp) ::SourceHook::Impl::MakeCaller(SH_GLOB_SHPTR, (ptr), (mfp))
// The same for a manual hook's slot: SH_MCALL(ptr, name)(args...).
#define SH_GET_MCALLCLASS(ptr, size) (ptr)
// The pointer comes first here, the reverse of SH_ADD_MANUALHOOK, which takes the name first. The
// true asks for the original function; the recall macros pass false to the same helper because
// they want the hooks to run.
#define SH_MCALL(ptr, name) ::SourceHook::Impl::MakeManualCaller<SH_MFHCLS_(name)>(SH_GLOB_SHPTR, (ptr), true)
// The original entry of a patched slot, NULL when the slot is not hooked.
#define SH_GET_ORIG_VFNPTR_ENTRY(inst, mfp) \
    SH_GLOB_SHPTR->GetOrigVfnPtrEntry(::SourceHook::Impl::SlotOf((inst), (mfp)))

// The macros a plug-in writes: hook declarations, adding and removing hooks, call classes, and
// what a handler says and reads while it runs.
//
// A translation unit that uses them sees the plug-in's globals SH_GLOB_SHPTR (default g_SHPtr:
// the core Metamod:Source hands out as "ISourceHook") and SH_GLOB_PLUGPTR (default g_PLID).
// A declaration may be repeated word for word in several translation units; it names the same
// hook manager.
#pragma once
#include "sourcehook/sh_calls.h"
#include "sourcehook/sh_handler.h"
#include "sourcehook/sh_hookman.h"
#include "sourcehook/sh_iface.h"
#include "sourcehook/sh_memfuncinfo.h"

#ifndef SH_GLOB_SHPTR
// The default only stands if a translation unit has not defined its own name before including this
// header. The name is looked up where a macro is used, and a declaration macro uses it inside
// Core(), an ordinary member function, so the global must already be declared above the first
// SH_DECL_ line.
#define SH_GLOB_SHPTR g_SHPtr
#endif
#ifndef SH_GLOB_PLUGPTR
// Plug() returns this global each time it is called, so the id need not be known when a hook is
// declared, but it must hold the plug-in's real id before the first hook is added.
#define SH_GLOB_PLUGPTR g_PLID
#endif

#define SH_NOATTRIB

// Hook managers of two libraries loaded into one process must never merge.
#if defined(_WIN32)
#define SH_LOCAL_
#else
// Two plug-ins that hook the same method produce structs with identical names, and the ELF dynamic
// linker may bind both to one copy of their inline functions and statics. Hidden visibility, which
// template instantiations over the struct take on too, keeps a copy per library. Windows DLLs do
// not merge such symbols, hence the empty definition there.
#define SH_LOCAL_ __attribute__((visibility("hidden")))
#endif

// ---- inside a handler (only while a hooked call runs it) ---------------------------------
#define SET_META_RESULT(result) SH_GLOB_SHPTR->SetRes(result)
// For handlers that return void. The result travels to the core through SetRes and not through the
// return, so it has to be set first. The do/while wrapper makes the pair one statement, so it can
// stand as the body of an if without braces.
#define RETURN_META(result)      \
    do {                         \
        SET_META_RESULT(result); \
        return;                  \
    } while (0)
// The result is set before value is evaluated. RETURN_META_VALUE_NEWPARAMS relies on being able to
// pass a whole repeated call as value: the outer call is then already marked superseded while the
// repeated one runs. A value has to be given even with MRES_IGNORED or MRES_HANDLED, because the
// handler must return something, but it counts only from MRES_OVERRIDE up.
#define RETURN_META_VALUE(result, value) \
    do {                                 \
        SET_META_RESULT(result);         \
        return (value);                  \
    } while (0)
// Calls the hooked method again, on the same instance, with new parameters: the handlers after
// this one (and the original, unless superseded) then see the new ones; this handler's result
// and the status so far carry over into that call, and this call ends with its outcome.
// memfuncptr is &Iface::Method as declared; newparams the parenthesised new arguments.
#define RETURN_META_NEWPARAMS(result, memfuncptr, newparams)                                    \
    do {                                                                                        \
        SET_META_RESULT(result);                                                                \
        SH_GLOB_SHPTR->DoRecall();                                                              \
        (::SourceHook::Impl::RecallIface(SH_GLOB_SHPTR, memfuncptr)->*(memfuncptr)) newparams;  \
        RETURN_META(::SourceHook::MRES_SUPERCEDE);                                                            \
    } while (0)
// The same with a value: with MRES_OVERRIDE or MRES_SUPERCEDE, value is the override the
// repeated call starts from (it returns before this handler could have set it).
#define RETURN_META_VALUE_NEWPARAMS(result, value, memfuncptr, newparams)                                  \
    do {                                                                                                   \
        SET_META_RESULT(result);                                                                           \
        SH_GLOB_SHPTR->DoRecall();                                                                         \
        if ((result) >= ::SourceHook::MRES_OVERRIDE) ::SourceHook::Impl::SetOverride(SH_GLOB_SHPTR, memfuncptr, value);  \
        RETURN_META_VALUE(::SourceHook::MRES_SUPERCEDE,                                                                  \
                          (::SourceHook::Impl::RecallIface(SH_GLOB_SHPTR, memfuncptr)->*(memfuncptr)) newparams); \
    } while (0)
// Manual hooks: the slot as the declaration is configured now.
#define RETURN_META_MNEWPARAMS(result, hookname, newparams)                            \
    do {                                                                               \
        SET_META_RESULT(result);                                                       \
        SH_GLOB_SHPTR->DoRecall();                                                     \
        ::SourceHook::Impl::ManualRecall<SH_MFHCLS_(hookname)>(SH_GLOB_SHPTR) newparams; \
        RETURN_META(::SourceHook::MRES_SUPERCEDE);                                                   \
    } while (0)
// The order matters: the handler's result goes in first, DoRecall then prepares the carry-over,
// and the override is stored before the repeated call starts from it. With MRES_OVERRIDE, 2 >= 2
// holds and value is stored; with MRES_HANDLED, 1 >= 2 fails and value is not even evaluated. The
// final MRES_SUPERCEDE keeps the outer call from running the original a second time. result is
// expanded twice, so pass a plain constant.
#define RETURN_META_VALUE_MNEWPARAMS(result, value, hookname, newparams)                                      \
    do {                                                                                                      \
        SET_META_RESULT(result);                                                                              \
        SH_GLOB_SHPTR->DoRecall();                                                                            \
        if ((result) >= ::SourceHook::MRES_OVERRIDE)                                                                        \
            ::SourceHook::Impl::SetManualOverride<SH_MFHCLS_(hookname)>(SH_GLOB_SHPTR, value);                \
        RETURN_META_VALUE(::SourceHook::MRES_SUPERCEDE, ::SourceHook::Impl::ManualRecall<SH_MFHCLS_(hookname)>(SH_GLOB_SHPTR) newparams); \
    } while (0)
// Results are compared as numbers. After handlers that reported MRES_HANDLED (1), MRES_SUPERCEDE
// (3) and MRES_IGNORED (0), the next handler reads 3 here, so a later, weaker result does not undo
// a stronger one.
#define META_RESULT_STATUS SH_GLOB_SHPTR->GetStatus()
// Only the handler just before this one counts. In the sequence 1, 3, 0 the next handler reads 0
// here although the status is 3, so use the status to learn whether the original will be skipped.
#define META_RESULT_PREVIOUS SH_GLOB_SHPTR->GetPrevRes()
// The core hands out a void pointer and the cast adjusts nothing. type must therefore be the class
// whose address was hooked; naming a derived class that holds this base at a nonzero offset gives
// a wrong pointer.
#define META_IFACEPTR(type) (reinterpret_cast<type *>(SH_GLOB_SHPTR->GetIfacePtr()))
// In a post handler: what the original returned. For T& the stored value is a carrier of T*.
#define META_RESULT_ORIG_RET(type) ::SourceHook::Impl::StoredValue<type>(SH_GLOB_SHPTR->GetOrigRet())
// Once a handler has returned MRES_OVERRIDE or MRES_SUPERCEDE: the value that will be returned.
#define META_RESULT_OVERRIDE_RET(type) ::SourceHook::Impl::StoredValue<type>(SH_GLOB_SHPTR->GetOverrideRet())

// ---- declarations -----------------------------------------------------------------------
#define SH_FHCLS_(Iface, Method, overload) SH_FHCls_##Iface##_##Method##_##overload
// The declaring, adding, recalling and calling macros for manual hooks all reach the struct
// through this one name, so a manual hook is known by its name alone. The prefix differs from that
// of SH_FHCLS_, which keeps the two kinds of declaration from colliding.
#define SH_MFHCLS_(name) SH_MFHCls_##name

// attr is SH_NOATTRIB or const; overload numbers the declarations of one overloaded method.
#define SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, Params)                                           \
    struct SH_LOCAL_ SH_FHCLS_(Iface, Method, overload) {                                                    \
        typedef Ret(Iface::*MFP) Params attr;                                                                 \
        typedef ::SourceHook::Impl::HookManagerFor<SH_FHCLS_(Iface, Method, overload), MFP> Gen;             \
        static ::SourceHook::ISourceHook *Core() { return SH_GLOB_SHPTR; }                                    \
        static ::SourceHook::Plugin Plug() { return SH_GLOB_PLUGPTR; }                                        \
        static constexpr ::SourceHook::MemFuncInfo Initial() { return {false, 0, -1, 0}; }                   \
        static void Refresh(::SourceHook::MemFuncInfo &mfi) {                                                 \
            mfi = ::SourceHook::Impl::DecodeMemFunc(static_cast<MFP>(&Iface::Method));                        \
        }                                                                                                     \
    };                                                                                                        \
    inline bool SH_FHAdd_##Iface##_##Method(void *iface, bool post,                                           \
                                            const SH_FHCLS_(Iface, Method, overload)::Gen::Handler &handler) { \
        return ::SourceHook::Impl::AddDeclared<SH_FHCLS_(Iface, Method, overload)>(iface, post, handler);      \
    }                                                                                                         \
    inline bool SH_FHRemove_##Iface##_##Method(void *iface, bool post,                                        \
                                               const SH_FHCLS_(Iface, Method, overload)::Gen::Handler &handler) { \
        return ::SourceHook::Impl::RemoveDeclared<SH_FHCLS_(Iface, Method, overload)>(iface, post, handler);   \
    }                                                                                                         \
    static_assert(true, "")

// The digit is the number of parameters. The numbered forms exist to gather the types into one
// parenthesised list, so that SH_DECL_HOOK_ takes a single Params argument whatever the count.
// Iface and Method are pasted into identifiers, so both must be plain names without a namespace
// qualifier.
#define SH_DECL_HOOK0(Iface, Method, attr, overload, Ret) SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, ())
// The _void forms just fill in void as Ret; writing void in the form above expands to the same
// declaration.
#define SH_DECL_HOOK0_void(Iface, Method, attr, overload) SH_DECL_HOOK_(Iface, Method, attr, overload, void, ())
// The parameter types must match the method exactly. Refresh casts &Iface::Method to the pointer
// type built from them, and that cast picks the matching overload, so a wrong type or a missing
// const fails to compile instead of hooking another slot.
#define SH_DECL_HOOK1(Iface, Method, attr, overload, Ret, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1))
// Overloads of one method need different overload numbers, or their structs would be defined twice
// under one name. Their SH_FHAdd_ and SH_FHRemove_ functions do share a name, and the compiler
// chooses among them by the handler's type, which is why SH_ADD_HOOK asks for no number.
#define SH_DECL_HOOK1_void(Iface, Method, attr, overload, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1))
// For example, SH_DECL_HOOK2(Foo, Bar, const, 0, int, float, char *) builds the type int
// (Foo::*)(float, char *) const and names its struct SH_FHCls_Foo_Bar_0.
#define SH_DECL_HOOK2(Iface, Method, attr, overload, Ret, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2))
// The expansion defines a struct and two inline functions, so it belongs at namespace scope and
// not inside a function or class. It ends in a static_assert that only serves to take the
// semicolon written after the macro.
#define SH_DECL_HOOK2_void(Iface, Method, attr, overload, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2))
// The parameters are used as bare types, so a function pointer can be given as int (*)(int). A
// type with a comma outside parentheses, such as std::map<int, int>, is split by the preprocessor
// into two arguments and needs a typedef first.
#define SH_DECL_HOOK3(Iface, Method, attr, overload, Ret, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3))
#define SH_DECL_HOOK3_void(Iface, Method, attr, overload, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3))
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
// Nine is the longest list these macros gather. SH_DECL_HOOK_ itself does not count parameters, so
// the limit is in this family and not in the struct it generates.
#define SH_DECL_HOOK9(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, p9))
#define SH_DECL_HOOK9_void(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8, p9))

// "_vafmt" declarations: the method is Ret Method(p1..pn, const char *fmt, ...); handlers take
// (p1..pn, const char *text) with the arguments already formatted, and the original gets the
// text through "%s".
#define SH_DECL_HOOK0_vafmt(Iface, Method, attr, overload, Ret) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (const char *, ...))
// The expansion differs from a plain declaration only in its parameter list, so the ellipsis in
// the pointer type is all that marks the hook as variadic. It also settles the calling convention:
// on 32-bit Windows a variadic member function is cdecl and takes this on the stack, unlike other
// members.
#define SH_DECL_HOOK0_void_vafmt(Iface, Method, attr, overload) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (const char *, ...))
// The digit counts the parameters before the format string. This form therefore stands for (p1,
// const char *, ...), and its handlers take two parameters: p1 and the finished text.
#define SH_DECL_HOOK1_vafmt(Iface, Method, attr, overload, Ret, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, const char *, ...))
// Passing the text on through "%s" matters when it contains a percent sign. A caller's "100%%" is
// formatted to "100%"; used as a format again, that lone percent would be read as the start of a
// conversion.
#define SH_DECL_HOOK1_void_vafmt(Iface, Method, attr, overload, p1) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, const char *, ...))
#define SH_DECL_HOOK2_vafmt(Iface, Method, attr, overload, Ret, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, const char *, ...))
// The arguments are formatted once for the whole call into a buffer of STRBUF_LEN (4096) bytes, so
// the text has to fit there together with its terminating zero.
#define SH_DECL_HOOK2_void_vafmt(Iface, Method, attr, overload, p1, p2) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, const char *, ...))
#define SH_DECL_HOOK3_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, const char *, ...))
#define SH_DECL_HOOK3_void_vafmt(Iface, Method, attr, overload, p1, p2, p3) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, const char *, ...))
#define SH_DECL_HOOK4_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, const char *, ...))
#define SH_DECL_HOOK4_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, const char *, ...))
#define SH_DECL_HOOK5_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, const char *, ...))
#define SH_DECL_HOOK5_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, const char *, ...))
#define SH_DECL_HOOK6_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, const char *, ...))
#define SH_DECL_HOOK6_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, const char *, ...))
#define SH_DECL_HOOK7_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, const char *, ...))
#define SH_DECL_HOOK7_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, const char *, ...))
#define SH_DECL_HOOK8_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, const char *, ...))
#define SH_DECL_HOOK8_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8, const char *, ...))
#define SH_DECL_HOOK9_vafmt(Iface, Method, attr, overload, Ret, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, Ret, (p1, p2, p3, p4, p5, p6, p7, p8, p9, const char *, ...))
#define SH_DECL_HOOK9_void_vafmt(Iface, Method, attr, overload, p1, p2, p3, p4, p5, p6, p7, p8, p9) \
    SH_DECL_HOOK_(Iface, Method, attr, overload, void, (p1, p2, p3, p4, p5, p6, p7, p8, p9, const char *, ...))

// Manual hooks: no interface class; the slot is given here and SH_MANUALHOOK_RECONFIGURE may
// move it at run time. Adding passes the thisptroffs declared here.
#define SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, Params)                      \
    struct SH_LOCAL_ SH_MFHCLS_(name) {                                                             \
        typedef Ret(::SourceHook::EmptyClass::*ECMFP) Params;                                       \
        typedef Ret RetType;                                                                        \
        typedef ::SourceHook::Impl::HookManagerFor<SH_MFHCLS_(name), ECMFP> Gen;                    \
        enum { DeclaredThisPtrOffs = (thisptroffs) };                                               \
        static ::SourceHook::ISourceHook *Core() { return SH_GLOB_SHPTR; }                          \
        static ::SourceHook::Plugin Plug() { return SH_GLOB_PLUGPTR; }                              \
        static constexpr ::SourceHook::MemFuncInfo Initial() {                                      \
            return {true, (thisptroffs), (vtblidx), (vtbloffs)};                                    \
        }                                                                                           \
        static void Refresh(::SourceHook::MemFuncInfo &) {}                                         \
    };                                                                                              \
    static_assert(true, "")

// vtblidx counts table entries, while vtbloffs and thisptroffs are byte offsets. The initialiser
// takes them in another order: SH_DECL_MANUALHOOK0(Name, 5, 0, 8, int) gives {true, 8, 5, 0},
// which means the table pointer is read at instance + 8 + 0 and entry 5 of that table is the slot.
#define SH_DECL_MANUALHOOK0(name, vtblidx, vtbloffs, thisptroffs, Ret) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, ())
// The three numbers must be compile-time constants, because they go into a constexpr function and
// an enumerator. When a slot is known only at run time, declare placeholder numbers and call
// SH_MANUALHOOK_RECONFIGURE before adding any hook. Refresh is empty here, so nothing else
// replaces the declared numbers.
#define SH_DECL_MANUALHOOK0_void(name, vtblidx, vtbloffs, thisptroffs) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, ())
// The compiler has no class to check against, so the return and parameter types must be copied
// from the real method by hand. A mismatch still compiles, and then the hook function reads the
// wrong arguments or leaves the stack unbalanced.
#define SH_DECL_MANUALHOOK1(name, vtblidx, vtbloffs, thisptroffs, Ret, p1) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1))
// There is no attr parameter because const does not change how a member function is called; a
// const method is declared here like any other.
#define SH_DECL_MANUALHOOK1_void(name, vtblidx, vtbloffs, thisptroffs, p1) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1))
// There is no overload number either. Each overload has a slot of its own, so each is declared
// under its own name.
#define SH_DECL_MANUALHOOK2(name, vtblidx, vtbloffs, thisptroffs, Ret, p1, p2) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, Ret, (p1, p2))
#define SH_DECL_MANUALHOOK2_void(name, vtblidx, vtbloffs, thisptroffs, p1, p2) \
    SH_DECL_MANUALHOOK_(name, vtblidx, vtbloffs, thisptroffs, void, (p1, p2))
// Ret must be the real return type even if no handler looks at the value. A class returned by
// value may come back through a hidden pointer argument, and leaving that out would shift the
// other arguments.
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

// Moves a manual hook to another slot: first the core drops this plug-in's hooks made through
// it (and hands other plug-ins' hooks in it to another manager), then the slot changes.
#define SH_MANUALHOOK_RECONFIGURE(name, vtblidx, vtbloffs, thisptroffs) \
    ::SourceHook::Impl::Reconfigure<SH_MFHCLS_(name)>((vtblidx), (vtbloffs), (thisptroffs))

// ---- adding and removing; each gives true on success ------------------------------------
// handler: a SourceHook::Delegate, usually from MakeDelegate. post false: the handler runs
// before the hooked function, true: after it. A removal names the same instance, handler and
// phase as its add.
#define SH_ADD_HOOK(Iface, Method, ifaceptr, handler, post) \
    SH_FHAdd_##Iface##_##Method(::SourceHook::Impl::AsIface<Iface>(ifaceptr), (post), (handler))
// Iface and Method must be those of the add, since they select the hook manager, and post must
// have the same value. ifaceptr goes through the same conversion as in the add, so passing the
// same pointer names the same instance.
#define SH_REMOVE_HOOK(Iface, Method, ifaceptr, handler, post) \
    SH_FHRemove_##Iface##_##Method(::SourceHook::Impl::AsIface<Iface>(ifaceptr), (post), (handler))
// The handler holds a bare pointer to object and does not keep it alive, so remove the hook before
// object is destroyed. An overloaded function needs a cast to the wanted signature, as
// MakeDelegate has nothing else to choose by.
#define SH_ADD_HOOK_MEMFUNC(Iface, Method, ifaceptr, object, function, post) \
    SH_ADD_HOOK(Iface, Method, ifaceptr, ::SourceHook::MakeDelegate((object), (function)), post)
// This builds a new handler just for the comparison, so the plug-in need not keep the one it
// added. Both object and function must be the same as in the add: another object of the same class
// is a different handler.
#define SH_REMOVE_HOOK_MEMFUNC(Iface, Method, ifaceptr, object, function, post) \
    SH_REMOVE_HOOK(Iface, Method, ifaceptr, ::SourceHook::MakeDelegate((object), (function)), post)
// A static handler gets no object, so it learns which instance was called through META_IFACEPTR.
// Its parameters are those of the hooked method.
#define SH_ADD_HOOK_STATICFUNC(Iface, Method, ifaceptr, function, post) \
    SH_ADD_HOOK(Iface, Method, ifaceptr, ::SourceHook::MakeDelegate(function), post)
// The function's address alone identifies the handler here, so no other state has to be remembered
// between adding and removing.
#define SH_REMOVE_HOOK_STATICFUNC(Iface, Method, ifaceptr, function, post) \
    SH_REMOVE_HOOK(Iface, Method, ifaceptr, ::SourceHook::MakeDelegate(function), post)

// The hook is selected by the struct given as template argument, without the named add function
// that interface hooks use. With no interface class to convert to, ifaceptr must already be the
// address that the declared offsets count from; a pointer to another base of the same object would
// lead to a different table.
#define SH_ADD_MANUALHOOK(name, ifaceptr, handler, post) \
    ::SourceHook::Impl::AddManual<SH_MFHCLS_(name)>(::SourceHook::Impl::Untyped(ifaceptr), (post), (handler))
// The hook is looked up through the same declaration as its add. After SH_MANUALHOOK_RECONFIGURE
// there is nothing left to remove, because moving the slot has already dropped this plug-in's
// hooks made through that name.
#define SH_REMOVE_MANUALHOOK(name, ifaceptr, handler, post) \
    ::SourceHook::Impl::RemoveManual<SH_MFHCLS_(name)>(::SourceHook::Impl::Untyped(ifaceptr), (post), (handler))
// As with interface hooks, object is held as a bare pointer and must outlive the hook.
#define SH_ADD_MANUALHOOK_MEMFUNC(name, ifaceptr, object, function, post) \
    SH_ADD_MANUALHOOK(name, ifaceptr, ::SourceHook::MakeDelegate((object), (function)), post)
// Pass the same ifaceptr as in the add, not one with an offset already applied, since the offset
// is added again from the declaration.
#define SH_REMOVE_MANUALHOOK_MEMFUNC(name, ifaceptr, object, function, post) \
    SH_REMOVE_MANUALHOOK(name, ifaceptr, ::SourceHook::MakeDelegate((object), (function)), post)
#define SH_ADD_MANUALHOOK_STATICFUNC(name, ifaceptr, function, post) \
    SH_ADD_MANUALHOOK(name, ifaceptr, ::SourceHook::MakeDelegate(function), post)
#define SH_REMOVE_MANUALHOOK_STATICFUNC(name, ifaceptr, function, post) \
    SH_REMOVE_MANUALHOOK(name, ifaceptr, ::SourceHook::MakeDelegate(function), post)

// ---- call classes -----------------------------------------------------------------------
// SourceHook::CallClass<T> *cc = SH_GET_CALLCLASS(instance); ... SH_RELEASE_CALLCLASS(cc);
// SH_CALL(cc, &Iface::Method)(args...) runs the instance's own function, past every hook.
#define SH_GET_CALLCLASS(ptr) ::SourceHook::Impl::GetCallClass(SH_GLOB_SHPTR, (ptr))
// Call classes are shared and reference-counted, so each SH_GET_CALLCLASS or SH_GET_MCALLCLASS
// needs exactly one release. One release too many could take the object away from another user of
// the same instance, and cc must not be used after its own release.
#define SH_RELEASE_CALLCLASS(cc) ::SourceHook::Impl::ReleaseCallClass(SH_GLOB_SHPTR, (cc))
// This yields a callable object, and the second pair of parentheses holds the method's arguments.
// Since no handler runs, a handler can use it to call the method it hooks without entering itself
// again.
#define SH_CALL(cc, method) ::SourceHook::Impl::OriginalCaller((cc), (method))
// The same for manual hooks: SH_MCALL(cc, name)(args...) runs the original of that slot.
#define SH_GET_MCALLCLASS(ptr, size) ::SourceHook::Impl::GetManualCallClass(SH_GLOB_SHPTR, (ptr), (size))
// The slot and the signature come from the declaration of name, so no method pointer is needed. cc
// stands for an instance and not for a slot, so one call class serves several manual hooks on the
// same object.
#define SH_MCALL(cc, name) ::SourceHook::Impl::ManualCaller<SH_MFHCLS_(name)>(cc)

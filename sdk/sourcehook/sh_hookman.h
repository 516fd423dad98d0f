// The hook code one declaration makes: its hook manager (the function the core asks about the
// slot) and its hook function (what the core writes into the hooked table slot), speaking
// version 4 of the protocol.
//
// A declaration macro (sh_macros.h) defines a tag struct giving the core and plug-in id to use,
// and where the method sits; HookManager<Tag, Call, R, A...> is then that declaration's code. Each
// tag is one declaration, so each plug-in library has one manager per declaration.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "sourcehook/sh_handler.h"
#include "sourcehook/sh_iface.h"
#include "sourcehook/sh_memfuncinfo.h"

// The hooked-call path runs on every call of a hooked method: its two hook-list walks are
// inlined into the hook function rather than called.
#if defined(__GNUC__)
#define SH_INLINE_ inline __attribute__((always_inline))
#else
#define SH_INLINE_ inline
#endif

namespace SourceHook {

// A reference return is kept, in the hook function's locals, as a pointer to the referenced
// object, so META_RESULT_ORIG_RET(T&) and friends read a pointer first.
template <class T>
struct ReferenceCarrier {
    typedef T type;
};
template <class T>
struct ReferenceCarrier<T &> {
    class type {
    public:
        type() : m_StoredRef(nullptr) {}
        type(T &ref) : m_StoredRef(&ref) {}  // NOLINT: converts like the reference it stands for
        operator T &() const { return *m_StoredRef; }
        type &operator=(T &ref) {
            m_StoredRef = &ref;
            return *this;
        }

    private:
        T *m_StoredRef;
    };
};

namespace Impl {

// sizeof as a prototype counts it: a reference counts the referenced type, void counts 0.
template <class T>
struct ProtoSize {
    enum { value = sizeof(typename std::remove_reference<T>::type) };
};
template <>
struct ProtoSize<void> {
    enum { value = 0 };
};

template <int First, class R, class... A>
struct Prototype {
    static constexpr int params[sizeof...(A) + 1] = {First, static_cast<int>(ProtoSize<A>::value)...};
    static constexpr ProtoInfo info = {0, static_cast<int>(ProtoSize<R>::value), static_cast<int>(sizeof...(A)),
                                       params};
};
template <int First, class R, class... A>
constexpr int Prototype<First, R, A...>::params[sizeof...(A) + 1];
template <int First, class R, class... A>
constexpr ProtoInfo Prototype<First, R, A...>::info;

// The part of a hooked call that depends on whether the method returns anything.
template <class R>
struct Returns {
    typedef typename ReferenceCarrier<R>::type Stored;
    template <class... A>
    static void Handle(Stored &to, ISHDelegate *handler, A... args) {
        to = CallHandler<R, A...>(handler, args...);
    }
    template <class Call, class... A>
    static void Original(Stored &to, const void *code, void *self, A... args) {
        to = Call::template Original<R>(code, self, args...);
    }
    static R Give(Stored &value) { return value; }
};
template <>
struct Returns<void> {
    struct Stored {};
    template <class... A>
    static void Handle(Stored &, ISHDelegate *handler, A... args) {
        CallHandler<void, A...>(handler, args...);
    }
    template <class Call, class... A>
    static void Original(Stored &, const void *code, void *self, A... args) {
        Call::template Original<void>(code, self, args...);
    }
    static void Give(Stored &) {}
};

// How a declaration's hook function is entered and how it reaches the original: a plain method
// takes exactly the handlers' parameters A...
template <class... A>
struct Plain {
    template <class R>
    using Proto = Prototype<0, R, A...>;
    template <class R>
    static R Original(const void *code, void *self, A... args) {
        return CallMember<R, A...>(code, self, args...);
    }
    // Written into hooked slots; `this` is the hooked (adjusted) instance, not a Thunk.
    template <class Manager, class R>
    struct Thunk {
        virtual R Func(A... args) { return Manager::Hooked(this, args...); }
    };
};

// ... a "_vafmt" method is R(P..., const char *fmt, ...): its hook function formats the
// arguments once, handlers get (P..., const char *text), and the original is called with
// (P..., "%s", text), so nothing a handler or player wrote is read as a format again.
template <class... P>
struct Formatted {
    template <class R>
    using Proto = Prototype<-1, R, P...>;
    template <class R>
    static R Original(const void *code, void *self, P... args, const char *text) {
        R (EmptyClass::*method)(P..., const char *, ...) = MemberAt<R (EmptyClass::*)(P..., const char *, ...)>(code);
        return (static_cast<EmptyClass *>(self)->*method)(args..., "%s", text);
    }
    template <class Manager, class R>
    struct Thunk {
        virtual R Func(P... args, const char *fmt, ...) {
            char text[STRBUF_LEN];
            std::va_list ap;
            va_start(ap, fmt);
            std::vsnprintf(text, sizeof text, fmt, ap);
            va_end(ap);
            return Manager::Hooked(this, args..., static_cast<const char *>(text));
        }
    };
};

template <class... T>
struct TypeList {};
// Formatted<P...> for a handler parameter list (P..., const char *).
template <class Done, class... Rest>
struct FormattedOf;
template <class... D, class Last>
struct FormattedOf<TypeList<D...>, Last> {
    static_assert(std::is_same<Last, const char *>::value, "a _vafmt method ends in (const char *fmt, ...)");
    typedef Formatted<D...> type;
};
template <class... D, class First, class Second, class... Rest>
struct FormattedOf<TypeList<D...>, First, Second, Rest...> {
    typedef typename FormattedOf<TypeList<D..., First>, Second, Rest...>::type type;
};

// One declaration's code. A... are the handlers' parameters; Call says how the hook function
// is entered and how it calls the original (Plain or Formatted).
template <class Tag, class Call, class R, class... A>
class HookManager {
public:
    typedef Returns<R> Ret;
    typedef typename Ret::Stored Stored;

    static MemFuncInfo ms_MFI;
    static IHookManagerInfo *ms_HI;

    static int HookManPubFunc(HookManagerAction action, IHookManagerInfo *info) {
        Tag::Refresh(ms_MFI);
        ISourceHook *core = Tag::Core();
        if (!core || core->GetIfaceVersion() != SH_IFACE_VERSION) return 1;
        switch (action) {
            case HA_GetInfo:
                info->SetVersion(SH_HOOKMAN_VERSION);
                info->SetInfo(ms_MFI.vtbloffs, ms_MFI.vtblindex,
                              reinterpret_cast<const char *>(&Call::template Proto<R>::info));
                // The word that holds the hook function's address: the first one of ms_Inst.
                info->SetHookfuncVfnptr(*reinterpret_cast<void **>(&ms_Inst));
                return 0;
            case HA_Register:
                ms_HI = info;
                return 0;
            case HA_Unregister:
                ms_HI = nullptr;
                return 0;
        }
        return 1;
    }

    // iface is the pointer as given (the hooked class), thisptroffs leads to the sub-object
    // whose table holds the slot.
    static bool Add(void *iface, int thisptroffs, bool post, const Delegate<R, A...> &handler) {
        ISourceHook *core = Tag::Core();
        if (!core) return false;
        return core->AddHook(Tag::Plug(), iface, thisptroffs, &HookManPubFunc, new CSHDelegate<R, A...>(handler),
                             post);
    }
    static bool Remove(void *iface, int thisptroffs, bool post, const Delegate<R, A...> &handler) {
        ISourceHook *core = Tag::Core();
        if (!core) return false;
        CSHDelegate<R, A...> *probe = new CSHDelegate<R, A...>(handler);
        bool removed = core->RemoveHook(Tag::Plug(), iface, thisptroffs, &HookManPubFunc, probe, post);
        probe->DeleteThis();
        return removed;
    }

private:
    // Handlers run in list order; a handler's result is read from cur_res, where the core's
    // SetRes writes it.
    struct Frame {
        META_RES status;
        META_RES prevRes;
        META_RES curRes;
        void *ifacePtr;
        Stored origRet;
        Stored overrideRet;
        Stored pluginRet;
        Stored *pOverride;
    };

    // Returns false when the core said to stop (the hook's instance may be gone).
    static SH_INLINE_ bool RunList(ISourceHook *core, IHookList *list, Frame &f, void *self, A... args) {
        f.prevRes = MRES_IGNORED;
        IHookList::IIter *it = list->GetIter();
        while (!it->End()) {
            f.curRes = MRES_IGNORED;
            f.ifacePtr = Byte(self, -it->ThisPtrOffs());
            Ret::template Handle<A...>(f.pluginRet, it->Handler(), args...);
            f.prevRes = f.curRes;
            if (f.curRes > f.status) f.status = f.curRes;
            if constexpr (!std::is_void<R>::value) {
                if (f.curRes >= MRES_OVERRIDE) *f.pOverride = f.pluginRet;
            }
            // The list and its iterator may already be freed: leave them untouched.
            if (!core->ShouldContinue()) return false;
            it->Next();
        }
        list->ReleaseIter(it);
        return true;
    }

public:
    // The body of the hook function; self is the hooked (adjusted) instance.
    static SH_INLINE_ R Hooked(void *self, A... args) {
        void **slot = *static_cast<void ***>(Byte(self, ms_MFI.vtbloffs)) + ms_MFI.vtblindex;
        IVfnPtr *vfnptr = ms_HI->FindVfnPtr(slot);
        void *orig = vfnptr->GetOrigEntry();
        IIface *iface = vfnptr->FindIface(self);
        // Another instance sharing the table: straight to the original, no hook loop.
        if (!iface) return Call::template Original<R>(orig, self, args...);

        ISourceHook *core = Tag::Core();
        core->HookLoopBegin(iface);
        IHookList *pre = iface->GetPreHooks();
        IHookList *post = iface->GetPostHooks();
        Frame f;
        f.status = MRES_IGNORED;
        f.prevRes = MRES_IGNORED;
        f.curRes = MRES_IGNORED;
        f.ifacePtr = nullptr;
        const bool hasValue = !std::is_void<R>::value;
        f.pOverride = static_cast<Stored *>(
            core->SetupHookLoop(&f.status, &f.prevRes, &f.curRes, &f.ifacePtr,
                                hasValue ? &f.origRet : nullptr, hasValue ? &f.overrideRet : nullptr));

        if (core->ShouldContinue()) RunList(core, pre, f, self, args...);
        if (f.status != MRES_SUPERCEDE)
            Ret::template Original<Call, A...>(f.origRet, orig, self, args...);
        else
            f.origRet = f.overrideRet;
        if (core->ShouldContinue()) RunList(core, post, f, self, args...);
        core->HookLoopEnd();
        // A void call has no override slot (the core was given none), so nothing to read.
        return Ret::Give(f.status >= MRES_OVERRIDE && f.pOverride ? *f.pOverride : f.origRet);
    }

private:
    typedef typename Call::template Thunk<HookManager, R> HookFunc;
    static HookFunc ms_Inst;
};

template <class Tag, class Call, class R, class... A>
MemFuncInfo HookManager<Tag, Call, R, A...>::ms_MFI = Tag::Initial();
template <class Tag, class Call, class R, class... A>
IHookManagerInfo *HookManager<Tag, Call, R, A...>::ms_HI = nullptr;
template <class Tag, class Call, class R, class... A>
typename HookManager<Tag, Call, R, A...>::HookFunc HookManager<Tag, Call, R, A...>::ms_Inst;

// The hook manager a member-function type names: R (C::*)(A...) [const].
template <class Tag, class Signature>
struct HookManagerFor;
template <class Tag, class C, class R, class... A>
struct HookManagerFor<Tag, R (C::*)(A...)> {
    typedef HookManager<Tag, Plain<A...>, R, A...> type;
    typedef Delegate<R, A...> Handler;
};
template <class Tag, class C, class R, class... A>
struct HookManagerFor<Tag, R (C::*)(A...) const> : HookManagerFor<Tag, R (C::*)(A...)> {};
// R (C::*)(P..., const char *fmt, ...): handlers take (P..., const char *text).
template <class Tag, class C, class R, class... A>
struct HookManagerFor<Tag, R (C::*)(A..., ...)> {
    typedef HookManager<Tag, typename FormattedOf<TypeList<>, A...>::type, R, A...> type;
    typedef Delegate<R, A...> Handler;
};
template <class Tag, class C, class R, class... A>
struct HookManagerFor<Tag, R (C::*)(A..., ...) const> : HookManagerFor<Tag, R (C::*)(A..., ...)> {};

}  // namespace Impl
}  // namespace SourceHook

// The hook code one declaration makes, speaking version 5 of the protocol: its hook manager
// (the function the core asks about the slot) and its hook function (what the core writes into
// the hooked table slot), which runs the handlers the core's context hands it.
//
// A declaration macro (sh_macros.h) defines a tag struct giving the core and plug-in id to use
// and where the method sits; HookManager<Tag, R, A...> is then that declaration's code.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "sh_delegate.h"
#include "sh_iface.h"
#include "sh_memfuncinfo.h"

namespace SourceHook {

// A reference return is kept, in the hook function's locals, as a pointer to the referenced
// object: the core's return pointers then point at this carrier.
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

// How the generated code describes one value: the referenced size for a reference, ByRef.
template <class T>
struct PassOf {
    static constexpr PassInfo info = {sizeof(typename std::remove_reference<T>::type), 0,
                                      std::is_reference<T>::value ? PassInfo::PassFlag_ByRef
                                                                  : PassInfo::PassFlag_ByVal};
};
template <>
struct PassOf<void> {
    static constexpr PassInfo info = {0, 0, 0};
};

template <class R, class... A>
struct Prototype {
    // Entry 0's size 1 marks the prototype layout with V2 fields.
    static constexpr PassInfo params[sizeof...(A) + 1] = {{1, 0, 0}, PassOf<A>::info...};
    static constexpr PassInfo::V2Info params2[sizeof...(A) + 1] = {};
    static ProtoInfo info;
};
template <class R, class... A>
constexpr PassInfo Prototype<R, A...>::params[sizeof...(A) + 1];
template <class R, class... A>
constexpr PassInfo::V2Info Prototype<R, A...>::params2[sizeof...(A) + 1];
template <class R, class... A>
ProtoInfo Prototype<R, A...>::info = {static_cast<int>(sizeof...(A)), PassOf<R>::info, params,
                                      ProtoInfo::CallConv_Unknown, {nullptr, nullptr, nullptr, nullptr}, params2};

// The locals of a hooked call that hold values; nothing for a void method.
template <class R>
struct Values {
    typedef typename ReferenceCarrier<R>::type Stored;
    // Value-initialised: what the hook function returns when neither the original nor a
    // handler gave a value.
    Stored orig{};
    Stored override_{};
    Stored handler{};
    void *OrigPtr() { return &orig; }
    void *OverridePtr() { return &override_; }
};
template <>
struct Values<void> {
    void *OrigPtr() { return nullptr; }
    void *OverridePtr() { return nullptr; }
};

// One declaration's hook code. A are the handlers' parameters (for a variadic method, its fixed
// ones and then the formatted text).
template <class Tag, class R, class... A>
class HookManager {
public:
    typedef Delegate<R, A...> Handler;
    typedef CSHDelegate<R, A...> HandlerObject;
    typedef ISHDelegateCall<R, A...> AnyHandler;

    static MemFuncInfo ms_MFI;
    static IHookManagerInfo *ms_HI;

    static int HookManPubFunc(bool store, IHookManagerInfo *hi) {
        Tag::Refresh(ms_MFI);
        ISourceHook *sh = Tag::Core();
        if (sh->GetIfaceVersion() != SH_IFACE_VERSION || sh->GetImplVersion() < SH_IMPL_VERSION) return 1;
        if (store) ms_HI = hi;
        // The first word of the instance: its table, whose slot 0 holds the hook function.
        if (hi) hi->SetInfo(SH_HOOKMAN_VERSION, ms_MFI.vtbloffs, ms_MFI.vtblindex, &Prototype<R, A...>::info,
                            *reinterpret_cast<void **>(&Tag::Instance()));
        return 0;
    }

    // iface: the pointer as the caller names it (the table itself for Hook_DVP).
    static int Add(AddHookMode mode, void *iface, int thisptroffs, bool post, const Handler &handler) {
        return Tag::Core()->AddHook(Tag::Plug(), mode, iface, thisptroffs, &HookManPubFunc,
                                    new HandlerObject(handler), post);
    }
    static bool Remove(void *iface, int thisptroffs, bool post, const Handler &handler) {
        HandlerObject temporary(handler);
        return Tag::Core()->RemoveHook(Tag::Plug(), iface, thisptroffs, &HookManPubFunc, &temporary, post);
    }

    // The body of every hook function, in the order the protocol fixes. callOrig(code) runs the
    // original at `code` with the call's arguments.
    template <class CallOrig>
    static R Run(void *self, const CallOrig &callOrig, A... args) {
        ISourceHook *sh = Tag::Core();
        void *vfnptr = SlotAddress(self, ms_MFI);
        META_RES status = MRES_IGNORED;
        META_RES prev_res;
        META_RES cur_res;
        Values<R> values;
        void *origCallAddr = nullptr;
        IHookContext *ctx = sh->SetupHookLoop(ms_HI, vfnptr, self, &origCallAddr, &status, &prev_res, &cur_res,
                                              values.OrigPtr(), values.OverridePtr());
        RunPhase(ctx, status, prev_res, cur_res, values, args...);
        if (status != MRES_SUPERCEDE && ctx->ShouldCallOrig()) {
            if constexpr (std::is_void<R>::value)
                callOrig(origCallAddr);
            else
                values.orig = callOrig(origCallAddr);
        } else {
            if constexpr (!std::is_void<R>::value) values.orig = values.override_;
        }
        RunPhase(ctx, status, prev_res, cur_res, values, args...);
        if constexpr (std::is_void<R>::value) {
            sh->EndContext(ctx);
        } else {
            typedef typename Values<R>::Stored Stored;
            const Stored *ret = static_cast<const Stored *>(status >= MRES_OVERRIDE ? ctx->GetOverrideRetPtr()
                                                                                    : ctx->GetOrigRetPtr());
            sh->EndContext(ctx);
            return *ret;
        }
    }

private:
    static void RunPhase(IHookContext *ctx, META_RES &status, META_RES &prev_res, META_RES &cur_res,
                         Values<R> &values, A... args) {
        prev_res = MRES_IGNORED;
        while (ISHDelegate *d = ctx->GetNext()) {
            cur_res = MRES_IGNORED;
            // Any plug-in's handler: called through its slot 2, never by its layout.
            if constexpr (std::is_void<R>::value) {
                static_cast<AnyHandler *>(d)->Call(args...);
            } else {
                values.handler = static_cast<AnyHandler *>(d)->Call(args...);
            }
            prev_res = cur_res;
            if (cur_res > status) status = cur_res;
            if constexpr (!std::is_void<R>::value) {
                typedef typename Values<R>::Stored Stored;
                if (cur_res >= MRES_OVERRIDE) *static_cast<Stored *>(ctx->GetOverrideRetPtr()) = values.handler;
            }
        }
    }
};

template <class Tag, class R, class... A>
MemFuncInfo HookManager<Tag, R, A...>::ms_MFI = Tag::Initial();
template <class Tag, class R, class... A>
IHookManagerInfo *HookManager<Tag, R, A...>::ms_HI = nullptr;

// The hook class: one static instance per declaration; slot 0 of its table is the hook
// function, written into hooked slots, so `this` there is the hooked (adjusted) instance.
template <class Tag, class R, class... A>
struct HookFunc {
    virtual R Func(A... args) {
        return HookManager<Tag, R, A...>::Run(
            this, [&](void *code) -> R { return CallMember<R, A...>(code, this, args...); }, args...);
    }
};

// A variadic method (A..., const char *fmt, ...): formatted once, handlers get the text, the
// original is called with ("%s", text).
template <class Tag, class R, class... A>
struct VafmtHookFunc {
    virtual R Func(A... args, const char *fmt, ...) {
        char buffer[STRBUF_LEN];
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(buffer, sizeof buffer, fmt, ap);
        va_end(ap);
        const char *text = buffer;
        return HookManager<Tag, R, A..., const char *>::Run(
            this,
            [&](void *code) -> R {
                auto method = MemberAt<R (EmptyClass::*)(A..., const char *, ...)>(code);
                return (reinterpret_cast<EmptyClass *>(this)->*method)(args..., "%s", text);
            },
            args..., text);
    }
};

// The declaration's pieces a member-function type names: R (C::*)(A...) [const]. A variadic
// declaration names its pieces itself (a pack before the format cannot be deduced).
template <class Tag, class Signature>
struct DeclFor;
template <class Tag, class C, class R, class... A>
struct DeclFor<Tag, R (C::*)(A...)> {
    typedef HookManager<Tag, R, A...> Manager;
    typedef HookFunc<Tag, R, A...> Func;
};
template <class Tag, class C, class R, class... A>
struct DeclFor<Tag, R (C::*)(A...) const> : DeclFor<Tag, R (C::*)(A...)> {};
}  // namespace Impl
}  // namespace SourceHook

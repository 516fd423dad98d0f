// What the macros of sh_macros.h expand to: adding and removing through a declaration's hook
// manager, manual-hook reconfiguration, call classes, and reading a handler's stored values.
#pragma once
#include "sourcehook/sh_hookman.h"

namespace SourceHook {
namespace Impl {

// The pointer a hook is added on, seen as the declaring interface (the slot decoding is
// relative to it).
template <class I, class T>
void *AsIface(T *ptr) {
    I *iface = ptr;
    return Untyped(iface);
}

template <class Tag>
bool AddDeclared(void *iface, bool post, const typename Tag::Gen::Handler &handler) {
    MemFuncInfo mfi;
    Tag::Refresh(mfi);
    if (!mfi.isVirtual || mfi.thisptroffs < 0) return false;
    return Tag::Gen::type::Add(iface, mfi.thisptroffs, post, handler);
}
template <class Tag>
bool RemoveDeclared(void *iface, bool post, const typename Tag::Gen::Handler &handler) {
    MemFuncInfo mfi;
    Tag::Refresh(mfi);
    if (!mfi.isVirtual || mfi.thisptroffs < 0) return false;
    return Tag::Gen::type::Remove(iface, mfi.thisptroffs, post, handler);
}

template <class Tag>
bool AddManual(void *iface, bool post, const typename Tag::Gen::Handler &handler) {
    return Tag::Gen::type::Add(iface, Tag::DeclaredThisPtrOffs, post, handler);
}
template <class Tag>
bool RemoveManual(void *iface, bool post, const typename Tag::Gen::Handler &handler) {
    return Tag::Gen::type::Remove(iface, Tag::DeclaredThisPtrOffs, post, handler);
}

template <class Tag>
void Reconfigure(int vtblidx, int vtbloffs, int thisptroffs) {
    typedef typename Tag::Gen::type Manager;
    if (ISourceHook *core = Tag::Core()) core->RemoveHookManager(Tag::Plug(), &Manager::HookManPubFunc);
    Manager::ms_MFI.isVirtual = true;
    Manager::ms_MFI.thisptroffs = thisptroffs;
    Manager::ms_MFI.vtblindex = vtblidx;
    Manager::ms_MFI.vtbloffs = vtbloffs;
}

// META_RESULT_ORIG_RET / OVERRIDE_RET: the hook function's stored value of type T.
template <class T>
const typename ReferenceCarrier<T>::type &StoredValue(const void *stored) {
    return *static_cast<const typename ReferenceCarrier<T>::type *>(stored);
}

// ---- recalls ---------------------------------------------------------------------------
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    typedef C Class;
    typedef R Ret;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> : MemberOf<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A..., ...)> : MemberOf<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A..., ...) const> : MemberOf<R (C::*)(A...)> {};

// The instance the running handler was added on, as the method's class (the repeated call goes
// through its table, so it reaches the hook function again).
template <class M>
typename MemberOf<M>::Class *RecallIface(ISourceHook *core, M) {
    return static_cast<typename MemberOf<M>::Class *>(core->GetIfacePtr());
}

// Writes the override the repeated call starts with (a reference return keeps the referent's
// address).
template <class R, class V>
void WriteOverride(ISourceHook *core, V &&value) {
    *static_cast<typename ReferenceCarrier<R>::type *>(core->GetOverrideRetPtr()) = value;
}
template <class M, class V>
void SetOverride(ISourceHook *core, M, V &&value) {
    WriteOverride<typename MemberOf<M>::Ret>(core, value);
}
template <class Tag, class V>
void SetManualOverride(ISourceHook *core, V &&value) {
    WriteOverride<typename Tag::RetType>(core, value);
}

// A manual hook's slot on the running handler's instance, called through the table.
template <class Tag, class ECMFP>
class ManualRecallOf;
template <class Tag, class R, class... A>
class ManualRecallOf<Tag, R (EmptyClass::*)(A...)> {
public:
    explicit ManualRecallOf(ISourceHook *core) : m_Core(core) {}
    R operator()(A... args) const {
        const MemFuncInfo &mfi = Tag::Gen::type::ms_MFI;
        void *adjusted = Byte(m_Core->GetIfacePtr(), mfi.thisptroffs);
        void *entry = (*static_cast<void ***>(Byte(adjusted, mfi.vtbloffs)))[mfi.vtblindex];
        return CallMember<R, A...>(entry, adjusted, args...);
    }

private:
    ISourceHook *m_Core;
};
template <class Tag>
ManualRecallOf<Tag, typename Tag::ECMFP> ManualRecall(ISourceHook *core) {
    return ManualRecallOf<Tag, typename Tag::ECMFP>(core);
}

// ---- call classes -----------------------------------------------------------------------
template <class T>
CallClass<T> *GetCallClass(ISourceHook *core, T *ptr) {
    return reinterpret_cast<CallClass<T> *>(core->GetCallClass(Untyped(ptr), sizeof(T)));
}
template <class T>
void ReleaseCallClass(ISourceHook *core, CallClass<T> *cc) {
    core->ReleaseCallClass(reinterpret_cast<GenericCallClass *>(cc));
}
inline ManualCallClass *GetManualCallClass(ISourceHook *core, void *ptr, size_t size) {
    return reinterpret_cast<ManualCallClass *>(core->GetCallClass(ptr, size));
}

// SH_CALL(cc, &I::F): F decoded against T; the original entry if that slot is hooked,
// otherwise an ordinary virtual call.
template <class T, class R, class... A>
class Caller {
public:
    Caller(CallClass<T> *cc, R (T::*method)(A...)) : m_CC(cc), m_Method(method) {}
    R operator()(A... args) const {
        T *self = m_CC->GetThisPtr();
        MemFuncInfo mfi = DecodeMemFunc(m_Method);
        if (mfi.isVirtual) {
            if (void *orig = m_CC->GetOrigFunc(mfi.thisptroffs + mfi.vtbloffs, mfi.vtblindex))
                return CallMember<R, A...>(orig, Byte(Untyped(self), mfi.thisptroffs), args...);
        }
        return (self->*m_Method)(args...);
    }

private:
    CallClass<T> *m_CC;
    R (T::*m_Method)(A...);
};

template <class T, class C, class R, class... A>
Caller<T, R, A...> OriginalCaller(CallClass<T> *cc, R (C::*method)(A...)) {
    return Caller<T, R, A...>(cc, method);
}
template <class T, class C, class R, class... A>
Caller<T, R, A...> OriginalCaller(CallClass<T> *cc, R (C::*method)(A...) const) {
    // Calling a const method through a non-const pointer to it is the same call.
    return Caller<T, R, A...>(cc, reinterpret_cast<R (T::*)(A...)>(static_cast<R (T::*)(A...) const>(method)));
}

template <class Tag, class ECMFP>
class ManualCallerOf;
template <class Tag, class R, class... A>
class ManualCallerOf<Tag, R (EmptyClass::*)(A...)> {
public:
    explicit ManualCallerOf(ManualCallClass *cc) : m_CC(cc) {}
    R operator()(A... args) const {
        const MemFuncInfo &mfi = Tag::Gen::type::ms_MFI;
        void *self = m_CC->GetThisPtr();
        void *adjusted = Byte(self, mfi.thisptroffs);
        void *orig = m_CC->GetOrigFunc(mfi.thisptroffs + mfi.vtbloffs, mfi.vtblindex);
        if (!orig) orig = (*static_cast<void ***>(Byte(adjusted, mfi.vtbloffs)))[mfi.vtblindex];
        return CallMember<R, A...>(orig, adjusted, args...);
    }

private:
    ManualCallClass *m_CC;
};

template <class Tag>
ManualCallerOf<Tag, typename Tag::ECMFP> ManualCaller(ManualCallClass *cc) {
    return ManualCallerOf<Tag, typename Tag::ECMFP>(cc);
}

}  // namespace Impl
}  // namespace SourceHook

// What the macros of sh_macros.h expand to: adding and removing through a declaration's hook
// manager, manual-hook reconfiguration, calls past the hooks, recalls, and reading a handler's
// stored values.
#pragma once
#include <type_traits>

#include "sh_hookman.h"

namespace SourceHook {
namespace Impl {

// The pointer a hook is added on, seen as the declaring interface (the slot decoding is
// relative to it).
template <class I, class T>
void *AsIface(T *ptr) {
    I *iface = ptr;
    return Untyped(iface);
}

// Interface hooks: the member pointer is decoded against the interface each time; a method
// that is not virtual, or sits before the pointer given, is never offered to the core.
template <class Tag>
int AddDeclared(void *iface, AddHookMode mode, bool post, const typename Tag::Manager::Handler &handler) {
    MemFuncInfo mfi;
    Tag::Refresh(mfi);
    if (!mfi.isVirtual || mfi.thisptroffs < 0) return 0;
    return Tag::Manager::Add(mode, iface, mfi.thisptroffs, post, handler);
}
template <class Tag>
bool RemoveDeclared(void *iface, bool post, const typename Tag::Manager::Handler &handler) {
    MemFuncInfo mfi;
    Tag::Refresh(mfi);
    if (!mfi.isVirtual || mfi.thisptroffs < 0) return false;
    return Tag::Manager::Remove(iface, mfi.thisptroffs, post, handler);
}

// Manual hooks: the slot and this-pointer offset are the declaration's (or the last
// reconfiguration's).
template <class Tag>
int AddManual(void *iface, AddHookMode mode, bool post, const typename Tag::Manager::Handler &handler) {
    return Tag::Manager::Add(mode, iface, Tag::Manager::ms_MFI.thisptroffs, post, handler);
}
template <class Tag>
bool RemoveManual(void *iface, bool post, const typename Tag::Manager::Handler &handler) {
    return Tag::Manager::Remove(iface, Tag::Manager::ms_MFI.thisptroffs, post, handler);
}

// The core drops this plug-in's hooks made through the manager first (other plug-ins' hooks in
// the slot go to another manager), then the slot changes.
template <class Tag>
void Reconfigure(int vtblidx, int vtbloffs, int thisptroffs) {
    typedef typename Tag::Manager Manager;
    Tag::Core()->RemoveHookManager(Tag::Plug(), &Manager::HookManPubFunc);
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

// ---- calls past the hooks ---------------------------------------------------------------
// The core is told to ignore the hooks of the slot, then the ordinary virtual call is made:
// the slot's hook function (if any) finds the ignoring context and runs only the original.
template <class C, class M>
class Caller;
template <class C, class R, class... A>
class Caller<C, R (C::*)(A...)> {
public:
    typedef R (C::*Method)(A...);
    Caller(ISourceHook *sh, C *self, Method m) : sh_(sh), self_(self), m_(m) {}
    R operator()(A... args) const { return Run(sh_, self_, m_, args...); }

    template <class Self, class M>
    static R Run(ISourceHook *sh, Self *self, M m, A... args) {
        MemFuncInfo mfi = DecodeMemFunc(m);
        if (!mfi.isVirtual) return (self->*m)(args...);
        void *vfnptr = SlotAddress(Byte(Untyped(self), mfi.thisptroffs), mfi);
        sh->SetIgnoreHooks(vfnptr);
        if constexpr (std::is_void<R>::value) {
            (self->*m)(args...);
            sh->ResetIgnoreHooks(vfnptr);
        } else {
            R ret = (self->*m)(args...);
            sh->ResetIgnoreHooks(vfnptr);
            return ret;
        }
    }

private:
    ISourceHook *sh_;
    C *self_;
    Method m_;
};
template <class C, class R, class... A>
class Caller<C, R (C::*)(A...) const> {
public:
    typedef R (C::*Method)(A...) const;
    Caller(ISourceHook *sh, const C *self, Method m) : sh_(sh), self_(self), m_(m) {}
    R operator()(A... args) const { return Caller<C, R (C::*)(A...)>::Run(sh_, self_, m_, args...); }

private:
    ISourceHook *sh_;
    const C *self_;
    Method m_;
};

template <class T, class C, class M>
Caller<C, M C::*> MakeCaller(ISourceHook *sh, T *self, M C::*m) {
    return Caller<C, M C::*>(sh, self, m);
}

// The table slot a call of m on inst goes through; NULL for a method that is not virtual.
template <class T, class C, class M>
void *SlotOf(T *inst, M C::*m) {
    const C *self = inst;
    MemFuncInfo mfi = DecodeMemFunc(m);
    if (!mfi.isVirtual) return nullptr;
    return SlotAddress(Byte(Untyped(self), mfi.thisptroffs), mfi);
}

// A manual hook's slot, called on `ptr` (before the declared this-pointer offset) through the
// table as it is now: ignoring the hooks (SH_MCALL), or through them again (a recall).
template <class Tag, class M>
class ManualCaller;
template <class Tag, class R, class... A>
class ManualCaller<Tag, R (EmptyClass::*)(A...)> {
public:
    ManualCaller(ISourceHook *sh, void *ptr, bool ignoreHooks) : sh_(sh), ptr_(ptr), ignore_(ignoreHooks) {}
    R operator()(A... args) const {
        const MemFuncInfo &mfi = Tag::Manager::ms_MFI;
        void *self = Byte(ptr_, mfi.thisptroffs);
        void **vfnptr = static_cast<void **>(SlotAddress(self, mfi));
        if (ignore_) sh_->SetIgnoreHooks(vfnptr);
        if constexpr (std::is_void<R>::value) {
            CallMember<R, A...>(*vfnptr, self, args...);
            if (ignore_) sh_->ResetIgnoreHooks(vfnptr);
        } else {
            R ret = CallMember<R, A...>(*vfnptr, self, args...);
            if (ignore_) sh_->ResetIgnoreHooks(vfnptr);
            return ret;
        }
    }

private:
    ISourceHook *sh_;
    void *ptr_;
    bool ignore_;
};

template <class Tag, class T>
ManualCaller<Tag, typename Tag::ECMFP> MakeManualCaller(ISourceHook *sh, T *ptr, bool ignoreHooks) {
    return ManualCaller<Tag, typename Tag::ECMFP>(sh, Untyped(ptr), ignoreHooks);
}

// ---- recalls ----------------------------------------------------------------------------
// The interface pointer the current hook was added on, as the declaring class.
template <class C, class M>
C *RecallIface(ISourceHook *sh, M C::*) {
    return static_cast<C *>(sh->GetIfacePtr());
}

template <class R>
struct ReturnOf;
template <class C, class R, class... A>
struct ReturnOf<R (C::*)(A...)> {
    typedef R type;
};
template <class C, class R, class... A>
struct ReturnOf<R (C::*)(A...) const> {
    typedef R type;
};

// The recalled call continues this call's handlers; when this handler overrides, its value has
// to be in place before they run.
template <class M, class V>
void SetOverrideResult(ISourceHook *sh, M, V &&value) {
    typedef typename ReferenceCarrier<typename ReturnOf<M>::type>::type Stored;
    *static_cast<Stored *>(sh->GetOverrideRetPtr()) = value;
}

}  // namespace Impl
}  // namespace SourceHook

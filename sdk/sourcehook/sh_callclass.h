// Call classes: calling an instance's own functions past every hook on them.
// SH_GET_CALLCLASS makes a CallClass<T> in the plug-in around the core's ICallClass;
// SH_CALL(cc, &Iface::Method)(args...) then calls the function the table held before any hook.
#pragma once
#include "sourcehook/sh_interfaces.h"
#include "sourcehook/sh_memfunc.h"

namespace SourceHook {

template <class T>
class CallClass {
public:
    CallClass(ICallClass *core, T *instance) : core_(core), instance_(instance) {}
    T *GetThisPtr() const { return instance_; }
    ICallClass *Core() const { return core_; }

private:
    ICallClass *core_;
    T *instance_;
};

namespace Impl {

template <class T>
CallClass<T> *NewCallClass(ISourceHook *core, PluginId plug, T *instance) {
    if (!core || !instance) return nullptr;
    ICallClass *generic = core->GetCallClass(plug, Untyped(instance));
    if (!generic) return nullptr;
    return new CallClass<T>(generic, instance);
}

template <class T>
void ReleaseCallClass(ISourceHook *core, CallClass<T> *cc) {
    if (!cc) return;
    if (core) core->ReleaseCallClass(cc->Core());
    delete cc;
}

template <class T, class M>
class OriginalCaller;

template <class T, class C, class R, class... A>
class OriginalCaller<T, R (C::*)(A...)> {
public:
    OriginalCaller(CallClass<T> *cc, R (C::*method)(A...)) : cc_(cc), method_(method) {}
    R operator()(A... args) const { return Invoke<C>(cc_, method_, args...); }

    template <class Base, class M>
    static R Invoke(CallClass<T> *cc, M method, A &...args) {
        T *instance = cc->GetThisPtr();
        Base *object = instance;  // the class that declares the method may be a base of T
        VirtualSlot slot = VirtualSlotOf(method);
        if (slot.index < 0) return (object->*method)(args...);
        char *thisptr = static_cast<char *>(Untyped(object)) + slot.thisPtrOffset;
        int offset = static_cast<int>(thisptr - static_cast<char *>(Untyped(instance)));
        void *entry = cc->Core()->GetOrigEntry(offset, 0, slot.index);
        auto original = MemberAt<R (EmptyClass::*)(A...)>(entry);
        return (reinterpret_cast<EmptyClass *>(thisptr)->*original)(args...);
    }

private:
    CallClass<T> *cc_;
    R (C::*method_)(A...);
};

template <class T, class C, class R, class... A>
class OriginalCaller<T, R (C::*)(A...) const> {
public:
    OriginalCaller(CallClass<T> *cc, R (C::*method)(A...) const) : cc_(cc), method_(method) {}
    R operator()(A... args) const {
        return OriginalCaller<T, R (C::*)(A...)>::template Invoke<const C>(cc_, method_, args...);
    }

private:
    CallClass<T> *cc_;
    R (C::*method_)(A...) const;
};

template <class T, class M>
OriginalCaller<T, M> CallOriginal(CallClass<T> *cc, M method) {
    return OriginalCaller<T, M>(cc, method);
}

}  // namespace Impl
}  // namespace SourceHook

// Handlers: what a plug-in hands the core when it adds a hook, in the object layout every hook
// function reads (DelegateLayout in sh_iface.h), and how a hook function calls one, whichever
// plug-in made it.
#pragma once
#include <cstdint>
#include <cstring>

#include "sourcehook/sh_iface.h"
#include "sourcehook/sh_memfuncinfo.h"

namespace SourceHook {

// A bound handler of signature R(A...): an object and the member function to call on it (for a
// static handler, the function's address and the invoker below). A value; MakeDelegate makes one.
template <class R, class... A>
class Delegate {
public:
    Delegate() : object_(nullptr), function_() {}

#if defined(_WIN32)
    using Function = void *;  // one code pointer, called thiscall (the MSVC member-pointer form)
#else
    using Function = Impl::ItaniumMemberPointer;
#endif

    Delegate(void *object, Function function) : object_(object), function_(function) {}

    void *Object() const { return object_; }
    const Function &Func() const { return function_; }
    bool operator==(const Delegate &o) const { return SameWords(object_, function_, o.object_, o.function_); }

    R operator()(A... args) const { return Invoke(object_, function_, args...); }

    // The one way any handler is called: by its object and function words.
    static R Invoke(void *object, const Function &function, A... args) {
#if defined(_WIN32)
        return Impl::CallMember<R, A...>(function, object, args...);
#else
        R (EmptyClass::*method)(A...);
        static_assert(sizeof method == sizeof function, "two-word member pointers");
        std::memcpy(&method, &function, sizeof method);
        return (static_cast<EmptyClass *>(object)->*method)(args...);
#endif
    }

    static bool SameWords(void *a, const Function &fa, void *b, const Function &fb) {
        return a == b && std::memcmp(&fa, &fb, sizeof(Function)) == 0;
    }

private:
    void *object_;
    Function function_;
};

namespace Impl {

// A static handler is called as a member of this class, with the function's address as this.
template <class R, class... A>
struct StaticInvoker {
    R Invoke(A... args) {
        R (*function)(A...) = reinterpret_cast<R (*)(A...)>(reinterpret_cast<std::uintptr_t>(this));
        return function(args...);
    }
};

template <class R, class... A, class M>
Delegate<R, A...> MemberDelegate(void *object, M method) {
    ItaniumMemberPointer raw = RawOf(method);
#if defined(_WIN32)
    // The MSVC form has no adjustment and no virtual flag: adjust now and, for a virtual
    // handler, take the object's own entry (what an MSVC vcall stub would reach).
    void *self = Byte(object, static_cast<int>(raw.adj));
    void *code = reinterpret_cast<void *>(raw.ptr);
    if (raw.ptr & 1u) code = (*static_cast<void ***>(self))[(raw.ptr - 1) / sizeof(void *)];
    return Delegate<R, A...>(self, code);
#else
    return Delegate<R, A...>(object, raw);
#endif
}

}  // namespace Impl

// MakeDelegate(object, &Class::Handler) and MakeDelegate(&Handler): the handler's signature is
// the hook's, exactly (as SH_ADD_HOOK picks the declaration by it).
template <class Obj, class C, class R, class... A>
Delegate<R, A...> MakeDelegate(Obj *object, R (C::*method)(A...)) {
    C *target = object;
    return Impl::MemberDelegate<R, A...>(Impl::Untyped(target), method);
}
template <class Obj, class C, class R, class... A>
Delegate<R, A...> MakeDelegate(Obj *object, R (C::*method)(A...) const) {
    const C *target = object;
    return Impl::MemberDelegate<R, A...>(Impl::Untyped(target), method);
}
template <class R, class... A>
Delegate<R, A...> MakeDelegate(R (*function)(A...)) {
    auto invoke = &Impl::StaticInvoker<R, A...>::Invoke;
    void *object = reinterpret_cast<void *>(reinterpret_cast<std::uintptr_t>(function));
    return Impl::MemberDelegate<R, A...>(object, invoke);
}

// The handler object the core keeps: the vptr of ISHDelegate, then the delegate's words.
template <class R, class... A>
class CSHDelegate final : public ISHDelegate {
public:
    explicit CSHDelegate(const Delegate<R, A...> &deleg) : m_Deleg(deleg) {}

    void DeleteThis() override { delete this; }
    // The other handler comes from this plug-in (the core only compares hooks of the remover's
    // own plug-in), so it has this layout whatever its signature.
    bool IsEqual(ISHDelegate *other) override {
        const DelegateLayout *mine = reinterpret_cast<const DelegateLayout *>(this);
        const DelegateLayout *theirs = reinterpret_cast<const DelegateLayout *>(other);
        return other && std::memcmp(&mine->object, &theirs->object, sizeof(DelegateLayout) - sizeof(void *)) == 0;
    }

    const Delegate<R, A...> &GetDeleg() const { return m_Deleg; }

private:
    ~CSHDelegate() = default;
    Delegate<R, A...> m_Deleg;
};

namespace Impl {

// Runs a handler found in a hook list: read by layout, since it may have been made by another
// plug-in (or Metamod:Source) whose CSHDelegate is not ours.
template <class R, class... A>
R CallHandler(ISHDelegate *handler, A... args) {
    const DelegateLayout *layout = reinterpret_cast<const DelegateLayout *>(handler);
    typename Delegate<R, A...>::Function function;
#if defined(_WIN32)
    function = layout->code;
#else
    function.ptr = static_cast<std::uintptr_t>(layout->ptr);
    function.adj = layout->adj;
#endif
    return Delegate<R, A...>::Invoke(layout->object, function, args...);
}

}  // namespace Impl
}  // namespace SourceHook

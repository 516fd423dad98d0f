// Handlers: what a plug-in hands the core when it adds a hook. Only the plug-in that made a
// handler reads its data; everyone else calls it through Call, the generated class's slot 2.
#pragma once
#include <cstring>

#include "sh_iface.h"
#include "sh_memfuncinfo.h"

namespace SourceHook {

// A bound handler of signature R(A...): an object and a member function of it, or a plain
// function. A value; SH_MEMBER and SH_STATIC make one.
template <class R, class... A>
class Delegate {
public:
    typedef R (*Function)(A...);

    Delegate() : object_(nullptr), method_{0, 0}, function_(nullptr) {}
    explicit Delegate(Function function) : object_(nullptr), method_{0, 0}, function_(function) {}
    Delegate(void *object, Impl::ItaniumMemberPointer method) : object_(object), method_(method), function_(nullptr) {}

    bool operator==(const Delegate &o) const {
        return object_ == o.object_ && method_.ptr == o.method_.ptr && method_.adj == o.method_.adj &&
               function_ == o.function_;
    }

    R operator()(A... args) const {
        if (function_) return function_(args...);
        R (EmptyClass::*method)(A...);
        static_assert(sizeof method == sizeof method_, "two-word member pointers");
        std::memcpy(&method, &method_, sizeof method);
        return (static_cast<EmptyClass *>(object_)->*method)(args...);
    }

private:
    void *object_;
    Impl::ItaniumMemberPointer method_;
    Function function_;
};

template <class Obj, class C, class R, class... A>
Delegate<R, A...> MakeDelegate(Obj *object, R (C::*method)(A...)) {
    return Delegate<R, A...>(Impl::Untyped(static_cast<C *>(object)), Impl::RawOf(method));
}
template <class Obj, class C, class R, class... A>
Delegate<R, A...> MakeDelegate(Obj *object, R (C::*method)(A...) const) {
    return Delegate<R, A...>(Impl::Untyped(static_cast<const C *>(object)), Impl::RawOf(method));
}
template <class R, class... A>
Delegate<R, A...> MakeDelegate(R (*function)(A...)) {
    return Delegate<R, A...>(function);
}

// What every hook function calls a handler through, whichever plug-in made it: slot 2. (A call
// typed as this plug-in's own handler class could be bound to this plug-in's code.)
template <class R, class... A>
class ISHDelegateCall : public ISHDelegate {
public:
    virtual R Call(A... args) = 0;  // slot 2

protected:
    ~ISHDelegateCall() {}
};

// The object the core keeps for a hook. Call's parameter list is exactly the hooked method's:
// another plug-in's hook function on the same slot calls it with its own declaration's list.
template <class R, class... A>
class CSHDelegate final : public ISHDelegateCall<R, A...> {
public:
    explicit CSHDelegate(const Delegate<R, A...> &d) : m_Deleg(d) {}

    bool IsEqual(ISHDelegate *pOtherDeleg) override {
        // The core asks only about handlers of the same plug-in and slot; they share this layout.
        return m_Deleg == static_cast<CSHDelegate *>(pOtherDeleg)->m_Deleg;
    }
    void DeleteThis() override { delete this; }
    R Call(A... args) override { return m_Deleg(args...); }

private:
    Delegate<R, A...> m_Deleg;
};

}  // namespace SourceHook

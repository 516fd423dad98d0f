// Handlers as the core sees them: an object made in the plug-in that calls a member function of
// a handler object, or a free function, with the hooked method's parameters.
#pragma once
#include "sourcehook/sh_interfaces.h"

namespace SourceHook {

template <class R, class... A>
class CSHDelegate : public ISHDelegate {
public:
    virtual R Call(A... args) = 0;

protected:
    ~CSHDelegate() = default;
};

namespace Impl {

// What SH_MEMBER and SH_STATIC name, before the hook's signature turns it into a delegate.
template <class Obj, class M>
struct MemberHandler {
    Obj *object;
    M method;
};
template <class F>
struct StaticHandler {
    F function;
};

template <class Obj, class M>
MemberHandler<Obj, M> Member(Obj *object, M method) {
    return MemberHandler<Obj, M>{object, method};
}
template <class F>
StaticHandler<F> Static(F function) {
    return StaticHandler<F>{function};
}

template <class Self>
const void *KindOf() {
    static const char kind = 0;
    return &kind;
}

template <class Obj, class M, class R, class... A>
class MemberDelegate final : public CSHDelegate<R, A...> {
public:
    MemberDelegate(Obj *object, M method) : object_(object), method_(method) {}
    R Call(A... args) override { return static_cast<R>((object_->*method_)(args...)); }
    bool IsEqual(ISHDelegate *other) override {
        if (!other || other->Kind() != Kind()) return false;
        auto *same = static_cast<MemberDelegate *>(other);
        return same->object_ == object_ && same->method_ == method_;
    }
    void DeleteThis() override { delete this; }
    const void *Kind() override { return KindOf<MemberDelegate>(); }

private:
    Obj *object_;
    M method_;
};

template <class F, class R, class... A>
class StaticDelegate final : public CSHDelegate<R, A...> {
public:
    explicit StaticDelegate(F function) : function_(function) {}
    R Call(A... args) override { return static_cast<R>(function_(args...)); }
    bool IsEqual(ISHDelegate *other) override {
        if (!other || other->Kind() != Kind()) return false;
        return static_cast<StaticDelegate *>(other)->function_ == function_;
    }
    void DeleteThis() override { delete this; }
    const void *Kind() override { return KindOf<StaticDelegate>(); }

private:
    F function_;
};

// Makes the delegate for a hook of signature R(A...): an add hands it to the core, a remove
// only compares it and deletes it again.
template <class R, class... A>
struct DelegateFactory {
    template <class Obj, class M>
    static CSHDelegate<R, A...> *New(const MemberHandler<Obj, M> &h) {
        return new MemberDelegate<Obj, M, R, A...>(h.object, h.method);
    }
    template <class F>
    static CSHDelegate<R, A...> *New(const StaticHandler<F> &h) {
        return new StaticDelegate<F, R, A...>(h.function);
    }
};

}  // namespace Impl
}  // namespace SourceHook

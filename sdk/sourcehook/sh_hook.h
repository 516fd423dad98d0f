// One hook declaration, compiled into the plug-in: the thunk that replaces the hooked table
// entry, and the adding and removing of hooks through it.
//
// A declaration macro defines a tag struct that names the hooked method's signature, the core
// to ask (the plug-in's SH_GLOB_SHPTR) and where the method sits. Hook<Tag> is then the single
// declaration object of that tag in the plug-in.
#pragma once
#include <optional>
#include <type_traits>
#include <utility>

#include "sourcehook/sh_delegate.h"
#include "sourcehook/sh_interfaces.h"
#include "sourcehook/sh_memfunc.h"

namespace SourceHook {
namespace Impl {

// A return value that may not exist yet: the original's, or a handler's replacement.
template <class R>
class Result {
public:
    template <class F>
    void Capture(F &&produce) {
        value_.reset();
        value_.emplace(produce());
    }
    void Adopt(Result &&other) {
        value_.reset();
        if (other.value_) value_.emplace(std::move(*other.value_));
    }
    bool Has() const { return value_.has_value(); }
    R Take() { return std::move(*value_); }
    const void *Address() const { return value_ ? static_cast<const void *>(&*value_) : nullptr; }

private:
    std::optional<R> value_;
};

template <class R>
class Result<R &> {
public:
    template <class F>
    void Capture(F &&produce) {
        value_ = &produce();
    }
    void Adopt(Result &&other) { value_ = other.value_; }
    bool Has() const { return value_ != nullptr; }
    R &Take() { return *value_; }
    const void *Address() const { return value_; }

private:
    R *value_ = nullptr;
};

template <>
class Result<void> {
public:
    template <class F>
    void Capture(F &&produce) {
        produce();
    }
    void Adopt(Result &&) {}
    bool Has() const { return false; }
    void Take() {}
    const void *Address() const { return nullptr; }
};

// Enters a hooked call and leaves it however the thunk exits, so the core's call stack stays
// exact even if a handler throws.
class CallScope {
public:
    CallScope(ISourceHook *core, IHookDecl *decl, void *thisptr)
        : core_(core), ctx_(core->EnterCall(decl, thisptr)) {}
    ~CallScope() { core_->LeaveCall(ctx_); }
    CallScope(const CallScope &) = delete;
    CallScope &operator=(const CallScope &) = delete;
    IHookContext &Context() { return *ctx_; }

private:
    ISourceHook *core_;
    IHookContext *ctx_;
};

template <class Tag, class R, class... A>
class Hook final : public IHookDecl {
public:
    using Delegate = CSHDelegate<R, A...>;

    static Hook &Instance() {
        static Hook declaration;
        return declaration;
    }

    const char *Name() override { return Tag::Name(); }
    int VtblIndex() override { return slot_.index; }
    int VtblOffset() override { return vtblOffset_; }
    int ThisPtrOffset() override { return slot_.thisPtrOffset; }
    void *Thunk() override { return CodeOf(&Thunks::Call); }

    template <class Handler>
    static bool Add(ISourceHook *core, PluginId plug, void *iface, const Handler &handler, bool post) {
        if (!core) return false;
        return core->AddHook(plug, iface, &Instance(), DelegateFactory<R, A...>::New(handler), post);
    }
    template <class Handler>
    static bool Remove(ISourceHook *core, PluginId plug, void *iface, const Handler &handler, bool post) {
        if (!core) return false;
        Delegate *probe = DelegateFactory<R, A...>::New(handler);
        bool removed = core->RemoveHook(plug, iface, &Instance(), probe, post);
        probe->DeleteThis();
        return removed;
    }

    // Moves a manual hook to another table slot. Hooks placed at the old slot cannot follow it,
    // so they are removed first.
    static void Reconfigure(ISourceHook *core, PluginId plug, int index, int vtblOffset, int thisPtrOffset) {
        Hook &self = Instance();
        if (self.slot_.index == index && self.vtblOffset_ == vtblOffset && self.slot_.thisPtrOffset == thisPtrOffset)
            return;
        if (core) core->RemoveDeclHooks(plug, &self);
        self.slot_ = VirtualSlot{index, thisPtrOffset};
        self.vtblOffset_ = vtblOffset;
    }

private:
    Hook() : slot_(Tag::DefaultSlot()), vtblOffset_(Tag::DefaultVtblOffset()) {}

    // The table entry calls Thunks::Call with the hooked object as this; no Thunks object exists.
    struct Thunks {
        R Call(A... args) {
            CallScope scope(Tag::Core(), &Instance(), static_cast<void *>(this));
            IHookContext &ctx = scope.Context();
            Result<R> replacement;
            META_RES replacementRes = MRES_IGNORED;

            RunHandlers(ctx, replacement, replacementRes, args...);
            Result<R> original;
            if (void *entry = ctx.BeginOriginal()) {
                auto method = MemberAt<R (EmptyClass::*)(A...)>(entry);
                EmptyClass *self = reinterpret_cast<EmptyClass *>(this);
                original.Capture([&]() -> R { return (self->*method)(args...); });
            }
            ctx.BeginPost(original.Address());
            RunHandlers(ctx, replacement, replacementRes, args...);
            // A superseded call always has a replacement: the superseding handler supplied it.
            if (replacement.Has()) return replacement.Take();
            return original.Take();
        }
    };

    static void RunHandlers(IHookContext &ctx, Result<R> &replacement, META_RES &replacementRes, A &...args) {
        while (ISHDelegate *next = ctx.NextHandler()) {
            Delegate *handler = static_cast<Delegate *>(next);
            Result<R> value;
            value.Capture([&]() -> R { return handler->Call(args...); });
            META_RES res = ctx.HandlerDone();
            // The highest result carries the value; among equals the later handler wins.
            if (!std::is_void<R>::value && res >= MRES_OVERRIDE && res >= replacementRes) {
                replacement.Adopt(std::move(value));
                replacementRes = res;
                ctx.SetOverrideRet(replacement.Address());
            }
        }
    }

    VirtualSlot slot_;
    int vtblOffset_;
};

template <class Tag, class Signature>
struct HookSelect;
template <class Tag, class C, class R, class... A>
struct HookSelect<Tag, R (C::*)(A...)> {
    using type = Hook<Tag, R, A...>;
};
template <class Tag, class C, class R, class... A>
struct HookSelect<Tag, R (C::*)(A...) const> {
    using type = Hook<Tag, R, A...>;
};

template <class Tag>
using HookOf = typename HookSelect<Tag, typename Tag::Signature>::type;

}  // namespace Impl
}  // namespace SourceHook

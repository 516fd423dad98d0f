// A plug-in's hook manager as the core keeps it, and the containers that group the managers of
// every plug-in declaring the same slot with the same prototype. Only a container's first
// manager is active: its hook function stands in the patched entries and it holds the entries
// and hooks of every plug-in for that slot.
#pragma once
#include <memory>
#include <vector>

#include "hooked_slot.h"
#include "proto.h"
#include "sourcehook/sh_iface.h"

namespace simhost {

class HookManager final : public SourceHook::IHookManagerInfo {
public:
    HookManager(int plug, SourceHook::HookManagerPubFunc func) : plug_(plug), func_(func) {}
    HookManager(const HookManager &) = delete;
    HookManager &operator=(const HookManager &) = delete;

    // IHookManagerInfo: what the hook function asks on every call, and what the manager
    // answers when asked for its information.
    SourceHook::IVfnPtr *FindVfnPtr(void *vfnptr) override;
    void SetInfo(int vtbloffs, int vtblidx, const char *proto) override;
    void SetHookfuncVfnptr(void *hookfunc_vfnptr) override { hookfuncVfnptr_ = hookfunc_vfnptr; }
    void SetVersion(int version) override { version_ = version; }

    // Asks the manager for its slot, prototype and hook function; false when it refuses.
    bool QueryInfo();
    // The manager's own answer to register/unregister (it keeps the info pointer for its calls).
    void Register() { func_(SourceHook::HA_Register, this); }
    void Unregister() { func_(SourceHook::HA_Unregister, nullptr); }

    int Plug() const { return plug_; }
    SourceHook::HookManagerPubFunc Func() const { return func_; }
    int Version() const { return version_; }
    int VtblOffs() const { return vtbloffs_; }
    int VtblIdx() const { return vtblidx_; }
    const Proto *GetProto() const { return proto_.get(); }
    // The code address the manager's hook function has: read from the word it named.
    void *HookFunc() const { return hookfuncVfnptr_ ? *static_cast<void **>(hookfuncVfnptr_) : nullptr; }

    HookedSlot *Slot(void **entry);
    HookedSlot &AddSlot(std::unique_ptr<HookedSlot> slot);
    std::unique_ptr<HookedSlot> TakeSlot(HookedSlot *slot);
    std::vector<std::unique_ptr<HookedSlot>> TakeAllSlots();
    bool HasSlots() const { return !slots_.empty(); }
    const std::vector<std::unique_ptr<HookedSlot>> &Slots() const { return slots_; }

private:
    int plug_;
    SourceHook::HookManagerPubFunc func_;
    int version_ = 0;
    int vtbloffs_ = 0;
    int vtblidx_ = -1;
    std::unique_ptr<Proto> proto_;
    void *hookfuncVfnptr_ = nullptr;
    std::vector<void **> entries_;  // searched on every hooked call; slots_[i] patches entries_[i]
    std::vector<std::unique_ptr<HookedSlot>> slots_;
};

struct ManagerContainer {
    ManagerContainer(const Proto &p, int offs, int idx) : proto(p), vtbloffs(offs), vtblidx(idx) {}
    bool Matches(const Proto &p, int offs, int idx) const { return vtbloffs == offs && vtblidx == idx && proto == p; }
    HookManager *Active() const { return managers.empty() ? nullptr : managers.front().get(); }

    Proto proto;
    int vtbloffs;
    int vtblidx;
    std::vector<std::unique_ptr<HookManager>> managers;  // higher versions first, then in arrival order
};

}  // namespace simhost

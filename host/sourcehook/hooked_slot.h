// One patched virtual-table entry (a "vfnptr") and the hooked instances that share the table:
// the hook function looks its instance up here on every call, in one contiguous list.
#pragma once
#include <memory>
#include <vector>

#include "hook_list.h"
#include "sourcehook/sh_iface.h"

namespace simhost {

class HookedInstance final : public SourceHook::IIface {
public:
    explicit HookedInstance(void *ptr) : ptr_(ptr) {}

    void *GetPtr() override { return ptr_; }
    SourceHook::IHookList *GetPreHooks() override { return &pre_; }
    SourceHook::IHookList *GetPostHooks() override { return &post_; }

    HookList &List(bool post) { return post ? post_ : pre_; }
    bool Empty() const { return pre_.Empty() && post_.Empty(); }

private:
    void *ptr_;  // the adjusted instance, as hook functions see their `this`
    HookList pre_;
    HookList post_;
};

class HookedSlot final : public SourceHook::IVfnPtr {
public:
    // Remembers what the entry holds now; Patch writes the hook function over it.
    explicit HookedSlot(void **entry);
    HookedSlot(const HookedSlot &) = delete;
    HookedSlot &operator=(const HookedSlot &) = delete;

    void *GetVfnPtr() override { return entry_; }
    void *GetOrigEntry() override { return original_; }
    SourceHook::IIface *FindIface(void *ptr) override;

    void **Entry() const { return entry_; }
    // False when the page cannot be made writable.
    bool Patch(void *hookfunc);
    // Puts the original back, if the table's module is still mapped.
    void Restore();

    HookedInstance *Find(void *ptr);
    HookedInstance &FindOrAdd(void *ptr);
    // Forgets an instance that has no hooks left.
    void Erase(HookedInstance *instance);
    bool Empty() const { return ptrs_.empty(); }
    const std::vector<std::unique_ptr<HookedInstance>> &Instances() const { return instances_; }

private:
    void **entry_;
    void *original_;
    std::vector<void *> ptrs_;  // searched on every hooked call; instances_[i] belongs to ptrs_[i]
    std::vector<std::unique_ptr<HookedInstance>> instances_;
};

}  // namespace simhost

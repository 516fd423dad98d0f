// The pre or post hooks of one hooked instance, in the order they were added, and the
// iterators hook functions walk them with. Iterators come from a pool the whole core shares,
// so a hooked call allocates nothing once the pool has grown to the deepest nesting seen.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "sourcehook/sh_iface.h"

namespace simhost {

struct HookRecord {
    SourceHook::ISHDelegate *handler;  // owned: DeleteThis'd when the hook goes
    bool paused;
    int plug;
    int thisptrOffs;      // as given to AddHook: the hooked pointer is this - thisptrOffs
    std::uint64_t order;  // across the core, so listings keep adding order
};

class HookList;

class HookIter final : public SourceHook::IHookList::IIter {
public:
    bool End() override;
    void Next() override;
    SourceHook::ISHDelegate *Handler() override;
    int ThisPtrOffs() override;

private:
    friend class HookList;
    friend class IterPool;
    void SkipPaused();

    HookList *list_ = nullptr;
    int pos_ = 0;  // may step back to -1 when the hook it stands on is removed
    HookIter *nextFree_ = nullptr;
};

class IterPool {
public:
    IterPool() = default;
    IterPool(const IterPool &) = delete;
    IterPool &operator=(const IterPool &) = delete;
    HookIter *Take();
    void Give(HookIter *it);

private:
    std::deque<HookIter> store_;  // a deque keeps handed-out iterators in place as it grows
    HookIter *free_ = nullptr;
};

class HookList final : public SourceHook::IHookList {
public:
    explicit HookList(IterPool &pool) : pool_(pool) {}
    // Iterators a hook function abandoned on it (its instance lost its last hook during the
    // call) go back to the pool.
    ~HookList();
    HookList(const HookList &) = delete;
    HookList &operator=(const HookList &) = delete;

    IIter *GetIter() override;
    void ReleaseIter(IIter *pIter) override;

    void Add(const HookRecord &record) { hooks_.push_back(record); }
    // Unlinks the hook at `index` without deleting its handler; iterators walking the list go
    // on with the hook that followed it.
    HookRecord Unlink(std::size_t index);
    std::vector<HookRecord> &Hooks() { return hooks_; }
    const std::vector<HookRecord> &Hooks() const { return hooks_; }
    bool Empty() const { return hooks_.empty(); }

private:
    friend class HookIter;
    std::vector<HookRecord> hooks_;
    std::vector<HookIter *> active_;
    IterPool &pool_;
};

}  // namespace simhost

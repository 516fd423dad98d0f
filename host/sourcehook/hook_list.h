// The pre or post hooks of one hooked instance, in the order they were added, and the
// iterators hook functions walk them with. Each list keeps its own iterators for reuse, so a
// hooked call allocates nothing once a list has served the deepest nesting it sees; the
// iterators of a list whose instance loses its last hook during a call go with the list (the
// hook function abandons them, as the protocol says).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sourcehook/sh_iface.h"

namespace simhost {

struct HookRecord {
    SourceHook::ISHDelegate *handler;  // owned: DeleteThis'd when the hook goes
    int plug;
    int thisptrOffs;      // as given to AddHook: the hooked pointer is this - thisptrOffs
    std::uint32_t order;  // across the core, so listings keep adding order
    bool paused;
};

class HookList;

// Where the innermost hooked call is walking: the list and iterator it got last. The core points
// every list at its own cursor, so a recall knows which phase it came from and where to resume.
struct LoopCursor {
    HookList *list;
    SourceHook::IHookList::IIter *iter;
};

class HookIter final : public SourceHook::IHookList::IIter {
public:
    bool End() override;
    void Next() override;
    SourceHook::ISHDelegate *Handler() override;
    int ThisPtrOffs() override;

private:
    friend class HookList;
    void SkipPaused();  // out of line: only lists with a paused plug-in's hooks need it

    HookList *list_ = nullptr;
    int pos_ = 0;  // may step back to -1 when the hook it stands on is removed
};

class HookList final : public SourceHook::IHookList {
public:
    HookList() { first_.list_ = this; }
    HookList(const HookList &) = delete;
    HookList &operator=(const HookList &) = delete;

    IIter *GetIter() override;
    void ReleaseIter(IIter *pIter) override;

    // The core's cursor of the innermost call, which GetIter updates.
    void Watch(LoopCursor *const *cursor) { cursor_ = cursor; }
    // The next iterator handed out starts on the first unpaused hook after `from` (a recall
    // goes on where the recalling handler stood).
    void ResumeAfter(IIter *from);

    void Add(const HookRecord &record) {
        hooks_.push_back(record);
        count_ = static_cast<int>(hooks_.size());
    }
    // Unlinks the hook at `index` without deleting its handler; iterators walking the list go
    // on with the hook that followed it.
    HookRecord Unlink(std::size_t index);
    void SetPaused(std::size_t index, bool paused);
    const std::vector<HookRecord> &Hooks() const { return hooks_; }
    bool Empty() const { return hooks_.empty(); }
    // Iterators handed out and not given back.
    std::size_t InUse() const { return (firstInUse_ ? 1u : 0u) + inUse_; }

private:
    friend class HookIter;
    // The cold halves of GetIter and ReleaseIter: a call nested on the same list.
    IIter *NestedIter();
    void ReleaseNested(IIter *pIter);

    std::vector<HookRecord> hooks_;
    int count_ = 0;  // hooks_.size(), read by End() on every step
    int pausedCount_ = 0;
    // A list is nearly always walked by one call at a time: that call gets first_. Nested calls
    // on the same instance get iters_[0, inUse_); the rest wait for reuse.
    HookIter first_;
    bool firstInUse_ = false;
    std::vector<std::unique_ptr<HookIter>> iters_;
    std::size_t inUse_ = 0;
    LoopCursor *const *cursor_ = nullptr;
    int resumeAt_ = -1;  // set by ResumeAfter for the next (always nested) iterator
};

}  // namespace simhost

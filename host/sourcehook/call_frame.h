// One hooked call in progress and its own META state. Nested hooked calls each get a frame, so
// a handler that makes another hooked call finds its own results unchanged afterwards.
#pragma once
#include <cstddef>
#include <set>

#include "hook_slot.h"
#include "sourcehook/sh_interfaces.h"

namespace simhost {

class CallFrame final : public SourceHook::IHookContext {
public:
    // Only hooks in place now take part: one added during the call waits for the next call.
    CallFrame(HookSlot &slot, void *thisptr, void *ifaceptr, const std::set<int> &pausedOwners);

    SourceHook::ISHDelegate *NextHandler() override;
    SourceHook::META_RES HandlerDone() override;
    void *BeginOriginal() override;
    void BeginPost(const void *origRet) override;
    void SetOverrideRet(const void *overrideRet) override { overrideRet_ = overrideRet; }

    // A result counts only while one of this call's handlers runs.
    void SetRes(SourceHook::META_RES res);
    SourceHook::META_RES Status() const { return status_; }
    SourceHook::META_RES PrevRes() const { return previous_; }
    void *IfacePtr() const { return ifaceptr_; }
    const void *OrigRet() const { return origRet_; }
    const void *OverrideRet() const { return overrideRet_; }
    HookSlot &Slot() const { return slot_; }

private:
    HookSlot &slot_;
    void *thisptr_;
    void *ifaceptr_;
    const std::set<int> &pausedOwners_;
    std::size_t end_;
    std::size_t next_ = 0;
    bool post_ = false;
    bool inHandler_ = false;
    SourceHook::META_RES status_ = SourceHook::MRES_IGNORED;
    SourceHook::META_RES previous_ = SourceHook::MRES_IGNORED;
    SourceHook::META_RES current_ = SourceHook::MRES_IGNORED;
    const void *origRet_ = nullptr;
    const void *overrideRet_ = nullptr;
};

}  // namespace simhost

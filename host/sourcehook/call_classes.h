// The call classes plug-ins hold: each reads an instance's original functions from the slots,
// so a call through it runs past every hook.
#pragma once
#include <memory>
#include <vector>

#include "slot_table.h"
#include "sourcehook/sh_interfaces.h"

namespace simhost {

class CallClasses {
public:
    explicit CallClasses(const SlotTable &slots);
    ~CallClasses();
    CallClasses(const CallClasses &) = delete;
    CallClasses &operator=(const CallClasses &) = delete;

    SourceHook::ICallClass *Get(int owner, void *instance);
    // A pointer that is not one of ours is ignored.
    void Release(SourceHook::ICallClass *cc);
    void ReleaseAllOf(int owner);

private:
    class Entry;
    const SlotTable &slots_;
    std::vector<std::unique_ptr<Entry>> held_;
};

}  // namespace simhost

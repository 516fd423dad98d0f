// One run of a hooked call (or a pending "ignore the hooks" request): what GetNext walks, the
// hook function's locals the core reads and writes, and the recall hand-over.
#pragma once
#include "ob/sourcehook/sh_iface.h"
#include "records.h"

namespace simhost::ob {

class HookContext final : public SourceHook::IHookContext {
public:
    enum class Kind { Normal, Ignore };

    SourceHook::ISHDelegate *GetNext() override;
    void *GetOverrideRetPtr() override { return overrideRet; }
    const void *GetOrigRetPtr() override { return origRet; }
    bool ShouldCallOrig() override { return callOrig; }

    // Starts the walk for a call on `thisptr` under `slot`.
    void Begin(SlotRecord *slot, void *thisptr);
    // A recall: this context goes on where `outer` stood, with its status and override value;
    // `outer`'s own walk ends.
    void ContinueFrom(HookContext &outer);

    Kind kind = Kind::Normal;
    bool consumed = false;  // an Ignore request taken by a hook function
    void *vfnptr = nullptr;
    SlotRecord *slot = nullptr;
    void *thisptr = nullptr;
    SourceHook::META_RES *status = nullptr;
    SourceHook::META_RES *prevRes = nullptr;
    SourceHook::META_RES *curRes = nullptr;
    const void *origRet = nullptr;
    void *overrideRet = nullptr;
    void *ifacePtr = nullptr;
    bool callOrig = true;
    bool recallPending = false;

private:
    std::vector<HookRecord *> *List(int source);

    InstanceRecord *instance_ = nullptr;  // the hooked instance, if it has hooks
    InstanceRecord *shared_ = nullptr;    // the hooks for every instance of the table
    bool walking_ = true;                 // false: every GetNext answers NULL
    int phase_ = 0;                       // 0 pre, 1 post, 2 done
    int source_ = 0;                      // 0 the instance's hooks, 1 the table's
    std::size_t index_ = 0;
};

}  // namespace simhost::ob

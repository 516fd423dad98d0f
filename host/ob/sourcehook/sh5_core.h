// The SourceHook version-5 core as Metamod:Source 1.10 to 1.12 carries it: hook managers shared
// per table slot (the first one's hook function runs every plug-in's handlers, with no
// prototype check between them), table patching, the context stack of running hooked calls,
// calls past the hooks, recalls, pause, and the removal of a plug-in's hooks and managers with
// hand-over of the slots to the managers that remain.
#pragma once
#include <map>
#include <vector>

#include "hook_context.h"
#include "ob/sourcehook/sh_iface.h"
#include "records.h"

namespace simhost::ob {

class SourceHookV5 final : public SourceHook::ISourceHook {
public:
    SourceHookV5() = default;
    ~SourceHookV5();
    SourceHookV5(const SourceHookV5 &) = delete;
    SourceHookV5 &operator=(const SourceHookV5 &) = delete;

    int GetIfaceVersion() override { return SourceHook::SH_IFACE_VERSION; }
    int GetImplVersion() override { return SourceHook::SH_IMPL_VERSION; }
    int AddHook(SourceHook::Plugin plug, SourceHook::AddHookMode mode, void *iface, int thisptr_offs,
                SourceHook::HookManagerPubFunc myHookMan, SourceHook::ISHDelegate *handler, bool post) override;
    bool RemoveHook(SourceHook::Plugin plug, void *iface, int thisptr_offs, SourceHook::HookManagerPubFunc myHookMan,
                    SourceHook::ISHDelegate *handler, bool post) override;
    bool RemoveHookByID(int hookid) override;
    bool PauseHookByID(int hookid) override;
    bool UnpauseHookByID(int hookid) override;
    void SetRes(SourceHook::META_RES res) override;
    SourceHook::META_RES GetPrevRes() override;
    SourceHook::META_RES GetStatus() override;
    const void *GetOrigRet() override;
    const void *GetOverrideRet() override;
    void *GetIfacePtr() override;
    void *GetOverrideRetPtr() override;
    void RemoveHookManager(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) override;
    void SetIgnoreHooks(void *vfnptr) override;
    void ResetIgnoreHooks(void *vfnptr) override;
    void *GetOrigVfnPtrEntry(void *vfnptr) override;
    void DoRecall() override;
    SourceHook::IHookContext *SetupHookLoop(SourceHook::IHookManagerInfo *hi, void *vfnptr, void *thisptr,
                                            void **origCallAddr, SourceHook::META_RES *statusPtr,
                                            SourceHook::META_RES *prevResPtr, SourceHook::META_RES *curResPtr,
                                            const void *origRetPtr, void *overrideRetPtr) override;
    void EndContext(SourceHook::IHookContext *ctx) override;
    void LogDebug(const char *fmt, ...) override;

    // What Metamod:Source does at a plug-in's unload: every hook of the plug-in goes (its
    // handlers' DeleteThis runs now), then its managers, the slots passing to other managers.
    void UnloadPlugin(SourceHook::Plugin plug);
    // Pause or unpause every hook of the plug-in.
    void SetPluginPaused(SourceHook::Plugin plug, bool paused);
    // Hooked calls running now (a plug-in's library may be closed only when this is 0).
    int ContextDepth() const { return static_cast<int>(contexts_.size()); }
    int LiveHookCount() const;

private:
    HookRecord *FindHook(int id) const;
    ManagerRecord *FindManager(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) const;
    SlotRecord *FindSlot(void *vfnptr) const;
    HookContext *Current() const;  // the innermost hooked call

    void KillHook(HookRecord *h);
    void KillSlot(SlotRecord *slot);
    // Takes `m` out of the slot's list; a new first manager becomes active and is patched in.
    void DetachManager(SlotRecord *slot, ManagerRecord *m);
    void Activate(ManagerRecord *m);
    void DeactivateUnlessFirstElsewhere(ManagerRecord *m);
    void Patch(SlotRecord *slot);
    void DropManager(ManagerRecord *m);
    void SweepIfIdle();

    std::map<void *, SlotRecord *> slots_;
    std::vector<ManagerRecord *> managers_;
    std::map<int, HookRecord *> hooks_;
    std::vector<HookContext *> contexts_;
    // Dead records a running call may still hold, freed when no call runs.
    std::vector<SlotRecord *> deadSlots_;
    std::vector<ManagerRecord *> deadManagers_;
    int nextId_ = 1;
};

}  // namespace simhost::ob

// The hook core Metamod:Source lends plug-ins as "ISourceHook" (interface version 4). Plug-ins'
// generated hook managers and hook functions drive it through the tables of sourcehook/sh_iface.h:
// managers that declare the same slot with the same prototype share one container, whose first
// manager's hook function is patched into the virtual table; every hooked call finds its
// instance in the patched slot's list and walks that instance's pre and post hooks.
//
// Nothing on the path of a hooked call allocates (once pools have grown) or searches a map.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "call_classes.h"
#include "hook_manager.h"
#include "sourcehook/sh_iface.h"

namespace simhost {

struct HookInfo {
    void *instance;       // the pointer the plug-in hooked (before its this-pointer offset)
    int vtableIndex;
    std::string method;   // from the slot namer, if one is set; else empty
    bool post;
    int owner;            // plug-in id
    int vtableOffset;     // where the table pointer sits in the adjusted instance
    int thisPtrOffset;
    int managerOwner;     // whose hook function stands in the slot (0: Metamod's own)
};

class SourceHookCore final : private SourceHook::ISourceHook {
public:
    static constexpr int kIfaceVersion = 4;
    static constexpr int kImplVersion = 3;

    SourceHookCore();
    ~SourceHookCore();  // CompleteShutdown
    SourceHookCore(const SourceHookCore &) = delete;
    SourceHookCore &operator=(const SourceHookCore &) = delete;

    SourceHook::ISourceHook *Api() { return this; }

    // Metamod's side. Pause marks every hook of the plug-in skipped; its managers go on
    // serving other plug-ins.
    void SetPaused(int plug, bool paused);
    // After a plug-in's Unload (or a refused Load): removes every hook it holds in anybody's
    // manager, then its managers, handing other plug-ins' hooks to the next manager of each
    // container. Returns the hooks it had left in place; LeftBehind(plug) keeps them for tests.
    std::vector<HookInfo> UnloadPlugin(int plug);
    const std::vector<HookInfo> &LeftBehind(int plug) const;
    // Removes every hook and manager of everybody and restores every patched entry.
    void CompleteShutdown();

    // What is in place, in adding order.
    std::vector<HookInfo> ListHooks() const;
    int ManagerCount(int plug) const;
    std::size_t ContainerCount() const { return containers_.size(); }
    std::size_t CallClassCount() const { return callClasses_.Count(); }
    int CallDepth() const { return static_cast<int>(depth_); }
    // Hook-list iterators not given back (a loop left by a recall is taken back by the core).
    std::size_t IteratorsInUse() const;
    // META getters and SetRes called with no hooked call running: a plug-in that does this
    // crashes the real core.
    int MetaCallsOutsideHooks() const { return outside_; }

    // Names a hooked slot for listings: (hooked instance, its table, vtable offset, index).
    using SlotNamer = std::function<std::string(void *instance, void **table, int vtblOffset, int vtblIndex)>;
    void SetSlotNamer(SlotNamer namer) { namer_ = std::move(namer); }

private:
    // ISourceHook
    int GetIfaceVersion() override { return kIfaceVersion; }
    int GetImplVersion() override { return kImplVersion; }
    bool AddHook(SourceHook::Plugin plug, void *iface, int thisptr_offs, SourceHook::HookManagerPubFunc myHookMan,
                 SourceHook::ISHDelegate *handler, bool post) override;
    bool RemoveHook(SourceHook::Plugin plug, void *iface, int thisptr_offs, SourceHook::HookManagerPubFunc myHookMan,
                    SourceHook::ISHDelegate *handler, bool post) override;
    bool IsPluginInUse(SourceHook::Plugin plug) override;
    SourceHook::GenericCallClass *GetCallClass(void *iface, size_t size) override;
    void ReleaseCallClass(SourceHook::GenericCallClass *ptr) override;
    void SetRes(SourceHook::META_RES res) override;
    SourceHook::META_RES GetPrevRes() override;
    SourceHook::META_RES GetStatus() override;
    const void *GetOrigRet() override;
    const void *GetOverrideRet() override;
    void *GetIfacePtr() override;
    void HookLoopBegin(SourceHook::IIface *pIface) override;
    void HookLoopEnd() override;
    void SetCurResPtr(SourceHook::META_RES *mres) override;
    void SetPrevResPtr(SourceHook::META_RES *mres) override;
    void SetStatusPtr(SourceHook::META_RES *mres) override;
    void SetIfacePtrPtr(void **pp) override;
    void SetOrigRetPtr(const void *ptr) override;
    void SetOverrideRetPtr(void *ptr) override;
    bool ShouldContinue() override;
    void RemoveHookManager(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) override;
    void DoRecall() override;
    void *GetOverrideRetPtr() override;
    void *SetupHookLoop(SourceHook::META_RES *statusPtr, SourceHook::META_RES *prevResPtr,
                        SourceHook::META_RES *curResPtr, void **ifacePtrPtr, const void *origRetPtr,
                        void *overrideRetPtr) override;

    // A recall: a handler calls the hooked method again with new parameters. The call it
    // makes (the next hook loop to begin) goes on where the handler stood, with the status,
    // previous result and override carried over, and the recalling call stops walking.
    enum class Recall : unsigned char {
        kNone,
        kPre,   // recalled from a pre handler: the new call resumes its pre list
        kPost,  // from a post handler: the new call skips its pre phase and original, resumes post
    };
    // One hooked call in progress: where its hook function keeps its META state.
    struct Frame {
        SourceHook::IIface *iface;
        SourceHook::META_RES *status;
        SourceHook::META_RES *prevRes;
        SourceHook::META_RES *curRes;
        void **ifacePtr;
        const void *origRet;
        void *overrideRet;
        bool shouldContinue;
        bool listsGone;       // its instance lost its last hook: its lists and iterators are freed
        Recall recalled;      // a handler of this call recalled (set by DoRecall)
        bool recallTaken;     // ... and the call it made has begun
        Recall resumes;       // this call is such a call, resuming the one below
        unsigned char postStep;  // kPost resumes: 0 before the pre phase, 1 before post, 2 in it
        SourceHook::META_RES heldStatus;  // the carried status while the skipped phase passes
        LoopCursor cursor;    // the list and iterator it walks now
    };
    Frame *Top() { return depth_ ? top_ : nullptr; }
    void SetTop(Frame *f) {
        top_ = f;
        cursor_ = &f->cursor;
    }
    bool ResumePostStep(Frame *f);
    Frame *TopOrNote() {
        if (depth_) return top_;
        ++outside_;
        return nullptr;
    }
    void GrowFrames();

    struct SlotOwner {
        ManagerContainer *container;
        HookedSlot *slot;
    };

    ManagerContainer *FindContainer(const Proto &proto, int offs, int idx);
    HookManager *InsertManager(ManagerContainer &c, std::unique_ptr<HookManager> probe);
    void HandOver(HookManager &from, HookManager &to);
    // After hooks left `instance`: drops it if empty, then the slot if empty (restoring the
    // entry), and unregisters the manager once it holds no slot.
    void Tidy(HookManager &active, HookedSlot &slot, HookedInstance &instance);
    void DropSlot(HookManager &active, HookedSlot &slot, bool restore);
    // Removes (DeleteThis) every hook for which match is true, optionally within one container.
    void RemoveHooksWhere(const std::function<bool(const HookRecord &)> &match, ManagerContainer *only,
                          std::vector<HookInfo> *removed);
    HookInfo InfoOf(const ManagerContainer &c, const HookedSlot &slot, HookedInstance &instance, const HookRecord &r,
                    bool post) const;
    void *OriginalOf(void **entry) const;

    std::vector<std::unique_ptr<ManagerContainer>> containers_;
    std::unordered_map<void **, SlotOwner> slotOwners_;  // every patched entry; not used by hooked calls
    // The calls in progress are frames_[1, depth_], top_ the innermost; frames_[0] stands for
    // "no call" (its flags all off), so the per-call getters need no emptiness test. Frames past
    // depth_ wait for reuse: a hooked call writes one and allocates nothing.
    std::vector<Frame> frames_;
    std::size_t depth_ = 0;
    Frame *top_ = nullptr;
    LoopCursor *cursor_ = nullptr;  // &top_->cursor, which every hook list updates
    CallClasses callClasses_;
    std::set<int> paused_;
    std::map<int, std::vector<HookInfo>> leftBehind_;
    SlotNamer namer_;
    std::uint32_t nextOrder_ = 0;
    int outside_ = 0;
};

}  // namespace simhost

// The hook core: SourceHook as Metamod:Source lends it to plug-ins. Hooks patch the hooked
// instance's virtual-table entry with the declaring plug-in's thunk; the thunk asks the core,
// through ISourceHook, which handlers to run for its instance.
//
// Destroy the core before unloading any library whose tables or handlers it still holds:
// it puts the original functions back and deletes the handlers it was given.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "call_classes.h"
#include "call_frame.h"
#include "slot_table.h"
#include "sourcehook/sh_interfaces.h"

namespace simhost {

struct HookInfo {
    void *instance;
    int vtableIndex;
    std::string method;  // the declaration's name: "IServerGameDLL::LevelInit", "TraceAttack_hook"
    bool post;
    int owner;           // plug-in id
};

class HookCore : private SourceHook::ISourceHook {
public:
    HookCore();
    ~HookCore();
    HookCore(const HookCore &) = delete;
    HookCore &operator=(const HookCore &) = delete;

    // The pointer Metamod hands out for "ISourceHook".
    SourceHook::ISourceHook *Api() { return this; }

    // A paused plug-in's handlers are skipped; the original and other plug-ins' handlers run.
    void SetPaused(int pluginId, bool paused);
    // Removes every hook the plug-in still holds (and its call classes), puts back every table
    // entry that pointed at its thunks, and reports the hooks, in adding order. Handlers are
    // deleted at once, or, for a slot with a call in progress, when the last such call returns:
    // the plug-in's library must stay loaded until CallDepth() is 0.
    std::vector<HookInfo> RemoveAllHooksOf(int pluginId);
    // Every hook in place, in adding order.
    std::vector<HookInfo> ListHooks() const;
    // Hooked calls currently on the stack.
    int CallDepth() const { return static_cast<int>(frames_.size()); }

private:
    // ISourceHook
    bool AddHook(PluginId plug, void *iface, SourceHook::IHookDecl *decl, SourceHook::ISHDelegate *handler,
                 bool post) override;
    bool RemoveHook(PluginId plug, void *iface, SourceHook::IHookDecl *decl, SourceHook::ISHDelegate *handler,
                    bool post) override;
    void RemoveDeclHooks(PluginId plug, SourceHook::IHookDecl *decl) override;
    SourceHook::IHookContext *EnterCall(SourceHook::IHookDecl *decl, void *thisptr) override;
    void LeaveCall(SourceHook::IHookContext *ctx) override;
    void SetRes(SourceHook::META_RES res) override;
    SourceHook::META_RES GetStatus() override;
    SourceHook::META_RES GetPrevRes() override;
    void *GetIfacePtr() override;
    const void *GetOrigRet() override;
    const void *GetOverrideRet() override;
    SourceHook::ICallClass *GetCallClass(PluginId plug, void *iface) override;
    void ReleaseCallClass(SourceHook::ICallClass *cc) override;

    // Where a declaration's hook on `iface` lands: the adjusted this, the table and the index.
    struct Target {
        void *thisptr;
        void **table;
        int index;
    };
    static bool Locate(void *iface, SourceHook::IHookDecl *decl, Target *target);
    // Marks matching live hooks removed and reports them.
    void RemoveWhere(const std::function<bool(const HookEntry &)> &match, std::vector<HookInfo> *removed);
    CallFrame *Innermost() { return frames_.empty() ? nullptr : &frames_.back(); }

    SlotTable slots_;
    CallClasses callClasses_;
    std::deque<CallFrame> frames_;  // a deque keeps frames in place while calls nest
    std::set<int> paused_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace simhost

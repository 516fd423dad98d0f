// What the version-5 core keeps: hook managers, patched slots, the instances hooked under a
// slot, and their hooks. Records a running hooked call may still look at are only marked dead
// while calls run and are freed once no hooked call is on the stack.
#pragma once
#include <vector>

#include "ob/sourcehook/sh_iface.h"
#include "proto.h"

namespace simhost::ob {

struct InstanceRecord;
struct SlotRecord;

// One hook manager of one plug-in (a declaration's HookManPubFunc). The core hands this object
// to the manager when it becomes the active one of a slot; its hook function passes it back.
class ManagerRecord final : public SourceHook::IHookManagerInfo {
public:
    ManagerRecord(SourceHook::Plugin plug, SourceHook::HookManagerPubFunc pubFunc) : plug(plug), pubFunc(pubFunc) {}
    void SetInfo(int hookman_version, int vtbloffs_, int vtblidx_, SourceHook::ProtoInfo *proto_,
                 void *hookfunc_vfnptr) override;

    SourceHook::Plugin plug;
    SourceHook::HookManagerPubFunc pubFunc;
    bool described = false;  // SetInfo was called
    int version = 0;
    int vtbloffs = 0;
    int vtblidx = -1;
    Proto proto;
    void *hookfuncVfnptr = nullptr;
    bool active = false;  // told (true, this) and not yet (true, NULL)
};

struct HookRecord {
    int id = 0;
    SourceHook::Plugin plug = 0;
    ManagerRecord *manager = nullptr;  // the manager it was added through
    int thisptrOffs = 0;
    SourceHook::ISHDelegate *handler = nullptr;
    bool post = false;
    bool paused = false;
    bool dead = false;
    Proto proto;
    int vtbloffs = 0;
    int vtblidx = 0;
    SlotRecord *slot = nullptr;
    InstanceRecord *instance = nullptr;
};

// The hooks of one adjusted instance (NULL: every instance of the table) under one slot.
struct InstanceRecord {
    void *adjusted = nullptr;
    std::vector<HookRecord *> pre;
    std::vector<HookRecord *> post;
    bool dead = false;
    bool HasLiveHooks() const;
};

struct SlotRecord {
    void **vfnptr = nullptr;
    void *origEntry = nullptr;  // what the slot held before it was patched
    void *callAddr = nullptr;   // how a hook function reaches it (origEntry, or a jump stub to it)
    void *stub = nullptr;
    std::vector<ManagerRecord *> managers;  // highest version first; [0] is active and patched in
    std::vector<InstanceRecord *> instances;
    bool dead = false;
    InstanceRecord *Find(void *adjusted) const;
};

}  // namespace simhost::ob

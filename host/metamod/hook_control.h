// What Metamod needs from the hook core, seen from Metamod's side: the hook library it lends
// to plug-ins, and the per-plug-in controls it uses on pause and unload. The server's hook core
// is adapted to this in hook_core_adapter.cpp; tests may stand in for it.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace SourceHook {
class ISourceHook;
}

namespace simhost {

class HookCore;

// One hook a plug-in held, as reported when it is removed on the plug-in's behalf.
struct HookRecord {
    void *instance = nullptr;
    int vtableIndex = -1;
    std::string method;
    bool post = false;
    int owner = 0;
};

class HookControl {
public:
    virtual ~HookControl() = default;
    virtual SourceHook::ISourceHook *Api() = 0;
    virtual void SetPaused(int pluginId, bool paused) = 0;
    // Removes every hook the plug-in still holds and says which they were.
    virtual std::vector<HookRecord> RemoveAllHooksOf(int pluginId) = 0;
    // How many hooked calls are running right now; a plug-in's code may be on the stack.
    virtual int CallDepth() const = 0;
};

// Adapts the server's hook core (host/sourcehook) to HookControl.
std::unique_ptr<HookControl> MakeHookControl(HookCore &core);

}  // namespace simhost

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

class SourceHookCore;

class HookControl {
public:
    virtual ~HookControl() = default;
    virtual SourceHook::ISourceHook *Api() = 0;
    virtual void SetPaused(int pluginId, bool paused) = 0;
    // After the plug-in's Unload (or a refused Load): removes every hook and hook manager it
    // still has in the core.
    virtual void UnloadPlugin(int pluginId) = 0;
};

// Adapts the server's hook core (host/sourcehook) to HookControl.
std::unique_ptr<HookControl> MakeHookControl(SourceHookCore &core);

}  // namespace simhost

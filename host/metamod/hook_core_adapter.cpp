// The server's hook core seen through HookControl.
#include "host/sourcehook/hook_core.h"
#include "hook_control.h"
#include "metamod.h"

namespace simhost {

namespace {

class HookCoreControl : public HookControl {
public:
    explicit HookCoreControl(HookCore &core) : core_(core) {}

    SourceHook::ISourceHook *Api() override { return core_.Api(); }
    void SetPaused(int pluginId, bool paused) override { core_.SetPaused(pluginId, paused); }
    void UnloadPlugin(int pluginId) override { core_.RemoveAllHooksOf(pluginId); }

private:
    HookCore &core_;
};

}  // namespace

std::unique_ptr<HookControl> MakeHookControl(HookCore &core) { return std::make_unique<HookCoreControl>(core); }

Metamod::Metamod(MetamodServices &services, HookCore &hooks) : Metamod(services, MakeHookControl(hooks)) {}

}  // namespace simhost

// The server's hook core seen through HookControl.
#include "host/sourcehook/sh_core.h"
#include "hook_control.h"
#include "metamod.h"

namespace simhost {

namespace {

class HookCoreControl : public HookControl {
public:
    explicit HookCoreControl(SourceHookCore &core) : core_(core) {}

    SourceHook::ISourceHook *Api() override { return core_.Api(); }
    void SetPaused(int pluginId, bool paused) override { core_.SetPaused(pluginId, paused); }
    void UnloadPlugin(int pluginId) override { core_.UnloadPlugin(pluginId); }

private:
    SourceHookCore &core_;
};

}  // namespace

std::unique_ptr<HookControl> MakeHookControl(SourceHookCore &core) { return std::make_unique<HookCoreControl>(core); }

Metamod::Metamod(MetamodServices &services, SourceHookCore &hooks) : Metamod(services, MakeHookControl(hooks)) {}

}  // namespace simhost

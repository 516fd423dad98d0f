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
    std::vector<HookRecord> RemoveAllHooksOf(int pluginId) override {
        std::vector<HookRecord> removed;
        for (const auto &info : core_.RemoveAllHooksOf(pluginId)) {
            HookRecord record;
            record.instance = info.instance;
            record.vtableIndex = info.vtableIndex;
            record.method = info.method;
            record.post = info.post;
            record.owner = info.owner;
            removed.push_back(std::move(record));
        }
        return removed;
    }
    int CallDepth() const override { return core_.CallDepth(); }

private:
    HookCore &core_;
};

}  // namespace

std::unique_ptr<HookControl> MakeHookControl(HookCore &core) { return std::make_unique<HookCoreControl>(core); }

Metamod::Metamod(MetamodServices &services, HookCore &hooks) : Metamod(services, MakeHookControl(hooks)) {}

}  // namespace simhost

// What Crimzor's own hook code costs per call: a declaration and a handler as the plug-in
// writes them, nothing else in the handler.
#include "hooked_plugin.h"

#include "sourcehook/sourcehook.h"
#include "target.h"

SourceHook::ISourceHook *g_SHPtr = nullptr;
SourceHook::Plugin g_PLID = 0;

SH_DECL_HOOK2(ITarget, Add, SH_NOATTRIB, 0, int, int, int);

namespace {

struct Handlers {
    int Add(int, int) { RETURN_META_VALUE(MRES_IGNORED, 0); }
};
Handlers g_handlers;

void Attach(SourceHook::ISourceHook *core, int plug) {
    g_SHPtr = core;
    g_PLID = plug;
}
bool HookAdd(ITarget *target) { return SH_ADD_HOOK_MEMFUNC(ITarget, Add, target, &g_handlers, &Handlers::Add, false); }
bool UnhookAdd(ITarget *target) {
    return SH_REMOVE_HOOK_MEMFUNC(ITarget, Add, target, &g_handlers, &Handlers::Add, false);
}

const HookedPluginApi kApi = {&Attach, &HookAdd, &UnhookAdd};

}  // namespace

extern "C" __attribute__((visibility("default"))) const HookedPluginApi *HookedPlugin() { return &kApi; }

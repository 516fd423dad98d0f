// The table of the bench's hooking plug-in: a library built from the same hook macros as
// Crimzor, loaded from disk, that hooks ITarget::Add with a handler that does nothing.
#pragma once

namespace SourceHook {
class ISourceHook;
}
class ITarget;

struct HookedPluginApi {
    void (*Attach)(SourceHook::ISourceHook *core, int plug);
    bool (*HookAdd)(ITarget *target);  // one pre hook, MRES_IGNORED
    bool (*UnhookAdd)(ITarget *target);
};

typedef const HookedPluginApi *(*HookedPluginEntry)();

// Hooks ICalc::Add from a second set of SourceHook globals. Load must run before HookAdd or
// UnhookAdd, because it stores the core they go through and moves the manual hook onto the right
// slot.
#define SH_GLOB_SHPTR g_OtherSHPtr
#define SH_GLOB_PLUGPTR g_OtherPLID
#include "other_plugin.h"

#include <string>

#include "sourcehook/sourcehook.h"

SourceHook::ISourceHook *g_OtherSHPtr = nullptr;
PluginId g_OtherPLID = 0;

SH_DECL_MANUALHOOK2(OtherAdd, 0, 0, 0, int, int, int);

namespace other_plugin {
namespace {

struct Handler {
    int Add(int a, int b) {
        Log().push_back("other " + META_IFACEPTR(Calc)->Name());
        // MRES_IGNORED leaves the original's result standing; the 0 is unused.
        RETURN_META_VALUE(MRES_IGNORED, 0);
    }
} handler;

}  // namespace

void Load(SourceHook::ISourceHook *core, PluginId id) {
    g_OtherSHPtr = core;
    g_OtherPLID = id;
    SH_MANUALHOOK_RECONFIGURE(OtherAdd, 0, 0, 0);  // ICalc::Add's slot
}

bool HookAdd(ICalc *calc, bool post) { return SH_ADD_MANUALHOOK_MEMFUNC(OtherAdd, calc, &handler, &Handler::Add, post); }

bool UnhookAdd(ICalc *calc, bool post) {
    return SH_REMOVE_MANUALHOOK_MEMFUNC(OtherAdd, calc, &handler, &Handler::Add, post);
}

void *AddThunk() { return SourceHook::Impl::HookOf<SH_MDECL_TAG_(OtherAdd)>::Instance().Thunk(); }

}  // namespace other_plugin

// A second plug-in in the same process: its own SourceHook globals, its own declaration and
// thunk for ICalc::Add (a manual hook moved onto Add's slot), its own handler.
#pragma once
#include "calc.h"
#include "sourcehook/sh_interfaces.h"

namespace other_plugin {

void Load(SourceHook::ISourceHook *core, PluginId id);
bool HookAdd(ICalc *calc, bool post);
bool UnhookAdd(ICalc *calc, bool post);
// The code its declaration puts into a hooked table entry.
void *AddThunk();

}  // namespace other_plugin

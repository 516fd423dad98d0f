// SourceHook as a plug-in of Metamod:Source 1.10 to 1.12 uses it, interface version 5: hook
// declarations, adding and removing hooks, what a handler says and reads, calls past the hooks.
//
// A plug-in translation unit that uses these macros sees the plug-in's globals
//     SourceHook::ISourceHook *g_SHPtr;   // from Metamod:Source, "ISourceHook"
//     SourceHook::Plugin g_PLID;          // the id Metamod:Source gave the plug-in at Load
// (or defines SH_GLOB_SHPTR / SH_GLOB_PLUGPTR to other expressions before including this).
#pragma once
#include "sh_macros.h"

using SourceHook::META_RES;
using SourceHook::MRES_HANDLED;
using SourceHook::MRES_IGNORED;
using SourceHook::MRES_OVERRIDE;
using SourceHook::MRES_SUPERCEDE;

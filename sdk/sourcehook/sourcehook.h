// SourceHook as a plug-in uses it, interface version 4 as Metamod:Source 1.4 ships it: hook
// declarations, adding and removing hooks, what a handler says and reads, and call classes.
//
// A plug-in translation unit that uses these macros sees the plug-in's globals
//     SourceHook::ISourceHook *g_SHPtr;   // from Metamod:Source, "ISourceHook"
//     PluginId g_PLID;                    // the id Metamod:Source gave the plug-in at Load
// (or defines SH_GLOB_SHPTR / SH_GLOB_PLUGPTR to other expressions before including this).
#pragma once
#include "metamod/IMetamodListener.h"
#include "sourcehook/sh_macros.h"

using SourceHook::META_RES;
using SourceHook::MRES_HANDLED;
using SourceHook::MRES_IGNORED;
using SourceHook::MRES_OVERRIDE;
using SourceHook::MRES_SUPERCEDE;

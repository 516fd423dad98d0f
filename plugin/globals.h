// Interfaces and game facts the whole plug-in shares. Set by CrimzorPlugin::Load, forgotten
// by Unload.
#pragma once
#include "tier0/platform.h"
#include "metamod/ISmmPlugin.h"
#include "metamod/ISmmAPI.h"
#include "sourcehook/sourcehook.h"

class IServerGameDLL;
class IVEngineServer;
class IServerGameClients;
class IPlayerInfoManager;
class CFileSystemAccess;
class IEngineTrace;
class IVModelInfo;
class IStaticPropMgrServer;
class INetworkStringTableContainer;
class IServerGameEnts;
class ITempEntsSystem;
class CTimerMngr;

extern ISmmAPI *g_SMAPI;
extern SourceHook::ISourceHook *g_SHPtr;
extern ISmmPlugin *g_PLAPI;
extern PluginId g_PLID;

extern IServerGameDLL *m_ServerDll;
extern IVEngineServer *m_Engine;
extern IPlayerInfoManager *m_PlayerInfoManager;
// Through the layout of the version the server offered (bridge/engine_access.h).
extern CFileSystemAccess *m_FileSystem;
extern IEngineTrace *m_EngineTrace;
extern IVModelInfo *m_ModelInfo;
extern IStaticPropMgrServer *staticpropmgr;
extern INetworkStringTableContainer *m_NetworkStringTable;
extern IServerGameEnts *m_GameEnts;
extern ITempEntsSystem *m_TempEnts;
extern SourceHook::CallClass<ITempEntsSystem> *m_TempEntsSystem_CC;

// Which game runs: 1 Counter-Strike: Source, 2 Day of Defeat: Source, 3 Half-Life 2: Deathmatch,
// 0 before Load has looked.
enum { MOD_NONE = 0, MOD_CSTRIKE = 1, MOD_DOD = 2, MOD_HL2MP = 3 };
extern int g_Mod;
extern const char *sPlayerClass;

extern CTimerMngr *g_Timers;
// Metamod has paused the plug-in: nothing of it may act until it is unpaused.
extern bool g_bPaused;

// The engine's global variables as Metamod last gave them (null until it has them).
class CGlobalVars;
extern CGlobalVars *m_Globals;
// Takes the engine's global variables from Metamod again (at load and level start).
void UTIL_CacheGlobals();
// The engine's real time in seconds, as the timer list measures it.
float UTIL_RealTime();
// The number of client slots the server runs with.
int UTIL_MaxClients();

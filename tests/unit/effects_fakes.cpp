// The plug-in's globals the effect code reaches beyond the bridge's (bridge_fakes.cpp), so
// filters.cpp and gibs.cpp run here on fakes: the player table, the gib models, the timer
// list, the variables they read and the interfaces nothing in these tests calls.
#include "admin/cvars.h"
#include "game/itempents.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "plugin/timers.h"

SourceHook::ISourceHook *g_SHPtr = nullptr;
PluginId g_PLID = 0;
IPlayerInfoManager *m_PlayerInfoManager = nullptr;
ITempEntsSystem *m_TempEnts = nullptr;
SourceHook::CallClass<ITempEntsSystem> *m_TempEntsSystem_CC = nullptr;
CTimerMngr *g_Timers = nullptr;

PlayerState_t g_Players[MAX_PLAYER_SLOTS + 1];
const char *sGibs_Head = "models/gibs/hgibs.mdl";
const char *sGibs_Rib = "models/gibs/hgibs_spine.mdl";
const char *sGibs_Scapula = "models/gibs/hgibs_rib.mdl";
const char *sGibs_Spine = "models/gibs/hgibs_scapula.mdl";

int g_FakeMaxClients = 32;
float UTIL_RealTime() { return 0.0f; }
int UTIL_MaxClients() { return g_FakeMaxClients; }

ConVar vrax_gib_lifetime("vrax_gib_lifetime", "0");
ConVar vrax_count_head("vrax_count_head", "1");
ConVar vrax_count_rib("vrax_count_rib", "4");
ConVar vrax_count_scapula("vrax_count_scapula", "3");
ConVar vrax_count_spine("vrax_count_spine", "2");
ConVar vrax_gib_deviation("vrax_gib_deviation", "40");
ConVar vrax_skull_cam("vrax_skull_cam", "6");
ConVar vrax_gib_effects("vrax_gib_effects", "1");

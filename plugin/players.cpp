// Level start and end, clients joining and leaving, and the per-player hit hook.
#include "plugin/players.h"

#include "admin/menu.h"
#include "bridge/entities.h"
#include "bridge/offsets.h"
#include "bridge/vfuncs.h"
#include "effects/bleed.h"
#include "effects/gibs.h"
#include "events/events.h"
#include "game/takedamageinfo.h"
#include "plugin/crimzor.h"
#include "plugin/timers.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/engine/IEngineTrace.h"

PlayerState_t g_Players[MAX_PLAYER_SLOTS + 1];

const char *sGibs_Head = "models/gibs/hgibs.mdl";
const char *sGibs_Rib = "models/gibs/hgibs_spine.mdl";
const char *sGibs_Scapula = "models/gibs/hgibs_rib.mdl";
const char *sGibs_Spine = "models/gibs/hgibs_scapula.mdl";
int iGibs_Head = 0;
int iGibs_Rib = 0;
int iGibs_Scapula = 0;
int iGibs_Spine = 0;
int iBloodDecals[6];
int iLastCommand = 0;

SH_DECL_MANUALHOOK3_void(TraceAttack_hook, 0, 0, 0, const CTakeDamageInfo &, const Vector &, CGameTrace *);

namespace {
const char *const kBloodDecals[6] = {
    "decals/blood1_subrect", "decals/blood2_subrect", "decals/blood3_subrect",
    "decals/blood4_subrect", "decals/blood5_subrect", "decals/blood6_subrect",
};
}

void UTIL_ConfigureTraceAttackHook() {
    SH_MANUALHOOK_RECONFIGURE(TraceAttack_hook, UTIL_PlatformSlot(o_TraceAttack()), 0, 0);
}

void UTIL_ResetPlayers() {
    for (int i = 1; i <= MAX_PLAYER_SLOTS; ++i) {
        g_Players[i].bHooked = false;
        UTIL_StopBleeding(g_Players[i]);
        g_Players[i].pPlayer = nullptr;
        // A new level (its timers cleared, its skulls gone) or the pause (the cameras ended).
        g_Players[i].bSkullCam = false;
        g_Players[i].iViewTimer = 0;
    }
}

void UTIL_UnhookAllPlayers() {
    for (int i = 1; i <= MAX_PLAYER_SLOTS; ++i) {
        if (g_Players[i].bHooked && g_Players[i].pPlayer) {
            g_Crimzor.UnHookBaseEntity(reinterpret_cast<CBasePlayer *>(g_Players[i].pPlayer));
            g_Players[i].bHooked = false;
        }
    }
}

void CrimzorPlugin::HookBaseEntity(CBasePlayer *player) {
    if (!player) return;
    SH_ADD_MANUALHOOK_MEMFUNC(TraceAttack_hook, player, this, &CrimzorPlugin::TraceAttack, false);
}

void CrimzorPlugin::UnHookBaseEntity(CBasePlayer *player) {
    if (!player) return;
    SH_REMOVE_MANUALHOOK_MEMFUNC(TraceAttack_hook, player, this, &CrimzorPlugin::TraceAttack, false);
}

namespace {

void PrepareLevel() {
    iGibs_Head = m_Engine->PrecacheModel(sGibs_Head, true);
    iGibs_Rib = m_Engine->PrecacheModel(sGibs_Rib, true);
    iGibs_Scapula = m_Engine->PrecacheModel(sGibs_Scapula, true);
    iGibs_Spine = m_Engine->PrecacheModel(sGibs_Spine, true);
    for (int i = 0; i < 6; ++i) iBloodDecals[i] = m_Engine->PrecacheDecal(kBloodDecals[i], true);

    UTIL_AttachEventListener();
    UTIL_FindOffsets();
}

void PutInPresentPlayers() {
    for (int slot = 1; slot <= MAX_PLAYER_SLOTS; ++slot) {
        edict_t *edict = nullptr;
        if (IsValidPlayer(slot, &edict)) UTIL_PutInServer(edict);
    }
}

}  // namespace

void UTIL_StartLevel() {
    UTIL_CacheGlobals();
    if (g_Timers) g_Timers->Clear();
    UTIL_ForgetGibs();

    UTIL_ResetPlayers();
    for (int i = 1; i <= MAX_PLAYER_SLOTS; ++i) g_Players[i].iMenu = 0;

    PrepareLevel();
    m_Engine->ServerCommand("exec crimzor/crimzor.cfg\n");
    PutInPresentPlayers();
}

void UTIL_ResumeLevel() {
    UTIL_CacheGlobals();
    // The map may have changed while paused: precaching again is harmless when it has not.
    PrepareLevel();
    PutInPresentPlayers();
}

void UTIL_ReleasePlayers() {
    for (int slot = 1; slot <= MAX_PLAYER_SLOTS; ++slot) {
        PlayerState_t &state = g_Players[slot];
        edict_t *edict = nullptr;
        bool present = m_Engine && IsValidPlayer(slot, &edict);
        UTIL_EndSkullCam(present ? edict : nullptr, state);
        if (present) UTIL_CloseMenu(edict, slot);
        else state.iMenu = 0;
    }
}

bool CrimzorPlugin::LevelInit(const char *mapName, const char *mapEntities, const char *oldLevel,
                              const char *landmarkName, bool loadGame, bool background) {
    UTIL_StartLevel();
    RETURN_META_VALUE(MRES_IGNORED, true);
}

void CrimzorPlugin::ServerActivate(edict_t *edictList, int edictCount, int clientMax) { RETURN_META(MRES_IGNORED); }

void CrimzorPlugin::LevelShutdown() {
    UTIL_UnhookAllPlayers();
    UTIL_DetachEventListener();
    RETURN_META(MRES_IGNORED);
}

void UTIL_PutInServer(edict_t *edict) {
    int index = 0;
    if (!edict || edict->IsFree() || !IsValidPlayer(edict, &index) || index < 1 || index > MAX_PLAYER_SLOTS) return;

    PlayerState_t &state = g_Players[index];
    state.iMenu = 0;
    if (state.bHooked) {
        g_Crimzor.UnHookBaseEntity(reinterpret_cast<CBasePlayer *>(state.pPlayer));
        state.bHooked = false;
        state.pPlayer = nullptr;
    }
    IServerUnknown *unknown = edict->GetUnknown();
    CBaseEntity *entity = unknown ? unknown->GetBaseEntity() : nullptr;
    if (entity) {
        state.bHooked = true;
        state.pPlayer = entity;
        g_Crimzor.HookBaseEntity(reinterpret_cast<CBasePlayer *>(entity));
    }
    // A new entity in the slot: whatever bled before must not go on beside a new bleeding.
    UTIL_StopBleeding(state);
    state.bBombHit = false;
    state.bHeadShot = false;
}

void CrimzorPlugin::ClientPutInServer(edict_t *edict, const char *playerName) {
    UTIL_PutInServer(edict);
    RETURN_META(MRES_IGNORED);
}

void CrimzorPlugin::ClientDisconnect(edict_t *edict) {
    if (!edict || edict->IsFree()) RETURN_META(MRES_IGNORED);
    int index = m_Engine->IndexOfEdict(edict);
    if (index < 1 || index > MAX_PLAYER_SLOTS) RETURN_META(MRES_IGNORED);

    PlayerState_t &state = g_Players[index];
    if (state.bHooked) UnHookBaseEntity(reinterpret_cast<CBasePlayer *>(state.pPlayer));
    state.bHooked = false;
    UTIL_StopBleeding(state);
    state.bBombHit = false;
    state.pPlayer = nullptr;
    state.iMenu = 0;
    RETURN_META(MRES_IGNORED);
}

void CrimzorPlugin::SetCommandClient(int index) {
    iLastCommand = index + 1;
    RETURN_META(MRES_IGNORED);
}

// Every server frame. The hook function starts each handler at MRES_IGNORED, which is this
// handler's only answer, so it does not set it again (a call into the core per frame).
void CrimzorPlugin::GameFrame(bool simulating) {
    // Every tick comes here and almost every one ends at the pump's gate: the clock is read from
    // the cached globals, so an idle frame is a few loads and a compare.
    CTimerMngr *timers = g_Timers;
    if (!timers) return;
    if (CGlobalVars *globals = m_Globals) timers->Run(globals->realtime);
    else timers->Run();
}

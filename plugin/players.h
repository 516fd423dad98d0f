// The per-player table and the precached resources of the running level.
#pragma once
#include "mathlib/vector.h"

class CBaseEntity;
struct edict_t;

struct PlayerState_t {
    int iMenu;
    bool bBombHit;
    int iBleedTimer;
    bool bBleeding;
    bool bHooked;
    CBaseEntity *pPlayer;
    Vector vecHitDir;
    float flHitForce;
    bool bHeadShot;
    bool bSkullCam;
    int iViewTimer;  // the pending timer that ends the skull camera; 0 = none
};

#define MAX_PLAYER_SLOTS 64

extern PlayerState_t g_Players[MAX_PLAYER_SLOTS + 1];

extern const char *sGibs_Head;
extern const char *sGibs_Rib;
extern const char *sGibs_Scapula;
extern const char *sGibs_Spine;
extern int iGibs_Head;
extern int iGibs_Rib;
extern int iGibs_Scapula;
extern int iGibs_Spine;
extern int iBloodDecals[6];
extern int iLastCommand;

// Slots 1 to 64 forget their hook, bleeding and skull-camera state (load step: nothing is
// hooked yet).
void UTIL_ResetPlayers();
// Takes the hit hook off every hooked player (level end, unload); pPlayer is kept.
void UTIL_UnhookAllPlayers();
// What a level start does: timers, gibs and player table cleared, resources precached, events
// and offsets found, the settings file run, the players present hooked. The LevelInit handler
// and a late load come here; it touches no hooked-call state, so it may run outside a hooked
// call.
void UTIL_StartLevel();
// What the plug-in does to players that must not outlive it running (unload, pause): every
// view on a skull goes back to its player and every open admin menu closes.
void UTIL_ReleasePlayers();
// Unpause: the level goes on. Resources and events as at a level start, the players present
// hooked, but the timers, settings and gibs kept.
void UTIL_ResumeLevel();
// A player entered the server: its slot's state is reset and its entity hooked. Also outside a
// hooked call.
void UTIL_PutInServer(edict_t *edict);
// Points the per-player hit hook at the running game's TraceAttack slot.
void UTIL_ConfigureTraceAttackHook();

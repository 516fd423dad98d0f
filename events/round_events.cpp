// The handlers that reset or finish per-player effect state at round and spawn boundaries.
#include "admin/cvars.h"
#include "bridge/entities.h"
#include "effects/bleed.h"
#include "effects/gibs.h"
#include "events/events.h"
#include "plugin/globals.h"
#include "plugin/players.h"
#include "plugin/timers.h"
#include "public/eiface.h"
#include "public/igameevents.h"

void Event_RoundStart(IGameEvent *event) {
    for (int i = 0; i <= MAX_PLAYER_SLOTS; ++i) {
        g_Players[i].bBombHit = false;
        UTIL_StopBleeding(g_Players[i]);
    }
    // The restart has cleared the round's props; their removal timers would only linger.
    UTIL_PruneGibs();
}

void Event_RoundEnd(IGameEvent *event) {
    for (int slot = 1; slot <= MAX_PLAYER_SLOTS; ++slot) {
        edict_t *edict = nullptr;
        PlayerState_t &state = g_Players[slot];
        UTIL_EndSkullCam(IsValidPlayer(slot, &edict) ? edict : nullptr, state);
        UTIL_StopBleeding(state);
    }
}

void Event_BombExploded(IGameEvent *event) {
    for (int slot = 1; slot <= MAX_PLAYER_SLOTS; ++slot) {
        PlayerState_t &state = g_Players[slot];
        if (!state.bBombHit) continue;
        edict_t *edict = nullptr;
        if (IsValidPlayer(slot, &edict) && UTIL_GibEffectsEnabled()) {
            if (vrax_remove_ragdoll.GetInt() != 0) UTIL_RemoveRagDoll(edict);
            UTIL_Explode(edict);
        }
        state.bBombHit = false;
    }
}

// The record is reset as soon as the user id maps to a slot; the player need not be valid.
void Event_PlayerSpawn(IGameEvent *event) {
    int slot = UTIL_EntIdxOfUserIdx(event->GetInt("userid", 0));
    if (slot < 1 || slot > MAX_PLAYER_SLOTS) return;
    PlayerState_t &state = g_Players[slot];
    UTIL_StopBleeding(state);
    state.bHeadShot = false;
    state.bBombHit = false;
}

// Gibs: physics props thrown out of a player, the explosion that throws them and the skull
// camera that follows the first head.
#pragma once
#include "mathlib/vector.h"

struct edict_t;
class CBaseEntity;

// A gib is only made while the engine keeps this many edicts free: the engine stops the whole
// server when it runs out, and clients can ask for explosions as often as they like.
#define GIB_EDICT_RESERVE 128
// The most gibs of the plug-in alive at once; a new one past it takes the place of the oldest,
// which is removed. One explosion never throws more than that.
#define GIB_LIVE_MAX 256
// The most gibs a player's own vrax_gib commands keep alive at once (his slot's); past it his
// oldest are removed first, so his commands cannot take what others' explosions throw.
#define GIB_CLIENT_MAX 20
// The refused explosions are logged at most once in this many seconds, each line counting
// those since the line before.
#define GIB_REFUSAL_REPORT_SECONDS 5

// One prop_physics_multiplayer with the model, at origin, flying with velocity; removed again
// after vrax_gib_lifetime seconds when that is 1 or more. Null when the game makes no entity
// or the edict reserve is reached. The model index is accepted and not used.
CBaseEntity *UTIL_SpawnGib(Vector origin, Vector velocity, const char *model, int modelIndex);
// Blows the player apart along his last hit and puts his view on the first skull. `client` is
// the slot whose own command asked for it (vrax_gib), 0 for the game's and operator's.
void UTIL_Explode(edict_t *victim, int client = 0);
// Whether explosions the game or a client causes happen (vrax_gib_effects); callers ask before
// they remove a ragdoll. The operator's vrax_test does not ask.
bool UTIL_GibEffectsEnabled();

struct PlayerState_t;
// The player's view goes to the skull. A camera already on keeps its timer, so however often a
// player is blown apart he has one view reset pending, and the first camera's end ends it.
void UTIL_WatchSkull(edict_t *player, PlayerState_t &state, edict_t *skull);
// The camera ends now: the view back (when the player is given) and the pending reset dropped.
void UTIL_EndSkullCam(edict_t *player, PlayerState_t &state);

// Level start: the level's entities went with it, and the timer list was cleared.
void UTIL_ForgetGibs();
// Gibs the game has removed (a round restart) are forgotten and their removal timers end.
void UTIL_PruneGibs();
// Unload: every gib still waiting for its removal goes now; gibs without a lifetime stay.
void UTIL_RemovePendingGibs();

// Timer callbacks. args[0]: the victim's edict / the gib's entity handle (CBaseHandle::ToInt).
void Timed_ResetView(void **args);
void Timed_Remove(void **args);

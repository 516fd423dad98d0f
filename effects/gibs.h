// Gibs: physics props thrown out of a player, the explosion that throws them and the skull
// camera that follows the first head.
#pragma once
#include "mathlib/vector.h"

struct edict_t;
class CBaseEntity;

// A gib is only made while the engine keeps this many edicts free: the engine stops the whole
// server when it runs out, and clients can ask for explosions as often as they like.
#define GIB_EDICT_RESERVE 128

// One prop_physics_multiplayer with the model, at origin, flying with velocity; removed again
// after vrax_gib_lifetime seconds when that is 1 or more. Null when the game makes no entity
// or the edict reserve is reached. The model index is accepted and not used.
CBaseEntity *UTIL_SpawnGib(Vector origin, Vector velocity, const char *model, int modelIndex);
// Blows the player apart along his last hit and puts his view on the first skull.
void UTIL_Explode(edict_t *victim);
// Whether explosions the game or a client causes happen (vrax_gib_effects); callers ask before
// they remove a ragdoll. The operator's vrax_test does not ask.
bool UTIL_GibEffectsEnabled();

// Timer callbacks. args[0]: the victim's edict / the gib's entity handle (CBaseHandle::ToInt).
void Timed_ResetView(void **args);
void Timed_Remove(void **args);

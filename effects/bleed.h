// Bleeding: the pulse a badly hurt player repeats, its blood and the stain under him.
#pragma once
#include "mathlib/vector.h"

struct edict_t;

struct PlayerState_t;

// Timer callback; args[0] is the bleeding player's edict (borrowed). Each pulse arms the next
// and keeps its id in the player's iBleedTimer, so whoever ends the bleeding can cancel it.
void Timed_Bleed(void **args);
// Ends the player's bleeding: the flag goes and the pending pulse is cancelled, so a bleeding
// started again soon after is the only chain and keeps the interval.
void UTIL_StopBleeding(PlayerState_t &state);
// One pulse's blood: vrax_bleed_loop impacts at pos, thrown along dir x 200. The edict and
// count are accepted for the callers' sake and not used.
void UTIL_Bleed(edict_t *edict, int count, Vector pos, Vector dir);
// The stain under the player: the game's "Blood" decal, or one of the six permanent ones.
void UTIL_BloodDecal(edict_t *edict);

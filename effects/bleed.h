// Bleeding: the pulse a badly hurt player repeats, its blood and the stain under him.
#pragma once
#include "mathlib/vector.h"

struct edict_t;

// Timer callback; args[0] is the bleeding player's edict (borrowed).
void Timed_Bleed(void **args);
// One pulse's blood: vrax_bleed_loop impacts at pos, thrown along dir x 200. The edict and
// count are accepted for the callers' sake and not used.
void UTIL_Bleed(edict_t *edict, int count, Vector pos, Vector dir);
// The stain under the player: the game's "Blood" decal, or one of the six permanent ones.
void UTIL_BloodDecal(edict_t *edict);

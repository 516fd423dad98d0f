// Blowing a player apart into physics gibs.
#pragma once

struct edict_t;

void UTIL_Explode(edict_t *player);

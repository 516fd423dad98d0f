// Blood thrown up from a player's eyes when he is hit in the head.
#pragma once

struct edict_t;

void UTIL_HeadShot(edict_t *edict);

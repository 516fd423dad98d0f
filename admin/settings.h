// The settings file cfg/crimzor/crimzor.cfg.
#pragma once

struct edict_t;

// Writes every setting; replies to player, or to the server log when player is null.
void UTIL_SaveSettings(edict_t *player);

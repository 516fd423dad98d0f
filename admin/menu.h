// The admin menu drawn with the game's radio-menu message.
#pragma once

struct edict_t;

// Shows the page the player's iMenu names.
void UTIL_AdminMenu(edict_t *player);

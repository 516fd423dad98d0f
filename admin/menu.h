// The admin menu drawn with the game's radio-menu message and answered by "menuselect".
#pragma once

struct edict_t;

// Shows the page the player's iMenu names.
void UTIL_AdminMenu(edict_t *player);
// Hides the player's menu on his screen and forgets the page (unload, pause).
void UTIL_CloseMenu(edict_t *player, int index);
// A "menuselect" key from a player whose page is open: acts on the key and redraws, or closes
// the menu. The key is text from the client.
void UTIL_MenuSelect(edict_t *player, int index, const char *keyText);

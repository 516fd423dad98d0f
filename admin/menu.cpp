#include "admin/menu.h"

// The menu pages arrive with the client-messaging work; until then opening one shows nothing.
void UTIL_AdminMenu(edict_t *player) {}

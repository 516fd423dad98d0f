#include "effects/gibs.h"

// The gibs themselves arrive with the gib and explosion work; callers are wired already.
void UTIL_Explode(edict_t *player) {}

#include "admin/settings.h"

// Writing the file comes with the settings-file work; the command is wired already.
void UTIL_SaveSettings(edict_t *player) {}

// The settings file cfg/crimzor/crimzor.cfg: a console script of vrax_ assignments, each with its
// help text as a comment, run by the engine's exec at every level start.
#pragma once
#include "public/filesystem.h"

struct edict_t;
class ConVar;

enum CVar_Save_t { CVAR_SAVE_INT = 0, CVAR_SAVE_FLOAT = 1, CVAR_SAVE_STRING = 2 };

// Writes every setting; replies to player, or to the server log when player is null. The file
// is written beside the old one and replaces it only once every entry is on disk; a failure
// leaves the old file as it was and says so. Nothing is written when a value is too long for
// the engine's exec to read back (the reply names the variable) or when the settings file
// cannot be opened for writing (an operator's read-only file).
void UTIL_SaveSettings(edict_t *player);
// One whole entry (command line, comment line, empty line). False when the file system wrote
// less than the entry. *stripped is set when characters the console cannot quote were left out.
bool UTIL_WriteLine(FileHandle_t file, ConVar *variable, CVar_Save_t how, bool *stripped);

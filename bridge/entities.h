// Whether an edict, entity or slot is a live player, and the lookups every effect relies on.
#pragma once

struct edict_t;
class CBaseEntity;

bool IsValidPlayer(edict_t *edict, int *index);
bool IsValidPlayer(CBaseEntity *entity, int *index);
bool IsValidPlayer(int slot, edict_t **edict);
bool IsValidPlayer(int slot, CBaseEntity **entity);
bool IsValidEnt(edict_t *edict);
bool IsValidEnt(CBaseEntity *entity);

int UTIL_EntIdxOfUserIdx(int userId);
edict_t *EdictOfUserId(int userId);

CBaseEntity *UTIL_GetPlayerRagDoll(edict_t *player);
void UTIL_RemoveRagDoll(edict_t *player);

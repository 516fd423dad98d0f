// Entity field offsets found by name at run time, and typed access to those fields.
#pragma once
#include <cstring>
#include "public/edict.h"

class CBaseEntity;

enum {
    OFFSET_MOVETYPE = 0,
    OFFSET_HEALTH = 1,
    OFFSET_RAGDOLL = 2,
    OFFSET_PHYSICSMODE = 3,
    OFFSET_MASS = 4,
    OFFSET_COLLISIONGROUP = 5,
    OFFSET_TAKEDAMAGE = 6,
    OFFSET_OWNERENTITY = 7,
    OFFSET_MODELINDEX = 8,
    OFFSET_COUNT = 9
};

// 0 means not found.
extern int g_Offsets[OFFSET_COUNT];
// The render mode of "CBaseEntity" (one byte), which the trace filter's see-through rule reads.
// Each game build puts it where its own fields leave room, so it is found by name at each level
// start like the nine above; 0 means not found.
extern int g_RenderModeOffset;

int UTIL_FindOffset(const char *className, const char *propName);
int UTIL_FindOffsetMap(CBaseEntity *entity, const char *className, const char *fieldName);
int UTIL_FindOffsetTable(const char *className, const char *tableName, const char *propName,
                         const char *subPropName);
// Refills g_Offsets at a level start.
void UTIL_FindOffsets();

template <class T>
bool UTIL_GetProperty(int offset, edict_t *edict, T *out) {
    if (!edict || edict->IsFree() || offset < 1) return false;
    IServerUnknown *entity = edict->GetUnknown();
    if (!entity) return false;
    std::memcpy(out, reinterpret_cast<char *>(entity) + offset, sizeof(T));
    return true;
}

template <class T>
bool UTIL_SetProperty(int offset, edict_t *edict, T value) {
    if (!edict || edict->IsFree() || offset < 1) return false;
    IServerUnknown *entity = edict->GetUnknown();
    if (!entity) return false;
    // As CBaseEdict::StateChanged(): the full mark keeps an engine that holds a change list for
    // this edict in the same frame from sending only the offsets on its list.
    edict->StateChanged();
    std::memcpy(reinterpret_cast<char *>(entity) + offset, &value, sizeof(T));
    return true;
}

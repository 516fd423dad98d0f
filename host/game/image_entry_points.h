// The game image's internal entry points with C linkage. The real C++ symbols the plug-in
// looks up on Linux (UTIL_Remove, CreateEntityByName, CBaseEntity::KeyValue,
// CBaseEntity::VPhysicsInitNormal) forward here, and on Windows the pattern-carrying machine
// code jumps here with the arguments untouched. All are cdecl; the member functions take
// their object as the first argument.
#pragma once
#include "public/const.h"

class CBaseEntity;
class ITempEntsSystem;
class IPhysicsObject;
struct solid_t;

extern "C" {
// Removes a live entity the game's way (its edict is freed); null or unknown pointers are ignored.
void SimGame_UTIL_Remove(CBaseEntity *entity);
// A new, not yet spawned entity of the class, on a fresh edict (or the forced index; -1: any).
// Null for an unknown class name or when the engine gives no edict.
CBaseEntity *SimGame_CreateEntityByName(const char *className, int forceEdictIndex);
// The base-class key-value handler, whatever the entity's own class does with the key.
bool SimGame_KeyValue(CBaseEntity *self, const char *key, const char *value);
// Gives the entity a physics object and the solid type; returns that object.
IPhysicsObject *SimGame_VPhysicsInitNormal(CBaseEntity *self, SolidType_t solidType, int solidFlags,
                                           bool createAsleep, solid_t *solid);
}

// The game's temporary-entity system, a global pointer with C++ linkage as the real game has it.
// Defined once per image variant (it may hold null, or be absent from the dynamic symbols).
extern ITempEntsSystem *te;

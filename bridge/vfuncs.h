// Game-entity virtual functions called by slot number, and the server image's own functions.
#pragma once
#include <cstdint>
#include "mathlib/vector.h"
#include "public/const.h"

class CBaseEntity;
class CBaseAnimating;
class CBasePlayer;
class CTakeDamageInfo;
class CGameTrace;
struct datamap_t;
struct solid_t;
class IPhysicsObject;

// Slot numbers for the running game (Windows numbering). 0: the game has no such slot.
int o_GetDataDescMap();
// The number differs by game: 16 for MOD_CSTRIKE and 17 for the others, before the platform
// adjustment.
int o_ShouldCollide();
int o_Spawn();
int o_SetModel();
int o_KeyValue();
int o_KeyValueF();
int o_TraceAttack();
int o_Event_Killed();
int o_DecalTrace();
int o_ChangeTeam();
int o_Teleport();
int o_EyePosition();
int o_EyeAngles();
// Only MOD_CSTRIKE has a number here; other games get 0, which the caller must test before
// adjusting the slot.
int o_Ignite();
int o_Event_Dying();
int o_GiveNamedItem();
int o_SetPlayerUnderWater();
// 1 for games other than MOD_CSTRIKE, matching the one-entry shift of the early slots, such as
// Spawn at 22 and 23.
int VFuncAdder();

// The Linux builds of the games carry two more entries ahead of these operations.
#if defined(_WIN32)
#define VFUNC_PLATFORM_EXTRA 0
#else
#define VFUNC_PLATFORM_EXTRA 2
#endif
// Spawn's 22 becomes 24 on Linux. A 0 becomes 2 there and no longer reads as missing, so test for
// 0 first.
inline int UTIL_PlatformSlot(int slot) { return slot + VFUNC_PLATFORM_EXTRA; }

datamap_t *CBaseEntity_GetDataDescMap(CBaseEntity *entity);
bool CBaseEntity_ShouldCollide(CBaseEntity *entity, int collisionGroup, int contentsMask);
void CBaseEntity_Spawn(CBaseEntity *entity);
void CBaseEntity_SetModel(CBaseEntity *entity, const char *model);
bool CBaseEntity_KeyValue(CBaseEntity *entity, const char *key, const char *value);
void CBaseEntity_Event_Killed(CBaseEntity *entity, const CTakeDamageInfo &info);
void CBaseEntity_DecalTrace(CBaseEntity *entity, CGameTrace *trace, const char *decalName);
void CBaseEntity_ChangeTeam(CBaseEntity *entity, int team);
void CBaseAnimating_Teleport(CBaseAnimating *entity, const Vector *origin, const QAngle *angles,
                             const Vector *velocity);
Vector UTIL_EyePosition(CBaseEntity *entity);
QAngle UTIL_EyeAngles(CBaseEntity *entity);
void CBaseEntity_Ignite(CBaseEntity *entity, float lifetime, bool npcOnly, float size, bool calledByLevelDesigner);
void CBasePlayer_Event_Dying(CBasePlayer *player);
// Returns null, after logging an error, in a game without the slot.
CBaseEntity *CCSPlayer_GiveNamedItem(CBaseEntity *player, const char *name, int subType);

// Server-image functions found at load.
typedef void (*UtilRemoveFn)(CBaseEntity *entity);
typedef CBaseEntity *(*CreateEntityByNameFn)(const char *className, int forceEdictIndex);
extern UtilRemoveFn g_UtilRemoveFunc;
extern CreateEntityByNameFn g_CreateEntityByName;
// Raw code addresses, entered with the entity as this; they must be set before the two wrappers
// below are called.
extern void *v_KeyValues;
extern void *g_VPhysicsInitNormal;

// Unlike CBaseEntity_KeyValue, this jumps to one fixed address, so an override in the entity's
// class is not consulted.
bool CBaseEntity_KeyValues(CBaseEntity *entity, const char *key, const char *value);
IPhysicsObject *UTIL_VPhysicsInitNormal(CBaseEntity *entity, SolidType_t solid, int solidFlags, bool createAsleep,
                                        solid_t *params);
// Does nothing while g_UtilRemoveFunc is null.
void UTIL_Remove(CBaseEntity *entity);
void UTIL_SetModel(CBaseEntity *entity, const char *model);
void UTIL_Teleport(CBaseAnimating *entity, const Vector *origin, const QAngle *angles, const Vector *velocity);

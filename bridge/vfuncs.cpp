#include "bridge/vfuncs.h"

#include <cstring>

#include "plugin/globals.h"

UtilRemoveFn g_UtilRemoveFunc = nullptr;
CreateEntityByNameFn g_CreateEntityByName = nullptr;
void *v_KeyValues = nullptr;
void *g_VPhysicsInitNormal = nullptr;

namespace {

inline int BySlotColumn(int cstrike, int others) { return g_Mod == MOD_CSTRIKE ? cstrike : others; }

// Calls code at an address as a member function of the object: the object is `this`, the
// platform's member-call convention applies (thiscall on Windows).
class MemberCallTarget {};

template <class Sig>
struct MemberCall;

template <class R, class... A>
struct MemberCall<R(A...)> {
    static R At(void *code, void *object, A... args) {
        union {
            R (MemberCallTarget::*method)(A...);
            struct {
                void *code;
                intptr_t adjust;
            } raw;
        } u;
        static_assert(sizeof(u.method) == sizeof(u.raw), "member pointers are code address and adjustment");
        u.raw.code = code;
        u.raw.adjust = 0;
        return (reinterpret_cast<MemberCallTarget *>(object)->*u.method)(args...);
    }
    // The entry of the object's own virtual table at the given platform slot.
    static R Slot(void *object, int slot, A... args) {
        void **table = *reinterpret_cast<void ***>(object);
        return At(table[slot], object, args...);
    }
};

// A slot returning a class by value. GCC's convention (Linux) is what the value-returning
// member call generates: the result pointer first on the stack, ahead of this. MSVC's is
// thiscall with the result pointer as the one stack argument, popped by the callee, which hands
// it back in EAX; mingw would put the result pointer in ECX instead, so on Windows the slot is
// called with the pointer spelled out, as IPlayerInfo's by-value returns are declared.
template <class R>
R ValueSlot(void *object, int slot) {
#if defined(_WIN32)
    R result;
    MemberCall<R *(R *)>::Slot(object, slot, &result);
    return result;
#else
    return MemberCall<R()>::Slot(object, slot);
#endif
}

// True when the running game has the slot; otherwise the call is refused and reported.
bool HaveSlot(int slot, const char *operation) {
    if (slot != 0) return true;
    if (g_SMAPI) g_SMAPI->LogMsg(g_PLAPI, "ERROR: %s has no virtual slot in this game", operation);
    return false;
}

}  // namespace

int o_GetDataDescMap() { return BySlotColumn(12, 13); }
int o_ShouldCollide() { return BySlotColumn(16, 17); }
int o_Spawn() { return BySlotColumn(22, 23); }
int o_SetModel() { return BySlotColumn(24, 25); }
int o_KeyValue() { return BySlotColumn(27, 29); }
int o_KeyValueF() { return BySlotColumn(27, 29); }
int o_TraceAttack() { return BySlotColumn(52, 58); }
int o_Event_Killed() { return BySlotColumn(56, 62); }
int o_DecalTrace() { return BySlotColumn(65, 71); }
int o_ChangeTeam() { return BySlotColumn(75, 81); }
int o_Teleport() { return BySlotColumn(92, 98); }
int o_EyePosition() { return BySlotColumn(107, 117); }
int o_EyeAngles() { return BySlotColumn(108, 118); }
int o_Ignite() { return BySlotColumn(172, 0); }
int o_Event_Dying() { return BySlotColumn(225, 0); }
int o_GiveNamedItem() { return BySlotColumn(306, 0); }
int o_SetPlayerUnderWater() { return BySlotColumn(308, 0); }
int VFuncAdder() { return g_Mod != MOD_CSTRIKE ? 1 : 0; }

datamap_t *CBaseEntity_GetDataDescMap(CBaseEntity *entity) {
    return MemberCall<datamap_t *()>::Slot(entity, UTIL_PlatformSlot(o_GetDataDescMap()));
}

bool CBaseEntity_ShouldCollide(CBaseEntity *entity, int collisionGroup, int contentsMask) {
    return MemberCall<bool(int, int)>::Slot(entity, UTIL_PlatformSlot(o_ShouldCollide()), collisionGroup,
                                            contentsMask);
}

void CBaseEntity_Spawn(CBaseEntity *entity) { MemberCall<void()>::Slot(entity, UTIL_PlatformSlot(o_Spawn())); }

void CBaseEntity_SetModel(CBaseEntity *entity, const char *model) {
    MemberCall<void(const char *)>::Slot(entity, UTIL_PlatformSlot(o_SetModel()), model);
}

bool CBaseEntity_KeyValue(CBaseEntity *entity, const char *key, const char *value) {
    return MemberCall<bool(const char *, const char *)>::Slot(entity, UTIL_PlatformSlot(o_KeyValue()), key, value);
}

void CBaseEntity_Event_Killed(CBaseEntity *entity, const CTakeDamageInfo &info) {
    MemberCall<void(const CTakeDamageInfo &)>::Slot(entity, UTIL_PlatformSlot(o_Event_Killed()), info);
}

void CBaseEntity_DecalTrace(CBaseEntity *entity, CGameTrace *trace, const char *decalName) {
    MemberCall<void(CGameTrace *, const char *)>::Slot(entity, UTIL_PlatformSlot(o_DecalTrace()), trace, decalName);
}

void CBaseEntity_ChangeTeam(CBaseEntity *entity, int team) {
    MemberCall<void(int)>::Slot(entity, UTIL_PlatformSlot(o_ChangeTeam()), team);
}

void CBaseAnimating_Teleport(CBaseAnimating *entity, const Vector *origin, const QAngle *angles,
                             const Vector *velocity) {
    MemberCall<void(const Vector *, const QAngle *, const Vector *)>::Slot(entity, UTIL_PlatformSlot(o_Teleport()),
                                                                          origin, angles, velocity);
}

Vector UTIL_EyePosition(CBaseEntity *entity) {
    return ValueSlot<Vector>(entity, UTIL_PlatformSlot(o_EyePosition()));
}

QAngle UTIL_EyeAngles(CBaseEntity *entity) {
    return ValueSlot<QAngle>(entity, UTIL_PlatformSlot(o_EyeAngles()));
}

void CBaseEntity_Ignite(CBaseEntity *entity, float lifetime, bool npcOnly, float size, bool calledByLevelDesigner) {
    int slot = o_Ignite();
    if (!HaveSlot(slot, "Ignite")) return;
    MemberCall<void(float, bool, float, bool)>::Slot(entity, UTIL_PlatformSlot(slot), lifetime, npcOnly, size,
                                                     calledByLevelDesigner);
}

void CBasePlayer_Event_Dying(CBasePlayer *player) {
    int slot = o_Event_Dying();
    if (!HaveSlot(slot, "Event_Dying")) return;
    MemberCall<void()>::Slot(player, UTIL_PlatformSlot(slot));
}

CBaseEntity *CCSPlayer_GiveNamedItem(CBaseEntity *player, const char *name, int subType) {
    int slot = o_GiveNamedItem();
    if (!HaveSlot(slot, "GiveNamedItem")) return nullptr;
    return MemberCall<CBaseEntity *(const char *, int)>::Slot(player, UTIL_PlatformSlot(slot), name, subType);
}

bool CBaseEntity_KeyValues(CBaseEntity *entity, const char *key, const char *value) {
    return MemberCall<bool(const char *, const char *)>::At(v_KeyValues, entity, key, value);
}

IPhysicsObject *UTIL_VPhysicsInitNormal(CBaseEntity *entity, SolidType_t solid, int solidFlags, bool createAsleep,
                                        solid_t *params) {
    return MemberCall<IPhysicsObject *(SolidType_t, int, bool, solid_t *)>::At(g_VPhysicsInitNormal, entity, solid,
                                                                              solidFlags, createAsleep, params);
}

void UTIL_Remove(CBaseEntity *entity) {
    if (g_UtilRemoveFunc) g_UtilRemoveFunc(entity);
}

void UTIL_SetModel(CBaseEntity *entity, const char *model) { CBaseEntity_SetModel(entity, model); }

void UTIL_Teleport(CBaseAnimating *entity, const Vector *origin, const QAngle *angles, const Vector *velocity) {
    CBaseAnimating_Teleport(entity, origin, angles, velocity);
}

// The base of every entity of the game server. The plug-in finds its non-virtual members
// KeyValue and VPhysicsInitNormal by their mangled names, so the class keeps the game's name
// and lives outside any namespace.
//
// Beyond IServerEntity (virtual-table entries 0..9 on Linux, 0..8 on Windows) it declares no
// virtual function: the rest of an entity's table is built by hand (vtable_builder.h) with each
// operation at the slot the running game and platform use. The operations below are therefore plain member functions;
// the game itself calls them through the table (CallSlot) wherever the real game makes a
// virtual call, so hooks placed on the table see the game's own calls too.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entity_parts.h"
#include "game_identity.h"
#include "public/const.h"
#include "public/edict.h"
#include "public/engine/IEngineTrace.h"

class CTakeDamageInfo;
struct datamap_t;

namespace simhost {
struct EntityClass;
class VTableBuilder;
}

// The member placed at a by-value operation's slot (ByValueSlot in entity_slots.h): NameSlot
// answers what Name computes, in the form the platform's game compiler gives the slot.
#if defined(_WIN32)
#define SIM_BY_VALUE_SLOT(Type, Name)       \
    Type *Name##Slot(Type *result) {        \
        *result = Name();                   \
        return result;                      \
    }
#else
#define SIM_BY_VALUE_SLOT(Type, Name) \
    Type Name##Slot() { return Name(); }
#endif

// Values of m_takedamage and m_lifeState, as the game stores them.
enum { DAMAGE_NO = 0, DAMAGE_EVENTS_ONLY = 1, DAMAGE_YES = 2, DAMAGE_AIM = 3 };
enum { LIFE_ALIVE = 0, LIFE_DYING = 1, LIFE_DEAD = 2 };

class CBaseEntity : public IServerEntity {
public:
    explicit CBaseEntity(const simhost::EntityClass *entityClass);
    ~CBaseEntity();
    CBaseEntity(const CBaseEntity &) = delete;
    CBaseEntity &operator=(const CBaseEntity &) = delete;

    // IServerUnknown
    void SetRefEHandle(const CBaseHandle &handle) override;
    const CBaseHandle &GetRefEHandle() const override;
    ICollideable *GetCollideable() override;
    IServerNetworkable *GetNetworkable() override;
    CBaseEntity *GetBaseEntity() override;

    // IServerEntity
    int GetModelIndex() const override;
#if defined(_WIN32)
    string_t *GetModelName(string_t *result) const override;
    using IServerEntity::GetModelName;
#else
    string_t GetModelName() const override;
#endif
    void SetModelIndex(int index) override;

    // The base-class handlers the plug-in calls by address. Their definitions sit in the image
    // variant's own source, which decides whether the symbols are visible.
    bool KeyValue(const char *key, const char *value);
    IPhysicsObject *VPhysicsInitNormal(SolidType_t solidType, int solidFlags, bool createAsleep, solid_t *solid);

    // What the two symbols above run.
    bool StoreKeyValue(const char *key, const char *value);
    IPhysicsObject *InitPhysics(SolidType_t solidType, int solidFlags, bool createAsleep, const solid_t *solid);

    // Operations of the virtual table, the base class's versions.
    datamap_t *GetDataDescMap();
    bool ShouldCollide(int collisionGroup, int contentsMask);
    void Spawn();
    void SetModel(const char *model);
    bool KeyValueSlot(const char *key, const char *value);
    void TraceAttack(const CTakeDamageInfo &info, const Vector &dir, trace_t *trace);
    void Event_Killed(const CTakeDamageInfo &info);
    void DecalTrace(trace_t *trace, const char *decalName);
    void ChangeTeam(int team);
    void Teleport(const Vector *origin, const QAngle *angles, const Vector *velocity);
    Vector EyePosition();
    QAngle EyeAngles();
    SIM_BY_VALUE_SLOT(Vector, EyePosition)
    SIM_BY_VALUE_SLOT(QAngle, EyeAngles)

    static void PlaceOperations(simhost::VTableBuilder &table);

    const simhost::EntityClass &EntityClassOf() const { return *m_pEntityClass; }
    const char *GetClassname() const { return m_iClassname.c_str(); }
    void SetClassname(const char *name) { m_iClassname = name ? name : ""; }
    const char *ModelName() const { return m_ModelName.c_str(); }
    edict_t *Edict() const { return m_pEdict; }
    void SetEdict(edict_t *edict) { m_pEdict = edict; }
    int EntityIndex() const;
    bool IsAlive() const { return m_lifeState == LIFE_ALIVE; }
    // The last value stored for the key, or null.
    const char *FindKeyValue(const char *key) const;
    simhost::EntityPhysicsObject *PhysicsObject() const { return m_pPhysics.get(); }

    // The first field: kept readable after the entity is gone (slot traps name the class).
    const simhost::EntityClass *m_pEntityClass;

    // Fields at the offsets the send tables and the data maps publish.
    CBaseHandle m_RefEHandle;
    edict_t *m_pEdict = nullptr;
    int m_nModelIndex = 0;
    // What this game build has of its own here (game_identity.h), which moves what follows.
    unsigned char m_BuildFieldsA[simhost::kBuildFieldRoom.beforeCollisionGroup + 4] = {};
    int m_CollisionGroup = COLLISION_GROUP_NONE;
    CBaseHandle m_hOwnerEntity;
    int m_MoveType = MOVETYPE_NONE;
    int m_takedamage = DAMAGE_NO;
    unsigned char m_BuildFieldsB[simhost::kBuildFieldRoom.beforeRenderMode + 4] = {};
    unsigned char m_nRenderMode = kRenderNormal;
    unsigned char m_nRenderFX = 0;
    int m_iTeamNum = 0;
    int m_fFlags = 0;
    int m_lifeState = LIFE_ALIVE;
    int m_iHealth = 0;
    int m_iMaxHealth = 0;
    Vector m_vecOrigin;
    QAngle m_angRotation;
    Vector m_vecVelocity;
    Vector m_vecViewOffset;
    simhost::EntityCollision m_Collision;

    // Game-side state that is not networked.
    simhost::EntityNetworkable m_Network;
    std::string m_iClassname;
    std::string m_ModelName;
    std::vector<std::pair<std::string, std::string>> m_KeyValues;
    std::unique_ptr<simhost::EntityPhysicsObject> m_pPhysics;

    // Room the game's own entities have beyond the fields above: the Windows image's
    // VPhysicsInitNormal code (pattern F) tests a field 0x100 bytes into the entity, so every
    // entity reaches at least that far (checked in windows/entity_reach_check.cpp).
    unsigned char m_GameFieldsBeyond[64] = {};
};

// Data-description maps: each class's own fields at their real offsets, chained to its base
// class's map.
#include <cstddef>

#include "entity_classes.h"
#include "game/datamap.h"
#include "game_identity.h"
#include "server_classes.h"

namespace simhost {
namespace {

// Starts from a zeroed description, so whatever is not set here stays zero. The name and key
// pointers are stored as given, so the text must live as long as the map; the callers here pass
// string literals. A null keyName leaves the field without an external name.
typedescription_t Field(fieldtype_t type, const char *name, size_t offset, int bytes, const char *keyName) {
    typedescription_t field{};
    field.fieldType = type;
    field.fieldName = name;
    field.fieldOffset[TD_OFFSET_NORMAL] = static_cast<int>(offset);
    // Counts elements, not bytes: a Vector is one element here, while its 12 bytes go into
    // fieldSizeInBytes.
    field.fieldSize = 1;
    field.externalName = keyName;
    field.fieldSizeInBytes = bytes;
    return field;
}

// Keeps pointers to the field array and the base map and copies neither, so both must outlive the
// result. Here they are file-level variables.
datamap_t Map(typedescription_t *fields, int count, const char *className, datamap_t *base) {
    datamap_t map{};
    map.dataDesc = fields;
    map.dataNumFields = count;
    map.dataClassName = className;
    map.baseMap = base;
    return map;
}

// The name, offset and size all come from the member itself, so moving or resizing it needs no
// change here. Renaming it also changes the name that lookups must use, and the type tag has to be
// kept in step by hand.
#define SIM_FIELD(type, Class, field, keyName) \
    Field(type, #field, offsetof(Class, field), static_cast<int>(sizeof(Class::field)), keyName)
// The count comes from sizeof, so this needs the array itself and not a pointer to it;
// g_AnimatingFields, with four rows, gives 4.
#define SIM_MAP(className, fields, base) Map(fields, static_cast<int>(sizeof(fields) / sizeof(fields[0])), className, base)

typedescription_t g_BaseEntityFields[] = {
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_nModelIndex, nullptr),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_CollisionGroup, nullptr),
    SIM_FIELD(FIELD_EHANDLE, CBaseEntity, m_hOwnerEntity, nullptr),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_MoveType, nullptr),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_takedamage, nullptr),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_iHealth, "health"),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_iMaxHealth, "max_health"),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_lifeState, nullptr),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_iTeamNum, "teamnum"),
    SIM_FIELD(FIELD_CHARACTER, CBaseEntity, m_nRenderMode, "rendermode"),
    SIM_FIELD(FIELD_CHARACTER, CBaseEntity, m_nRenderFX, "renderfx"),
    SIM_FIELD(FIELD_INTEGER, CBaseEntity, m_fFlags, nullptr),
    SIM_FIELD(FIELD_VECTOR, CBaseEntity, m_vecOrigin, "origin"),
    SIM_FIELD(FIELD_VECTOR, CBaseEntity, m_angRotation, "angles"),
    SIM_FIELD(FIELD_VECTOR, CBaseEntity, m_vecVelocity, "velocity"),
    SIM_FIELD(FIELD_VECTOR, CBaseEntity, m_vecViewOffset, nullptr),
};
// The root of the chains: its null base is where a walk from any other map here ends.
datamap_t g_BaseEntityMap = SIM_MAP("CBaseEntity", g_BaseEntityFields, nullptr);

typedescription_t g_AnimatingFields[] = {
    SIM_FIELD(FIELD_INTEGER, AnimatingEntity, m_nSkin, "skin"),
    SIM_FIELD(FIELD_INTEGER, AnimatingEntity, m_nSequence, nullptr),
    SIM_FIELD(FIELD_FLOAT, AnimatingEntity, m_flModelScale, "modelscale"),
    SIM_FIELD(FIELD_BOOLEAN, AnimatingEntity, m_bOnFire, nullptr),
};
datamap_t g_AnimatingMap = SIM_MAP("CBaseAnimating", g_AnimatingFields, &g_BaseEntityMap);

// One C++ class, PlayerEntity, stands behind both player maps, so the offsets here and in
// g_PlayerFields are all taken from PlayerEntity.
typedescription_t g_BasePlayerFields[] = {
    SIM_FIELD(FIELD_INTEGER, PlayerEntity, m_ArmorValue, nullptr),
    SIM_FIELD(FIELD_INTEGER, PlayerEntity, m_iFrags, nullptr),
    SIM_FIELD(FIELD_INTEGER, PlayerEntity, m_iDeaths, nullptr),
    SIM_FIELD(FIELD_INTEGER, PlayerEntity, m_nTickBase, nullptr),
    SIM_FIELD(FIELD_VECTOR, PlayerEntity, m_angEyeAngles, nullptr),
};
datamap_t g_BasePlayerMap = SIM_MAP("CBasePlayer", g_BasePlayerFields, &g_AnimatingMap);

typedescription_t g_PlayerFields[] = {
    SIM_FIELD(FIELD_EHANDLE, PlayerEntity, m_hRagdoll, nullptr),
    SIM_FIELD(FIELD_INTEGER, PlayerEntity, m_iAccount, nullptr),
    SIM_FIELD(FIELD_BOOLEAN, PlayerEntity, m_bUnderWater, nullptr),
};
// A search that starts here goes on through CBasePlayer and CBaseAnimating to CBaseEntity, so
// m_iHealth is found at the fourth map.
datamap_t g_PlayerMap = SIM_MAP(kNames.playerServerClass, g_PlayerFields, &g_BasePlayerMap);

typedescription_t g_PhysicsPropFields[] = {
    SIM_FIELD(FIELD_INTEGER, PhysicsPropEntity, m_iPhysicsMode, "physicsmode"),
    SIM_FIELD(FIELD_FLOAT, PhysicsPropEntity, m_fMass, "mass"),
    SIM_FIELD(FIELD_FLOAT, PhysicsPropEntity, m_flInertiaScale, "inertiaScale"),
    SIM_FIELD(FIELD_FLOAT, PhysicsPropEntity, m_flDamageScale, "physdamagescale"),
};
datamap_t g_PhysicsPropMap = SIM_MAP("CPhysicsPropMultiplayer", g_PhysicsPropFields, &g_AnimatingMap);

// Both ragdoll maps below use this one array, so a row added here shows up in each; the two differ
// only in class name.
typedescription_t g_RagdollFields[] = {
    SIM_FIELD(FIELD_EHANDLE, RagdollEntity, m_hPlayer, nullptr),
    SIM_FIELD(FIELD_VECTOR, RagdollEntity, m_vecRagdollOrigin, nullptr),
    SIM_FIELD(FIELD_VECTOR, RagdollEntity, m_vecRagdollVelocity, nullptr),
};
datamap_t g_RagdollPropMap = SIM_MAP("CRagdollProp", g_RagdollFields, &g_AnimatingMap);
datamap_t g_PlayerRagdollMap = SIM_MAP(kNames.ragdollServerClass, g_RagdollFields, &g_AnimatingMap);

typedescription_t g_WorldFields[] = {
    SIM_FIELD(FIELD_VECTOR, WorldEntity, m_WorldMins, nullptr),
    SIM_FIELD(FIELD_VECTOR, WorldEntity, m_WorldMaxs, nullptr),
};
// The world hangs straight off CBaseEntity, so animating fields such as m_nSkin are not found
// through it.
datamap_t g_WorldMap = SIM_MAP("CWorld", g_WorldFields, &g_BaseEntityMap);

typedescription_t g_PlantedC4Fields[] = {
    SIM_FIELD(FIELD_BOOLEAN, PlantedC4Entity, m_bBombTicking, nullptr),
    SIM_FIELD(FIELD_FLOAT, PlantedC4Entity, m_flC4Blow, nullptr),
};
datamap_t g_PlantedC4Map = SIM_MAP("CPlantedC4", g_PlantedC4Fields, &g_AnimatingMap);

#undef SIM_FIELD
#undef SIM_MAP

}  // namespace

// Gives a pointer to a map that lasts as long as the program; the caller must not free it. A new
// NetClass value needs its own case here, or its entities get no map.
datamap_t *DataMapFor(NetClass netClass) {
    switch (netClass) {
    case NetClass::BaseEntity: return &g_BaseEntityMap;
    case NetClass::BaseAnimating: return &g_AnimatingMap;
    case NetClass::BasePlayer: return &g_BasePlayerMap;
    case NetClass::Player: return &g_PlayerMap;
    case NetClass::PhysicsPropMultiplayer: return &g_PhysicsPropMap;
    case NetClass::RagdollProp: return &g_RagdollPropMap;
    case NetClass::PlayerRagdoll: return &g_PlayerRagdollMap;
    case NetClass::World: return &g_WorldMap;
    // The map is built in every game, but handed out only where the game has the bomb.
    case NetClass::PlantedC4: return kHasPlantedC4 ? &g_PlantedC4Map : nullptr;
    }
    // Reached for a value that has no case above.
    return nullptr;
}

}  // namespace simhost

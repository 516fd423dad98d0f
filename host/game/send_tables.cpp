// Send tables and the server-class list. Each table names fields at their real offsets; a
// table that builds on another holds it as a nested "baseclass" property, so what a base table
// holds is not a top-level property of the tables built on it.
#include <cstddef>

#include "entity_classes.h"
#include "game/server_class.h"
#include "game_identity.h"
#include "server_classes.h"

namespace simhost {
namespace {

// Fills in one property. The nested table is null for a plain field, and the offset is narrowed to
// the int that SendProp stores.
SendProp Prop(SendPropType type, const char *name, size_t offset, SendTable *nested) {
    SendProp prop;
    prop.m_Type = type;
    prop.m_pVarName = name;
    prop.m_Offset = static_cast<int>(offset);
    prop.m_pDataTable = nested;
    return prop;
}

// The table keeps the pointer to the property array and does not copy it, so the array has to live
// as long as the table. The empty braces zero the members that are not set here.
SendTable Table(const char *name, SendProp *props, int count) {
    SendTable table{};
    table.m_pProps = props;
    table.m_nProps = count;
    table.m_pNetTableName = name;
    return table;
}

// The field's C++ name becomes its published name, so renaming a member also renames the property
// that the engine and plug-ins look up.
#define SIM_SEND(type, Class, field) Prop(type, #field, offsetof(Class, field), nullptr)
// For names that are not a plain member, such as one component of a vector; the caller works out
// the byte offset.
#define SIM_SEND_NAMED(type, name, offset) Prop(type, name, offset, nullptr)
#define SIM_SEND_TABLE(name, offset, table) Prop(DPT_DataTable, name, offset, &table)
// The count comes from sizeof, so props must be the array itself; a pointer would give a wrong
// count.
#define SIM_TABLE(name, props) Table(name, props, static_cast<int>(sizeof(props) / sizeof(props[0])))

// Offsets inside the entity's collision object.
SendProp g_CollisionProps[] = {
    SIM_SEND(DPT_Vector, EntityCollision, m_vecMins),
    SIM_SEND(DPT_Vector, EntityCollision, m_vecMaxs),
    SIM_SEND(DPT_Int, EntityCollision, m_nSolidType),
    SIM_SEND(DPT_Int, EntityCollision, m_usSolidFlags),
};
// These offsets start at the collision object, not at the entity. A reader has to add the offset
// of m_Collision, which the base entity's table gives on the nested property.
SendTable g_CollisionTable = SIM_TABLE("DT_CollisionProperty", g_CollisionProps);

SendProp g_BaseEntityProps[] = {
    SIM_SEND(DPT_Vector, CBaseEntity, m_vecOrigin),
    SIM_SEND(DPT_Vector, CBaseEntity, m_angRotation),
    SIM_SEND(DPT_Int, CBaseEntity, m_nModelIndex),
    SIM_SEND(DPT_Int, CBaseEntity, m_CollisionGroup),
    SIM_SEND(DPT_Int, CBaseEntity, m_hOwnerEntity),
    SIM_SEND(DPT_Int, CBaseEntity, m_iTeamNum),
    SIM_SEND(DPT_Int, CBaseEntity, m_nRenderMode),
    SIM_SEND(DPT_Int, CBaseEntity, m_nRenderFX),
    SIM_SEND_TABLE("m_Collision", offsetof(CBaseEntity, m_Collision), g_CollisionTable),
};
SendTable g_BaseEntityTable = SIM_TABLE("DT_BaseEntity", g_BaseEntityProps);

// The nested base table sits at offset 0 because its own offsets already count from the start of
// the entity. Adding up the offsets along the nesting therefore gives the field's real place.
SendProp g_BaseAnimatingProps[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BaseEntityTable),
    SIM_SEND(DPT_Int, AnimatingEntity, m_nSkin),
    SIM_SEND(DPT_Int, AnimatingEntity, m_nSequence),
    SIM_SEND(DPT_Float, AnimatingEntity, m_flModelScale),
};
SendTable g_BaseAnimatingTable = SIM_TABLE("DT_BaseAnimating", g_BaseAnimatingProps);

// What only the player himself receives: not top-level in the base player's table.
SendProp g_LocalPlayerProps[] = {
    SIM_SEND_NAMED(DPT_Float, "m_vecViewOffset[0]", offsetof(CBaseEntity, m_vecViewOffset) + 0),
    SIM_SEND_NAMED(DPT_Float, "m_vecViewOffset[1]", offsetof(CBaseEntity, m_vecViewOffset) + 4),
    SIM_SEND_NAMED(DPT_Float, "m_vecViewOffset[2]", offsetof(CBaseEntity, m_vecViewOffset) + 8),
    SIM_SEND_NAMED(DPT_Float, "m_vecVelocity[0]", offsetof(CBaseEntity, m_vecVelocity) + 0),
    SIM_SEND_NAMED(DPT_Float, "m_vecVelocity[1]", offsetof(CBaseEntity, m_vecVelocity) + 4),
    SIM_SEND_NAMED(DPT_Float, "m_vecVelocity[2]", offsetof(CBaseEntity, m_vecVelocity) + 8),
    SIM_SEND(DPT_Int, PlayerEntity, m_nTickBase),
};
SendTable g_LocalPlayerTable = SIM_TABLE("DT_LocalPlayerExclusive", g_LocalPlayerProps);

// From here m_vecOrigin lies two "baseclass" steps down, at 0 + 0 + its own offset. "localdata" is
// also at 0, since its fields are measured from the entity as well.
SendProp g_BasePlayerProps[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BaseAnimatingTable),
    SIM_SEND(DPT_Int, CBaseEntity, m_iHealth),
    SIM_SEND(DPT_Int, CBaseEntity, m_lifeState),
    SIM_SEND(DPT_Int, CBaseEntity, m_fFlags),
    SIM_SEND_TABLE("localdata", 0, g_LocalPlayerTable),
};
SendTable g_BasePlayerTable = SIM_TABLE("DT_BasePlayer", g_BasePlayerProps);

// Only the first two floats of the eye angles are listed, at bytes 0 and 4. The account and armor
// entries exist only when SIM_GAME_ID is 1, so the array's length differs between games.
SendProp g_PlayerProps[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BasePlayerTable),
    SIM_SEND_NAMED(DPT_Float, "m_angEyeAngles[0]", offsetof(PlayerEntity, m_angEyeAngles) + 0),
    SIM_SEND_NAMED(DPT_Float, "m_angEyeAngles[1]", offsetof(PlayerEntity, m_angEyeAngles) + 4),
#if SIM_GAME_ID == 1
    SIM_SEND(DPT_Int, PlayerEntity, m_iAccount),
    SIM_SEND(DPT_Int, PlayerEntity, m_ArmorValue),
#endif
    // Last, so that a build which does not send it leaves it out.
    SIM_SEND(DPT_Int, PlayerEntity, m_hRagdoll),
};
// Counts every entry, m_hRagdoll included: six when SIM_GAME_ID is 1, otherwise four.
constexpr int kPlayerPropCount = static_cast<int>(sizeof(g_PlayerProps) / sizeof(g_PlayerProps[0]));
// Taking one off the count hides the last entry, so a table of six publishes five and m_hRagdoll
// is not found. An entry added after m_hRagdoll would be hidden in its place. The flag is defined
// in another source file and read while this static is set up, so it needs a constant initializer
// there.
SendTable g_PlayerTable =
    Table(kNames.playerSendTable, g_PlayerProps, kImageSendsRagdollHandle ? kPlayerPropCount : kPlayerPropCount - 1);

SendProp g_PhysicsPropProps[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BaseAnimatingTable),
    SIM_SEND(DPT_Int, PhysicsPropEntity, m_iPhysicsMode),
    SIM_SEND(DPT_Float, PhysicsPropEntity, m_fMass),
};
SendTable g_PhysicsPropTable = SIM_TABLE("DT_PhysicsPropMultiplayer", g_PhysicsPropProps);

SendProp g_RagdollPropProps[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BaseAnimatingTable),
    SIM_SEND(DPT_Vector, RagdollEntity, m_vecRagdollOrigin),
};
SendTable g_RagdollPropTable = SIM_TABLE("DT_Ragdoll", g_RagdollPropProps);

// The game's player ragdoll stands alone, as in the games.
SendProp g_PlayerRagdollProps[] = {
    SIM_SEND(DPT_Vector, CBaseEntity, m_vecOrigin),
    SIM_SEND(DPT_Vector, RagdollEntity, m_vecRagdollOrigin),
    SIM_SEND(DPT_Int, RagdollEntity, m_hPlayer),
    SIM_SEND(DPT_Int, CBaseEntity, m_nModelIndex),
    SIM_SEND(DPT_Vector, RagdollEntity, m_vecRagdollVelocity),
    SIM_SEND(DPT_Int, CBaseEntity, m_iTeamNum),
};
// With no "baseclass" entry, the origin, model index and team are top-level here, and other base
// entity fields cannot be reached through this table.
SendTable g_PlayerRagdollTable = SIM_TABLE(kNames.ragdollSendTable, g_PlayerRagdollProps);

SendProp g_WorldProps[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BaseEntityTable),
    SIM_SEND(DPT_Vector, WorldEntity, m_WorldMins),
    SIM_SEND(DPT_Vector, WorldEntity, m_WorldMaxs),
};
// Builds straight on the base entity, so the skin, sequence and model scale of the animating table
// are not part of it.
SendTable g_WorldTable = SIM_TABLE("DT_WORLD", g_WorldProps);

SendProp g_PlantedC4Props[] = {
    SIM_SEND_TABLE("baseclass", 0, g_BaseAnimatingTable),
    SIM_SEND(DPT_Int, PlantedC4Entity, m_bBombTicking),
    SIM_SEND(DPT_Float, PlantedC4Entity, m_flC4Blow),
};
SendTable g_PlantedC4Table = SIM_TABLE("DT_PlantedC4", g_PlantedC4Props);

#undef SIM_SEND
#undef SIM_SEND_NAMED
#undef SIM_SEND_TABLE
#undef SIM_TABLE

// The list, in the order GetAllServerClasses walks it.
ServerClass g_PlantedC4Class = {"CPlantedC4", &g_PlantedC4Table, nullptr, 8, -1};
// Each entry points to the next one, so the definitions run from the tail of the list to its head
// while the class numbers run from 0 at the head. Without the planted bomb the list ends here, at
// number 7, with eight classes; with it there are nine.
ServerClass g_WorldClass = {"CWorld", &g_WorldTable, kHasPlantedC4 ? &g_PlantedC4Class : nullptr, 7, -1};
ServerClass g_PlayerRagdollClass = {kNames.ragdollServerClass, &g_PlayerRagdollTable, &g_WorldClass, 6, -1};
ServerClass g_RagdollPropClass = {"CRagdollProp", &g_RagdollPropTable, &g_PlayerRagdollClass, 5, -1};
ServerClass g_PhysicsPropClass = {"CPhysicsPropMultiplayer", &g_PhysicsPropTable, &g_RagdollPropClass, 4, -1};
ServerClass g_PlayerClass = {kNames.playerServerClass, &g_PlayerTable, &g_PhysicsPropClass, 3, -1};
ServerClass g_BasePlayerClass = {"CBasePlayer", &g_BasePlayerTable, &g_PlayerClass, 2, -1};
ServerClass g_BaseAnimatingClass = {"CBaseAnimating", &g_BaseAnimatingTable, &g_BasePlayerClass, 1, -1};
// The head of the list. A class put in the middle needs its neighbour's pointer changed and the
// later numbers moved up to keep them in sequence.
ServerClass g_BaseEntityClass = {"CBaseEntity", &g_BaseEntityTable, &g_BaseAnimatingClass, 0, -1};

}  // namespace

ServerClass *AllServerClasses() { return &g_BaseEntityClass; }

ServerClass *ServerClassFor(NetClass netClass) {
    // There is no default case, so a compiler can warn about a NetClass that was added without
    // one. A value outside the enum falls through to the null at the end.
    switch (netClass) {
    case NetClass::BaseEntity: return &g_BaseEntityClass;
    case NetClass::BaseAnimating: return &g_BaseAnimatingClass;
    case NetClass::BasePlayer: return &g_BasePlayerClass;
    case NetClass::Player: return &g_PlayerClass;
    case NetClass::PhysicsPropMultiplayer: return &g_PhysicsPropClass;
    case NetClass::RagdollProp: return &g_RagdollPropClass;
    case NetClass::PlayerRagdoll: return &g_PlayerRagdollClass;
    case NetClass::World: return &g_WorldClass;
    // Tests the same constant as the list, so a class that is not linked there is not handed out
    // here either.
    case NetClass::PlantedC4: return kHasPlantedC4 ? &g_PlantedC4Class : nullptr;
    }
    return nullptr;
}

}  // namespace simhost

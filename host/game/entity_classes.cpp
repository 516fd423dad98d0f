/*
 * Sets up the spawn state of each entity class and puts the class's own operations into its
 * hand-built virtual table. Each PlaceOperations runs its base class's version first and then
 * places its own members on top, so the order decides which version a slot ends up with. Calls
 * meant to go through the entity's table use CallSlot. A player's death leads from Event_Killed to
 * CreateRagdoll, which has the registry make a second entity; player and ragdoll then know each
 * other only by handle.
 */
#include "entity_classes.h"

#include "engine_links.h"
#include "entity_class.h"
#include "entity_registry.h"
#include "game/takedamageinfo.h"
#include "game_event_notices.h"
#include "key_value_text.h"
#include "public/edict.h"
#include "slot_call.h"
#include "vtable_builder.h"

namespace simhost {
namespace {

constexpr float kPlayerEyeHeight = 64.0f;
constexpr float kPlayerHalfWidth = 16.0f;
constexpr float kPlayerHeight = 72.0f;
constexpr int kPlayerHealth = 100;
constexpr float kWorldExtent = 16384.0f;

// Parses into a local first, so text that ParseFloatText rejects leaves *out with the value it
// had, such as the default scale of 1.0.
void ReadFloatKey(const CBaseEntity &entity, const char *key, float *out) {
    float value = 0;
    if (simhost::ParseFloatText(entity.FindKeyValue(key), &value)) *out = value;
}

}  // namespace

// Liveness comes first because IsLive only looks the address up, while EntityClassOf needs a real
// entity behind the pointer. Null and removed pointers stop there. Classes are compared by
// address, so another kind of entity gives null instead of a wrong cast.
PlayerEntity *AsPlayer(CBaseEntity *entity) {
    if (!EntityRegistry::Instance().IsLive(entity) || &entity->EntityClassOf() != &PlayerClass()) return nullptr;
    return static_cast<PlayerEntity *>(entity);
}

PlayerEntity *PlayerOnEdict(const edict_t *edict) { return AsPlayer(EntityRegistry::Instance().FromEdict(edict)); }

// --- animating -------------------------------------------------------------------------------

void AnimatingEntity::Ignite(float lifetime, bool npcOnly, float size, bool calledByLevelDesigner) {
    m_bOnFire = 1;
    m_flIgniteLifetime = lifetime;
}

void AnimatingEntity::PlaceOperations(VTableBuilder &table) {
    CBaseEntity::PlaceOperations(table);
    // Ignite has a slot only in the Counter-Strike numbering: SlotOf gives 172 there on Windows,
    // 174 on Linux, and -1 for the other games.
    table.Place<EntityOp::Ignite>(&AnimatingEntity::Ignite);
}

// --- player ----------------------------------------------------------------------------------

PlayerEntity::PlayerEntity(const EntityClass *entityClass) : AnimatingEntity(entityClass), m_PlayerInfo(this) {
    // The origin is at the feet: the box runs from (-16, -16, 0) to (16, 16, 72), 32 units wide
    // and 72 high.
    m_Collision.SetBounds(Vector(-kPlayerHalfWidth, -kPlayerHalfWidth, 0),
                          Vector(kPlayerHalfWidth, kPlayerHalfWidth, kPlayerHeight));
    m_Collision.SetSolid(SOLID_BBOX);
    m_vecViewOffset.Init(0, 0, kPlayerEyeHeight);
}

// Undoes what Event_Killed changed (health, life state, m_takedamage) so that a dead player can be
// spawned again. Frags, deaths, given items and the ragdoll handle are left as they are.
void PlayerEntity::Spawn() {
    int index = EntityIndex();
    CallSlot<EntityOp::SetModel>(this, kNames.playerModel);
    m_iHealth = m_iMaxHealth = kPlayerHealth;
    m_lifeState = LIFE_ALIVE;
    m_takedamage = DAMAGE_YES;
    m_MoveType = MOVETYPE_WALK;
    m_CollisionGroup = COLLISION_GROUP_PLAYER;
    m_Collision.SetSolid(SOLID_BBOX);
    // Spreads the players along the x axis by edict index: index 1 stands at x = 64, index 2 at
    // 128. With boxes 32 units wide, that leaves 32 units between neighbours.
    m_vecOrigin.Init(64.0f * static_cast<float>(index), 0, 0);
    m_vecVelocity.Init();
    m_angEyeAngles = m_angRotation;
    // A team is picked only while none is set, so one chosen earlier survives a respawn. Odd
    // indexes get 2 and even ones 3.
    if (kAssignsTeams && m_iTeamNum == 0) m_iTeamNum = index % 2 ? 2 : 3;
    if (m_pEdict) m_pEdict->StateChanged();
    // Comes last, so that whatever the announcement reads from the player is his finished spawn
    // state.
    AnnouncePlayerSpawn(this);
}

Vector PlayerEntity::EyePosition() { return m_vecOrigin + Vector(0, 0, kPlayerEyeHeight); }

QAngle PlayerEntity::EyeAngles() { return m_angEyeAngles; }

void PlayerEntity::Teleport(const Vector *origin, const QAngle *angles, const Vector *velocity) {
    CBaseEntity::Teleport(origin, angles, velocity);
    // The view angles are kept apart from m_angRotation, so they have to be moved along here. Null
    // angles leave the view where it was.
    if (angles) m_angEyeAngles = *angles;
}

void PlayerEntity::Event_Killed(const CTakeDamageInfo &info) {
    // A player already dying or dead is left alone, so one death adds one to m_iDeaths and leaves
    // one ragdoll.
    if (!IsAlive()) return;
    m_iHealth = 0;
    m_lifeState = LIFE_DYING;
    m_takedamage = DAMAGE_NO;
    ++m_iDeaths;
    CBaseEntity *attacker = EntityRegistry::Instance().FromHandle(info.GetAttackerHandle());
    // Only another player earns a frag. A stale handle or an attacker such as the world makes
    // AsPlayer answer null, and a suicide is ruled out by the comparison with this.
    if (PlayerEntity *killer = AsPlayer(attacker); killer && killer != this) ++killer->m_iFrags;
    CreateRagdoll();
    // Event_Dying has a slot only in Counter-Strike, where the call through the table takes the
    // player from LIFE_DYING to LIFE_DEAD. The other games have no slot to call, so the final
    // state is set directly.
    if (kIsCstrike)
        CallSlot<EntityOp::Event_Dying>(this);
    else
        m_lifeState = LIFE_DEAD;
    if (m_pEdict) m_pEdict->StateChanged();
}

void PlayerEntity::Event_Dying() {
    m_iHealth = 0;
    m_lifeState = LIFE_DEAD;
}

CBaseEntity *PlayerEntity::GiveNamedItem(const char *name, int subType) {
    if (name) m_GivenItems.emplace_back(name);
    // Weapons are not simulated: the item is noted, no entity stands for it.
    return nullptr;
}

void PlayerEntity::SetPlayerUnderWater(bool underWater) { m_bUnderWater = underWater ? 1 : 0; }

CBaseEntity *PlayerEntity::Ragdoll() const { return EntityRegistry::Instance().FromHandle(m_hRagdoll); }

void PlayerEntity::RemoveRagdoll() {
    // Ragdoll() answers null when the entity has already gone, and the handle is cleared in either
    // case.
    if (CBaseEntity *ragdoll = Ragdoll()) EntityRegistry::Instance().Remove(ragdoll);
    m_hRagdoll.Term();
}

void PlayerEntity::CreateRagdoll() {
    // The old ragdoll goes first, so a player has at most one. It also leaves the handle unset if
    // the creation below fails.
    RemoveRagdoll();
    CBaseEntity *created = EntityRegistry::Instance().CreateByName(PlayerRagdollClass().className, -1);
    // CreateByName gives null when a refusal is taken for this class or the engine has no edict to
    // hand out; the death then goes on without a ragdoll.
    if (!created) return;
    auto *ragdoll = static_cast<RagdollEntity *>(created);
    // Both sides hold handles, not pointers, so either entity can be removed and the other's
    // lookup simply answers null.
    ragdoll->m_hPlayer = m_RefEHandle;
    ragdoll->m_vecOrigin = m_vecOrigin;
    ragdoll->m_angRotation = m_angRotation;
    ragdoll->m_vecVelocity = m_vecVelocity;
    ragdoll->m_vecRagdollOrigin = m_vecOrigin;
    ragdoll->m_vecRagdollVelocity = m_vecVelocity;
    ragdoll->m_iTeamNum = m_iTeamNum;
    ragdoll->StoreKeyValue("model", ModelName());
    // Position, team and model are filled in before this call, so Spawn sees the complete ragdoll.
    CallSlot<EntityOp::Spawn>(ragdoll);
    m_hRagdoll = ragdoll->m_RefEHandle;
}

void PlayerEntity::PlaceOperations(VTableBuilder &table) {
    AnimatingEntity::PlaceOperations(table);
    table.Place<EntityOp::Spawn>(&PlayerEntity::Spawn);
    // The two operations that return a class by value are placed through their Slot wrappers,
    // because ByValueSlot has a different signature on each platform: on Windows the member takes
    // the result pointer and returns it.
    table.Place<EntityOp::EyePosition>(&PlayerEntity::EyePositionSlot);
    table.Place<EntityOp::EyeAngles>(&PlayerEntity::EyeAnglesSlot);
    table.Place<EntityOp::Teleport>(&PlayerEntity::Teleport);
    table.Place<EntityOp::Event_Killed>(&PlayerEntity::Event_Killed);
    table.Place<EntityOp::Event_Dying>(&PlayerEntity::Event_Dying);
    table.Place<EntityOp::GiveNamedItem>(&PlayerEntity::GiveNamedItem);
    table.Place<EntityOp::SetPlayerUnderWater>(&PlayerEntity::SetPlayerUnderWater);
}

// --- physics prop ----------------------------------------------------------------------------

void PhysicsPropEntity::Spawn() {
    CBaseEntity::Spawn();
    // Reading the stored keys again lets a value put there by StoreKeyValue alone, without passing
    // through KeyValueSlot, take effect at spawn. "physicsmode" is not among them and is set only
    // by KeyValueSlot.
    ReadFloatKey(*this, "mass", &m_fMass);
    ReadFloatKey(*this, "inertiaScale", &m_flInertiaScale);
    ReadFloatKey(*this, "physdamagescale", &m_flDamageScale);
    m_Collision.SetBounds(Vector(-8, -8, -8), Vector(8, 8, 8));
    m_Collision.SetSolid(SOLID_VPHYSICS);
    m_MoveType = MOVETYPE_VPHYSICS;
    m_takedamage = DAMAGE_YES;
    if (m_pEdict) m_pEdict->StateChanged();
}

bool PhysicsPropEntity::KeyValueSlot(const char *key, const char *value) {
    // Every key is kept (Spawn reads some of them again); these the prop understands itself.
    bool known = StoreKeyValue(key, value);
    // For the keys the prop understands, the result tells whether the value parsed, not whether it
    // was stored: a mass of "abc" is kept as text but answers false.
    if (KeyNamesEqual(key, "physicsmode")) return ParseIntText(value, &m_iPhysicsMode);
    if (KeyNamesEqual(key, "mass")) return ParseFloatText(value, &m_fMass);
    if (KeyNamesEqual(key, "inertiaScale")) return ParseFloatText(value, &m_flInertiaScale);
    if (KeyNamesEqual(key, "physdamagescale")) return ParseFloatText(value, &m_flDamageScale);
    return known;
}

void PhysicsPropEntity::PlaceOperations(VTableBuilder &table) {
    AnimatingEntity::PlaceOperations(table);
    table.Place<EntityOp::Spawn>(&PhysicsPropEntity::Spawn);
    table.Place<EntityOp::KeyValue>(&PhysicsPropEntity::KeyValueSlot);
}

// --- ragdoll ---------------------------------------------------------------------------------

void RagdollEntity::Spawn() {
    CBaseEntity::Spawn();
    m_CollisionGroup = COLLISION_GROUP_DEBRIS;
    m_Collision.SetBounds(Vector(-16, -16, 0), Vector(16, 16, 16));
    m_Collision.SetSolid(SOLID_NONE);
    m_MoveType = MOVETYPE_NONE;
}

void RagdollEntity::PlaceOperations(VTableBuilder &table) {
    AnimatingEntity::PlaceOperations(table);
    table.Place<EntityOp::Spawn>(&RagdollEntity::Spawn);
}

// --- world -----------------------------------------------------------------------------------

void WorldEntity::Spawn() {
    CBaseEntity::Spawn();
    // The world is a cube centred on the origin, 32768 units on a side, and the same corners serve
    // as its collision bounds.
    m_WorldMins.Init(-kWorldExtent, -kWorldExtent, -kWorldExtent);
    m_WorldMaxs.Init(kWorldExtent, kWorldExtent, kWorldExtent);
    m_Collision.SetBounds(m_WorldMins, m_WorldMaxs);
    m_Collision.SetSolid(SOLID_BSP);
    m_MoveType = MOVETYPE_NONE;
    m_takedamage = DAMAGE_YES;
}

void WorldEntity::PlaceOperations(VTableBuilder &table) {
    CBaseEntity::PlaceOperations(table);
    table.Place<EntityOp::Spawn>(&WorldEntity::Spawn);
}

// --- planted bomb ----------------------------------------------------------------------------

void PlantedC4Entity::Spawn() {
    StoreKeyValue("model", "models/weapons/w_c4_planted.mdl");
    CBaseEntity::Spawn();
    m_Collision.SetBounds(Vector(-4, -4, 0), Vector(4, 4, 8));
    m_Collision.SetSolid(SOLID_BBOX);
    m_bBombTicking = 1;
    const float fuse = 45.0f;
    // The blow time is absolute: spawned at curtime 100, the bomb is due at 145. Without engine
    // globals the count starts from 0, giving 45.
    m_flC4Blow = (Links().globals ? Links().globals->curtime : 0.0f) + fuse;
}

void PlantedC4Entity::PlaceOperations(VTableBuilder &table) {
    AnimatingEntity::PlaceOperations(table);
    table.Place<EntityOp::Spawn>(&PlantedC4Entity::Spawn);
}

}  // namespace simhost

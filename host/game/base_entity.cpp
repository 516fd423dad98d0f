/*
 * Implements the behaviour game entities share: key values, model, physics setup, damage records,
 * death and movement. Key text comes in through StoreKeyValue, which keeps the raw pair and fills
 * the matching field; Spawn and InitPhysics later read those results, so key values and model have
 * to be set first. Setters such as SetModel and Teleport call StateChanged when the entity has an
 * edict. PlaceOperations puts the member functions into the hand-built table, through which hooked
 * calls arrive. Event_Killed comes last, since it removes the entity.
 */
#include "base_entity.h"

#include <cstddef>
#include <cstring>

#include "engine_links.h"
#include "entity_class.h"
#include "entity_registry.h"
#include "game/takedamageinfo.h"
#include "key_value_text.h"
#include "public/eiface.h"
#include "sim_interfaces.h"
#include "trace_attack_log.h"
#include "vtable_builder.h"

// Slot traps read the class through this field, even after the entity is gone, so it has to stay
// at offset 8 with 64-bit pointers, or 4 with 32-bit ones.
static_assert(offsetof(CBaseEntity, m_pEntityClass) == sizeof(void *), "the class right after the table pointer");
// The types a real base entity gives them; readers find the positions by name.
static_assert(sizeof(CBaseEntity::m_nRenderMode) == 1 && sizeof(CBaseEntity::m_CollisionGroup) == 4,
              "field sizes readers assume");

namespace {

// The contents bit a trace or movement mask carries when it wants to touch debris.
constexpr int kContentsDebris = 0x4000000;

bool SameKey(const char *a, const char *b) { return simhost::KeyNamesEqual(a, b); }

}  // namespace

CBaseEntity::CBaseEntity(const simhost::EntityClass *entityClass)
    : m_pEntityClass(entityClass), m_Collision(this), m_Network(this) {}

// Members are destroyed in reverse order of declaration, so m_pPhysics goes before the network and
// collision parts.
CBaseEntity::~CBaseEntity() = default;

void CBaseEntity::SetRefEHandle(const CBaseHandle &handle) { m_RefEHandle = handle; }

const CBaseHandle &CBaseEntity::GetRefEHandle() const { return m_RefEHandle; }

ICollideable *CBaseEntity::GetCollideable() { return &m_Collision; }

IServerNetworkable *CBaseEntity::GetNetworkable() { return &m_Network; }

CBaseEntity *CBaseEntity::GetBaseEntity() { return this; }

int CBaseEntity::GetModelIndex() const { return m_nModelIndex; }

// The name the model was set with; the game's strings live as long as the entity's model.
#if defined(_WIN32)
string_t *CBaseEntity::GetModelName(string_t *result) const {
    *result = MAKE_STRING(m_ModelName.c_str());
    return result;
}
#else
string_t CBaseEntity::GetModelName() const { return MAKE_STRING(m_ModelName.c_str()); }
#endif

void CBaseEntity::SetModelIndex(int index) {
    m_nModelIndex = index;
    if (m_pEdict) m_pEdict->StateChanged();
}

// Gives -1 without an engine or an edict, which keeps such an entity distinct from index 0, the
// world.
int CBaseEntity::EntityIndex() const {
    IVEngineServer *engine = simhost::Links().engine;
    return engine && m_pEdict ? engine->IndexOfEdict(m_pEdict) : -1;
}

const char *CBaseEntity::FindKeyValue(const char *key) const {
    if (!key) return nullptr;
    for (auto it = m_KeyValues.rbegin(); it != m_KeyValues.rend(); ++it)
        if (SameKey(it->first.c_str(), key)) return it->second.c_str();
    return nullptr;
}

// Stores the pair before parsing it, and the result says only whether the base class accepted the
// key and value. With rendermode "300" the text is kept and FindKeyValue finds it, but
// m_nRenderMode stays as it was, StateChanged is not called and the result is false. An unknown
// key such as "mass" also gives false and is still there for InitPhysics.
bool CBaseEntity::StoreKeyValue(const char *key, const char *value) {
    if (!key || !*key) return false;
    if (!value) value = "";
    bool replaced = false;
    for (auto &pair : m_KeyValues) {
        if (SameKey(pair.first.c_str(), key)) {
            pair.second = value;
            replaced = true;
        }
    }
    if (!replaced) m_KeyValues.emplace_back(key, value);

    float v[3];
    int number = 0;
    if (SameKey(key, "origin")) {
        if (!simhost::ParseVectorText(value, v)) return false;
        m_vecOrigin.Init(v[0], v[1], v[2]);
    } else if (SameKey(key, "angles")) {
        if (!simhost::ParseVectorText(value, v)) return false;
        m_angRotation.Init(v[0], v[1], v[2]);
    } else if (SameKey(key, "velocity")) {
        if (!simhost::ParseVectorText(value, v)) return false;
        m_vecVelocity.Init(v[0], v[1], v[2]);
    } else if (SameKey(key, "model")) {
        m_ModelName = value;
    } else if (SameKey(key, "rendermode")) {
        // The field is one byte: 256 would wrap to 0 in the cast, so values outside 0..255 are
        // refused.
        if (!simhost::ParseIntText(value, &number) || number < 0 || number > 255) return false;
        m_nRenderMode = static_cast<unsigned char>(number);
    } else if (SameKey(key, "renderfx")) {
        if (!simhost::ParseIntText(value, &number) || number < 0 || number > 255) return false;
        m_nRenderFX = static_cast<unsigned char>(number);
    } else if (SameKey(key, "health")) {
        if (!simhost::ParseIntText(value, &m_iHealth)) return false;
    } else if (SameKey(key, "teamnum")) {
        if (!simhost::ParseIntText(value, &m_iTeamNum)) return false;
    } else if (!SameKey(key, "targetname") && !SameKey(key, "spawnflags")) {
        // Kept for the class's Spawn to read; the base class itself does not know the key.
        return false;
    }
    if (m_pEdict) m_pEdict->StateChanged();
    return true;
}

IPhysicsObject *CBaseEntity::InitPhysics(SolidType_t solidType, int solidFlags, bool createAsleep,
                                         const solid_t *solid) {
    // Without a model there is no collision model to simulate.
    if (m_nModelIndex == 0) return nullptr;
    float mass = 1.0f;
    // A positive mass in solid wins, then a positive "mass" key, then 1. With solid null and the
    // key "12.5" the mass is 12.5; with "0" it stays 1.
    if (solid && solid->params.mass > 0) {
        mass = solid->params.mass;
    } else if (const char *text = FindKeyValue("mass")) {
        float parsed = 0;
        if (simhost::ParseFloatText(text, &parsed) && parsed > 0) mass = parsed;
    }
    m_Collision.SetSolid(solidType);
    m_Collision.SetSolidFlags(solidFlags);
    if (solidType == SOLID_VPHYSICS) m_MoveType = MOVETYPE_VPHYSICS;
    // A second call replaces the earlier physics object, which is deleted once the new one is
    // built.
    m_pPhysics.reset(new simhost::EntityPhysicsObject(this, mass, createAsleep));
    return m_pPhysics->Handle();
}

datamap_t *CBaseEntity::GetDataDescMap() { return m_pEntityClass->dataMap; }

// The entity's own group and the mask decide; collisionGroup is not used. For debris, mask
// 0x4000001 gives true and mask 1 gives false.
bool CBaseEntity::ShouldCollide(int collisionGroup, int contentsMask) {
    // Debris only collides with what asks for debris.
    if (m_CollisionGroup == COLLISION_GROUP_DEBRIS && !(contentsMask & kContentsDebris)) return false;
    return true;
}

void CBaseEntity::Spawn() {
    if (!m_ModelName.empty() && m_nModelIndex == 0) SetModel(m_ModelName.c_str());
}

void CBaseEntity::SetModel(const char *model) {
    IVEngineServer *engine = simhost::Links().engine;
    if (!model || !*model || !engine) return;
    m_ModelName = model;
    m_nModelIndex = engine->PrecacheModel(model);
    if (m_pEdict) m_pEdict->StateChanged();
}

bool CBaseEntity::KeyValueSlot(const char *key, const char *value) { return StoreKeyValue(key, value); }

// Only logs the hit: m_iHealth is untouched. Without a trace, hitPosition and hitgroup keep their
// initial values.
void CBaseEntity::TraceAttack(const CTakeDamageInfo &info, const Vector &dir, trace_t *trace) {
    SimTraceAttack record{};
    record.victimIndex = EntityIndex();
    record.attackerIndex = info.GetAttackerHandle().IsValid() ? info.GetAttackerHandle().GetEntryIndex() : -1;
    record.damage = info.GetDamage();
    record.damageType = info.GetDamageType();
    record.direction = dir;
    if (trace) {
        record.hitPosition = trace->endpos;
        record.hitgroup = trace->hitgroup;
    }
    simhost::TraceAttackLog::Instance().Add(record);
}

void CBaseEntity::Event_Killed(const CTakeDamageInfo &info) {
    m_takedamage = DAMAGE_NO;
    m_lifeState = LIFE_DEAD;
    // A thing that is killed goes away; nothing of it may be used after this.
    simhost::EntityRegistry::Instance().Remove(this);
}

void CBaseEntity::DecalTrace(trace_t *trace, const char *decalName) {
    // A fraction of exactly 1 means the trace ran its full length and hit nothing, so there is no
    // surface to mark.
    if (!trace || !decalName || trace->fraction == 1.0f) return;
    simhost::EntityRegistry &registry = simhost::EntityRegistry::Instance();
    // IsLive is asked before m_pEnt is dereferenced; a pointer it rejects counts as index 0, the
    // world.
    int surfaceIndex = registry.IsLive(trace->m_pEnt) ? trace->m_pEnt->EntityIndex() : 0;
    if (ISimObserver *observer = simhost::Links().observer) observer->OnGameDecal(surfaceIndex, trace->endpos, decalName);
}

void CBaseEntity::ChangeTeam(int team) {
    m_iTeamNum = team;
    if (m_pEdict) m_pEdict->StateChanged();
}

// A null argument leaves its field alone: Teleport(&origin, nullptr, nullptr) moves the entity and
// keeps its angles and velocity.
void CBaseEntity::Teleport(const Vector *origin, const QAngle *angles, const Vector *velocity) {
    if (origin) m_vecOrigin = *origin;
    if (angles) m_angRotation = *angles;
    if (velocity) m_vecVelocity = *velocity;
    if (m_pEdict) m_pEdict->StateChanged();
}

Vector CBaseEntity::EyePosition() { return m_vecOrigin + m_vecViewOffset; }

QAngle CBaseEntity::EyeAngles() { return m_angRotation; }

void CBaseEntity::PlaceOperations(simhost::VTableBuilder &table) {
    using simhost::EntityOp;
    table.Place<EntityOp::GetDataDescMap>(&CBaseEntity::GetDataDescMap);
    table.Place<EntityOp::ShouldCollide>(&CBaseEntity::ShouldCollide);
    table.Place<EntityOp::Spawn>(&CBaseEntity::Spawn);
    table.Place<EntityOp::SetModel>(&CBaseEntity::SetModel);
    table.Place<EntityOp::KeyValue>(&CBaseEntity::KeyValueSlot);
    table.Place<EntityOp::TraceAttack>(&CBaseEntity::TraceAttack);
    table.Place<EntityOp::Event_Killed>(&CBaseEntity::Event_Killed);
    table.Place<EntityOp::DecalTrace>(&CBaseEntity::DecalTrace);
    table.Place<EntityOp::ChangeTeam>(&CBaseEntity::ChangeTeam);
    table.Place<EntityOp::Teleport>(&CBaseEntity::Teleport);
    // The Slot forms are placed for these two because a Vector or QAngle result is returned
    // differently on Windows, where the caller passes the address to fill.
    table.Place<EntityOp::EyePosition>(&CBaseEntity::EyePositionSlot);
    table.Place<EntityOp::EyeAngles>(&CBaseEntity::EyeAnglesSlot);
}

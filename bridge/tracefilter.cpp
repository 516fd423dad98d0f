/*
 * Decides which entities a ray trace may stop at. ShouldHitEntity asks StandardFilterRules first,
 * then PassServerEntityFilter, then the entity's own ShouldCollide virtual, and last the table in
 * UTIL_GameRulesShouldCollide; the first refusal ends the search. Entity data comes through the
 * edict and the shared offset table, or straight from entity memory. Where a handle has no entity
 * or a property can't be read, the general rules answer true, so missing data leaves an entity
 * solid to the trace.
 */
#include "bridge/tracefilter.h"

#include <cstring>

#include "bridge/offsets.h"
#include "bridge/vfuncs.h"
#include "plugin/globals.h"
#include "public/const.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/engine/IStaticPropMgr.h"
#include "public/engine/ivmodelinfo.h"

namespace {

// Static props share the handle interface but are not IServerUnknown objects, so they must be
// ruled out before the downcast.
CBaseEntity *EntityOfHandle(const IHandleEntity *handle) {
    if (!handle || (staticpropmgr && staticpropmgr->IsStaticProp(const_cast<IHandleEntity *>(handle))))
        return nullptr;
    return static_cast<IServerUnknown *>(const_cast<IHandleEntity *>(handle))->GetBaseEntity();
}

template <class T>
T ReadEntityField(CBaseEntity *entity, int offset) {
    // Copying the bytes avoids alignment and aliasing trouble; T must be trivially copyable and
    // the offset counts bytes from the start of the entity.
    T value;
    std::memcpy(&value, reinterpret_cast<const char *>(entity) + offset, sizeof(T));
    return value;
}

// The entity an owner handle designates, or null when the handle is unset or stale.
CBaseEntity *EntityOfOwnerHandle(CBaseEntity *entity) {
    edict_t *edict = m_GameEnts->BaseEntityToEdict(entity);
    CBaseHandle owner;
    if (!UTIL_GetProperty<CBaseHandle>(g_Offsets[OFFSET_OWNERENTITY], edict, &owner) || !owner.IsValid())
        return nullptr;
    // The entry may have passed to another entity since the handle was stored. The serial
    // comparison below turns such a handle into null instead of the new occupant.
    edict_t *ownerEdict = m_Engine->PEntityOfEntIndex(owner.GetEntryIndex());
    // The edict holds only the low bits of the handle's serial number.
    if (!ownerEdict || ownerEdict->IsFree() ||
        ownerEdict->m_NetworkSerialNumber != (owner.GetSerialNumber() & NETWORKED_EHANDLE_SERIAL_MASK))
        return nullptr;
    IServerUnknown *unknown = ownerEdict->GetUnknown();
    return unknown ? unknown->GetBaseEntity() : nullptr;
}

}  // namespace

// The pass entity is borrowed and must outlive the traces made with this filter; null excludes
// nobody.
CTraceFilterSimple::CTraceFilterSimple(const IHandleEntity *passEntity, int collisionGroup)
    : m_pPassEnt(passEntity), m_collisionGroup(collisionGroup) {}

bool CTraceFilterSimple::ShouldHitEntity(IHandleEntity *handle, int contentsMask) {
    if (!StandardFilterRules(handle, contentsMask)) return false;
    if (m_pPassEnt && !PassServerEntityFilter(handle, m_pPassEnt)) return false;
    // A static prop has no CBaseEntity, so the virtual call and the group rules below can't apply
    // to it.
    if (staticpropmgr->IsStaticProp(handle)) return true;
    CBaseEntity *entity = EntityOfHandle(handle);
    if (!entity) return true;
    if (!CBaseEntity_ShouldCollide(entity, m_collisionGroup, contentsMask)) return false;
    // The entity's group sits where the game build put it: found by name with the other offsets.
    int offset = g_Offsets[OFFSET_COLLISIONGROUP];
    // An offset of 0 or less counts as not found, and the entity is then judged as a member of the
    // plain group.
    int entityGroup = offset > 0 ? ReadEntityField<int>(entity, offset) : COLLISION_GROUP_NONE;
    return UTIL_GameRulesShouldCollide(m_collisionGroup, entityGroup);
}

TraceType_t CTraceFilterSimple::GetTraceType() const { return TRACE_EVERYTHING; }

void CTraceFilterSimple::SetPassEntity(IHandleEntity *passEntity) { m_pPassEnt = passEntity; }

// True means the trace may hit. The mask bits refuse entity kinds: without CONTENTS_MONSTER, for
// instance, a player with a studio model is passed through.
bool StandardFilterRules(IHandleEntity *handle, int contentsMask) {
    if (staticpropmgr->IsStaticProp(handle)) return true;
    CBaseEntity *entity = EntityOfHandle(handle);
    if (!entity) return true;
    edict_t *edict = m_GameEnts->BaseEntityToEdict(entity);
    if (!edict || !(edict->m_fStateFlags & FL_EDICT_FULL)) return true;
    ICollideable *collideable = edict->GetCollideable();
    if (!collideable) return true;

    int modelIndex = 0, moveType = 0;
    if (!UTIL_GetProperty<int>(g_Offsets[OFFSET_MODELINDEX], edict, &modelIndex) ||
        !UTIL_GetProperty<int>(g_Offsets[OFFSET_MOVETYPE], edict, &moveType))
        return true;

    int modelType = m_ModelInfo->GetModelType(m_ModelInfo->GetModel(modelIndex));
    SolidType_t solid = collideable->GetSolid();
    // Only a brush model that is solid as BSP or VPhysics escapes the CONTENTS_MONSTER
    // requirement; a brush model with a bounding-box solid still needs that bit.
    if ((modelType != mod_brush || (solid != SOLID_BSP && solid != SOLID_VPHYSICS)) &&
        !(contentsMask & CONTENTS_MONSTER))
        return false;
    // See-through: a render mode other than normal, read where the game build put it.
    if (!(contentsMask & CONTENTS_WINDOW) && g_RenderModeOffset > 0 &&
        ReadEntityField<unsigned char>(entity, g_RenderModeOffset) != kRenderNormal)
        return false;
    if (!(contentsMask & CONTENTS_MOVEABLE) && moveType == MOVETYPE_PUSH) return false;
    return true;
}

// Ownership counts in both directions but one level deep: a rocket and its owner ignore each
// other, while two rockets of the same owner do not.
bool PassServerEntityFilter(const IHandleEntity *touch, const IHandleEntity *pass) {
    if (!pass) return true;
    if (touch == pass) return false;
    CBaseEntity *touchEntity = EntityOfHandle(touch);
    CBaseEntity *passEntity = EntityOfHandle(pass);
    // Both pointers are non-null past this point, so a null owner can't match by accident in the
    // comparisons below.
    if (!touchEntity || !passEntity) return true;
    if (EntityOfOwnerHandle(touchEntity) == passEntity) return false;
    if (EntityOfOwnerHandle(passEntity) == touchEntity) return false;
    return true;
}

// The answer is the same for either argument order. The rules run top to bottom and the first
// match wins, so moving one can change results.
bool UTIL_GameRulesShouldCollide(int group0, int group1) {
    // Each rule below is written for the lower group first.
    if (group0 > group1) {
        // In the SDK's numbering NONE is 0 and DEBRIS is 1, so that pair arrives with NONE in
        // group0, slips past the debris refusal and collides.
        int swap = group0;
        group0 = group1;
        group1 = swap;
    }
    auto isPlayer = [](int group) {
        return group == COLLISION_GROUP_PLAYER || group == COLLISION_GROUP_PLAYER_MOVEMENT;
    };
    // Push-away pairs are settled ahead of the general debris refusal, which would otherwise
    // reject debris against them.
    if (isPlayer(group0) && group1 == COLLISION_GROUP_PUSHAWAY) return false;
    // Debris does meet the pushed-away multiplayer objects.
    if (group0 == COLLISION_GROUP_DEBRIS && group1 == COLLISION_GROUP_PUSHAWAY) return true;
    if (group0 == COLLISION_GROUP_IN_VEHICLE || group1 == COLLISION_GROUP_IN_VEHICLE) return false;
    // Door blockers stop non-player characters only.
    if (group1 == COLLISION_GROUP_DOOR_BLOCKER && group0 != COLLISION_GROUP_NPC) return false;
    if (group0 == COLLISION_GROUP_PLAYER && group1 == COLLISION_GROUP_PASSABLE_DOOR) return false;
    // Debris and dissolving bodies meet the plain group only.
    if (group0 == COLLISION_GROUP_DEBRIS || group0 == COLLISION_GROUP_DEBRIS_TRIGGER) return false;
    if ((group0 == COLLISION_GROUP_DISSOLVING || group1 == COLLISION_GROUP_DISSOLVING) &&
        group0 != COLLISION_GROUP_NONE)
        return false;
    if (group0 == COLLISION_GROUP_INTERACTIVE_DEBRIS &&
        (group1 == COLLISION_GROUP_INTERACTIVE_DEBRIS || isPlayer(group1)))
        return false;
    if (group0 == COLLISION_GROUP_BREAKABLE_GLASS && group1 == COLLISION_GROUP_BREAKABLE_GLASS) return false;
    // INTERACTIVE (4) against PLAYER (5) sorts INTERACTIVE into group0, so this rule doesn't catch
    // the pair and they collide.
    if (group1 == COLLISION_GROUP_INTERACTIVE && group0 != COLLISION_GROUP_NONE) return false;
    if (group1 == COLLISION_GROUP_PROJECTILE &&
        (group0 == COLLISION_GROUP_DEBRIS || group0 == COLLISION_GROUP_WEAPON || group0 == COLLISION_GROUP_PROJECTILE))
        return false;
    if (group1 == COLLISION_GROUP_WEAPON &&
        (group0 == COLLISION_GROUP_VEHICLE || group0 == COLLISION_GROUP_PLAYER || group0 == COLLISION_GROUP_NPC))
        return false;
    // Vehicle clips stop vehicles only.
    if (group0 == COLLISION_GROUP_VEHICLE_CLIP || group1 == COLLISION_GROUP_VEHICLE_CLIP)
        return group0 == COLLISION_GROUP_VEHICLE;
    return true;
}

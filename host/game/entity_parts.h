// The small objects every entity carries for the engine: its collideable (bounds and solidity),
// its networkable (class and edict) and, once VPhysicsInitNormal has run, its physics object.
// Each is an ordinary C++ object with its own compiler-made virtual table.
#pragma once
#include "game/physics_object.h"
#include "public/edict.h"
#include "unused_slot.h"

class CBaseEntity;

namespace simhost {

// Holds the bounds, solid type and solid flags itself and takes origin, angles and collision group
// from the owner. The owner is used without a null check, so it must be given at construction and
// outlive this object.
class EntityCollision final : public ICollideable {
public:
    explicit EntityCollision(CBaseEntity *outer) : m_pOuter(outer) {}
    EntityCollision(const EntityCollision &) = delete;
    EntityCollision &operator=(const EntityCollision &) = delete;
    ~EntityCollision() = default;

    IHandleEntity *GetEntityHandle() override;
    // Returns the member itself, not a copy, so a reference kept by a caller shows the new corner
    // after a later SetBounds.
    const Vector &OBBMins() const override { return m_vecMins; }
    const Vector &OBBMaxs() const override { return m_vecMaxs; }
    void WorldSpaceTriggerBounds(Vector *, Vector *) const override
        SIM_UNUSED_SLOT(ICollideable, WorldSpaceTriggerBounds)
    bool TestCollision(const Ray_t &, unsigned int, trace_t &) override SIM_UNUSED_SLOT(ICollideable, TestCollision)
    bool TestHitboxes(const Ray_t &, unsigned int, trace_t &) override SIM_UNUSED_SLOT(ICollideable, TestHitboxes)
    int GetCollisionModelIndex() override SIM_UNUSED_SLOT(ICollideable, GetCollisionModelIndex)
    const model_t *GetCollisionModel() override SIM_UNUSED_SLOT(ICollideable, GetCollisionModel)
    const Vector &GetCollisionOrigin() const override;
    const QAngle &GetCollisionAngles() const override;
    const matrix3x4_t &CollisionToWorldTransform() const override
        SIM_UNUSED_SLOT(ICollideable, CollisionToWorldTransform)
    SolidType_t GetSolid() const override { return m_nSolidType; }
    int GetSolidFlags() const override { return m_usSolidFlags; }
    // This is the server's side of the interface, so there is no client object to hand out.
    IClientUnknown *GetIClientUnknown() override { return nullptr; }
    int GetCollisionGroup() const override;
    void WorldSpaceSurroundingBounds(Vector *, Vector *) override
        SIM_UNUSED_SLOT(ICollideable, WorldSpaceSurroundingBounds)
    bool ShouldTouchTriggers() const override SIM_UNUSED_SLOT(ICollideable, ShouldTouchTriggers)
    const matrix3x4_t *GetRootParentToWorldTransform() const override
        SIM_UNUSED_SLOT(ICollideable, GetRootParentToWorldTransform)

    void SetBounds(const Vector &mins, const Vector &maxs) {
        // The corners are relative to the entity's origin, lower corner first: a player passes
        // (-16, -16, 0) and (16, 16, 72).
        m_vecMins = mins;
        m_vecMaxs = maxs;
    }
    void SetSolid(SolidType_t solid) { m_nSolidType = solid; }
    void SetSolidFlags(int flags) { m_usSolidFlags = flags; }

    // Networked through the nested DT_CollisionProperty table, offsets relative to this object.
    Vector m_vecMins;
    Vector m_vecMaxs;
    // An entity stays non-solid until its constructor or Spawn calls SetSolid.
    SolidType_t m_nSolidType = SOLID_NONE;
    int m_usSolidFlags = 0;

private:
    // A back pointer, not ownership: the entity contains this object.
    CBaseEntity *m_pOuter;
};

// Gives the engine a way from an edict to the entity's class, name and handle. It has no state
// besides the owner, so its answers follow the entity, including a null edict if the entity has
// none.
class EntityNetworkable final : public IServerNetworkable {
public:
    explicit EntityNetworkable(CBaseEntity *outer) : m_pOuter(outer) {}
    // The registry stores this object's address in the edict's m_pNetworkable, so it has to stay
    // in place inside its entity. A copy would have another address and still name the same owner.
    EntityNetworkable(const EntityNetworkable &) = delete;
    EntityNetworkable &operator=(const EntityNetworkable &) = delete;
    ~EntityNetworkable() = default;

    IHandleEntity *GetEntityHandle() override;
    ServerClass *GetServerClass() override;
    int GetEFlags() const override SIM_UNUSED_SLOT(IServerNetworkable, GetEFlags)
    void AddEFlags(int) override SIM_UNUSED_SLOT(IServerNetworkable, AddEFlags)
    edict_t *GetEdict() const override;
    const char *GetClassName() const override;
    void Release() override SIM_UNUSED_SLOT(IServerNetworkable, Release)
    int AreaNum() const override SIM_UNUSED_SLOT(IServerNetworkable, AreaNum)
    CBaseNetworkable *GetBaseNetworkable() override SIM_UNUSED_SLOT(IServerNetworkable, GetBaseNetworkable)
    CBaseEntity *GetBaseEntity() override { return m_pOuter; }
    PVSInfo_t *GetPVSInfo() override SIM_UNUSED_SLOT(IServerNetworkable, GetPVSInfo)

private:
    CBaseEntity *m_pOuter;
};

// A rigid body that follows its entity: position and velocity are the entity's own. Outside
// the image it is only an IPhysicsObject handle, as the plug-in sees it.
class EntityPhysicsObject final {
public:
    EntityPhysicsObject(CBaseEntity *outer, float mass, bool asleep) : m_pOuter(outer), m_flMass(mass),
                                                                      m_bAsleep(asleep) {}
    // The class does not derive from IPhysicsObject, so the result only identifies the body. It
    // has to be cast back to EntityPhysicsObject before a member is used.
    IPhysicsObject *Handle() { return reinterpret_cast<IPhysicsObject *>(this); }

    bool IsAsleep() const { return m_bAsleep; }
    // Waking and sleeping only change the flag. SetVelocity does not touch it, so a sleeping body
    // given a velocity still reports itself asleep until Wake is called.
    void Wake() { m_bAsleep = false; }
    void Sleep() { m_bAsleep = true; }
    float GetMass() const { return m_flMass; }
    // Changes this body's mass only; a prop's m_fMass keeps the value read from its keys.
    void SetMass(float mass) { m_flMass = mass; }
    // Either output pointer may be null when the caller wants just the other value; GetVelocity
    // follows the same rule.
    void GetPosition(Vector *worldPosition, QAngle *angles) const;
    void SetVelocity(const Vector *velocity, const Vector *angularVelocity);
    void GetVelocity(Vector *velocity, Vector *angularVelocity) const;

private:
    CBaseEntity *m_pOuter;
    float m_flMass;
    bool m_bAsleep;
    // Kept here, unlike the linear velocity, which is the entity's m_vecVelocity, so it is lost
    // when this object goes.
    Vector m_vecAngularVelocity;
};

}  // namespace simhost

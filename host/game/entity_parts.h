// The small objects every entity carries for the engine: its collideable (bounds and solidity),
// its networkable (class and edict) and, once VPhysicsInitNormal has run, its physics object.
// Each is an ordinary C++ object with its own compiler-made virtual table.
#pragma once
#include "game/physics_object.h"
#include "public/edict.h"

class CBaseEntity;

namespace simhost {

class EntityCollision final : public ICollideable {
public:
    explicit EntityCollision(CBaseEntity *outer) : m_pOuter(outer) {}
    EntityCollision(const EntityCollision &) = delete;
    EntityCollision &operator=(const EntityCollision &) = delete;
    ~EntityCollision() = default;

    IHandleEntity *GetEntityHandle() override;
    const Vector &OBBMins() const override { return m_vecMins; }
    const Vector &OBBMaxs() const override { return m_vecMaxs; }
    const Vector &GetCollisionOrigin() const override;
    SolidType_t GetSolid() const override { return m_nSolidType; }
    int GetSolidFlags() const override { return m_usSolidFlags; }

    void SetBounds(const Vector &mins, const Vector &maxs) {
        m_vecMins = mins;
        m_vecMaxs = maxs;
    }
    void SetSolid(SolidType_t solid) { m_nSolidType = solid; }
    void SetSolidFlags(int flags) { m_usSolidFlags = flags; }

    // Networked through the nested DT_CollisionProperty table, offsets relative to this object.
    Vector m_vecMins;
    Vector m_vecMaxs;
    SolidType_t m_nSolidType = SOLID_NONE;
    int m_usSolidFlags = 0;

private:
    CBaseEntity *m_pOuter;
};

class EntityNetworkable final : public IServerNetworkable {
public:
    explicit EntityNetworkable(CBaseEntity *outer) : m_pOuter(outer) {}
    EntityNetworkable(const EntityNetworkable &) = delete;
    EntityNetworkable &operator=(const EntityNetworkable &) = delete;
    ~EntityNetworkable() = default;

    IHandleEntity *GetEntityHandle() override;
    ServerClass *GetServerClass() override;
    edict_t *GetEdict() const override;
    const char *GetClassName() const override;

private:
    CBaseEntity *m_pOuter;
};

// A rigid body that follows its entity: position and velocity are the entity's own.
class EntityPhysicsObject final : public IPhysicsObject {
public:
    EntityPhysicsObject(CBaseEntity *outer, float mass, bool asleep) : m_pOuter(outer), m_flMass(mass),
                                                                      m_bAsleep(asleep) {}
    bool IsAsleep() const override { return m_bAsleep; }
    void Wake() override { m_bAsleep = false; }
    void Sleep() override { m_bAsleep = true; }
    float GetMass() const override { return m_flMass; }
    void SetMass(float mass) override { m_flMass = mass; }
    void GetPosition(Vector *worldPosition, QAngle *angles) const override;
    void SetVelocity(const Vector *velocity, const Vector *angularVelocity) override;
    void GetVelocity(Vector *velocity, Vector *angularVelocity) const override;

private:
    CBaseEntity *m_pOuter;
    float m_flMass;
    bool m_bAsleep;
    Vector m_vecAngularVelocity;
};

}  // namespace simhost

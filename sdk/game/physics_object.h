// The physics object an entity gets from VPhysicsInitNormal, and the optional solid description
// handed to it.
#pragma once
#include "mathlib/vector.h"

class IPhysicsObject {
public:
    virtual ~IPhysicsObject() {}
    virtual bool IsAsleep() const = 0;
    virtual void Wake() = 0;
    virtual void Sleep() = 0;
    virtual float GetMass() const = 0;
    virtual void SetMass(float mass) = 0;
    virtual void GetPosition(Vector *worldPosition, QAngle *angles) const = 0;
    virtual void SetVelocity(const Vector *velocity, const Vector *angularVelocity) = 0;
    virtual void GetVelocity(Vector *velocity, Vector *angularVelocity) const = 0;
};

struct objectparams_t {
    float mass;
    float inertia;
    float damping;
    float rotdamping;
};

struct solid_t {
    int index;
    char surfaceprop[64];
    Vector massCenterOverride;
    objectparams_t params;
};

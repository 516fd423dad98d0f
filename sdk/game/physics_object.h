// The physics object an entity gets from VPhysicsInitNormal, and the optional solid description
// handed to it.
#pragma once
#include "mathlib/vector.h"

// The physics library's object: the plug-in only receives it and hands it on, never calls it,
// so its table (vphysics's own) is no part of this contract and the type stays incomplete.
class IPhysicsObject;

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

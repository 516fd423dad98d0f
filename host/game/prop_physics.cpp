/*
 * Moves physics props by simple ballistic steps and stops them on the world's brushes.
 * StepPhysicsProps gathers the awake props from the entity registry and passes each to Step, which
 * traces the coming move before making it. A hit, or a start inside a brush, ends in Rest, which
 * puts the physics object to sleep, so later calls skip the prop while it stays asleep.
 */
#include "prop_physics.h"

#include <vector>

#include "base_entity.h"
#include "engine_links.h"
#include "entity_registry.h"
#include "public/engine/IEngineTrace.h"

namespace simhost {
namespace {

class WorldOnlyFilter final : public ITraceFilter {
public:
    bool ShouldHitEntity(IHandleEntity *, int) override { return false; }
    TraceType_t GetTraceType() const override { return TRACE_WORLD_ONLY; }
};

// How far a prop that starts inside a brush is lifted to find the brush's top.
constexpr float kUnstickHeight = 64.0f;

bool Trace(IEngineTrace *engineTrace, const Vector &from, const Vector &to, trace_t *tr) {
    Ray_t ray;
    ray.Init(from, to);
    WorldOnlyFilter filter;
    engineTrace->TraceRay(ray, MASK_SOLID_BRUSHONLY, &filter, tr);
    // A trace that starts in a brush and leaves it can still report fraction 1, so startsolid is
    // tested as well.
    return tr->fraction < 1.0f || tr->startsolid;
}

void Rest(CBaseEntity *prop, const Vector &where) {
    prop->m_vecOrigin = where;
    prop->m_vecVelocity.Init();
    prop->PhysicsObject()->Sleep();
}

void Step(IEngineTrace *engineTrace, CBaseEntity *prop, float seconds) {
    Vector from = prop->m_vecOrigin;
    trace_t tr;
    if (Trace(engineTrace, from, from, &tr) && tr.startsolid) {
        // Spawned inside a brush: it comes to rest on the brush's top.
        trace_t up;
        Vector above = from + Vector(0, 0, kUnstickHeight);
        if (Trace(engineTrace, above, from, &up) && !up.startsolid) Rest(prop, up.endpos);
        else Rest(prop, from);
        return;
    }
    // Velocity changes before position: from rest, a step of 0.015 s gives 12 units per second
    // down and a move of 0.18 units.
    Vector velocity = prop->m_vecVelocity - Vector(0, 0, kGravity * seconds);
    Vector to = from + velocity * seconds;
    if (Trace(engineTrace, from, to, &tr)) {
        Rest(prop, tr.endpos);
        return;
    }
    prop->m_vecOrigin = to;
    prop->m_vecVelocity = velocity;
    if (prop->Edict()) prop->Edict()->StateChanged();
}

}  // namespace

void StepPhysicsProps(float seconds) {
    IEngineTrace *engineTrace = Links().trace;
    if (!engineTrace || seconds <= 0) return;
    // Collected first, so that no prop is stepped while the registry's list is being walked.
    std::vector<CBaseEntity *> moving;
    for (CBaseEntity *entity : EntityRegistry::Instance().Live())
        if (entity->m_MoveType == MOVETYPE_VPHYSICS && entity->PhysicsObject() && !entity->PhysicsObject()->IsAsleep())
            moving.push_back(entity);
    for (CBaseEntity *prop : moving) Step(engineTrace, prop, seconds);
}

}  // namespace simhost

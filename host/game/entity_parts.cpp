/*
 * Answers questions about an entity's collision, class, edict and motion by reading the owner
 * through m_pOuter, so nothing has to be copied when the entity moves. The bodies are here because
 * they need the full CBaseEntity, which the header only declares.
 */
#include "entity_parts.h"

#include "base_entity.h"
#include "entity_class.h"

namespace simhost {

IHandleEntity *EntityCollision::GetEntityHandle() { return m_pOuter; }

const Vector &EntityCollision::GetCollisionOrigin() const { return m_pOuter->m_vecOrigin; }

const QAngle &EntityCollision::GetCollisionAngles() const { return m_pOuter->m_angRotation; }

int EntityCollision::GetCollisionGroup() const { return m_pOuter->m_CollisionGroup; }

IHandleEntity *EntityNetworkable::GetEntityHandle() { return m_pOuter; }

ServerClass *EntityNetworkable::GetServerClass() { return m_pOuter->EntityClassOf().serverClass; }

edict_t *EntityNetworkable::GetEdict() const { return m_pOuter->Edict(); }

const char *EntityNetworkable::GetClassName() const { return m_pOuter->GetClassname(); }

void EntityPhysicsObject::GetPosition(Vector *worldPosition, QAngle *angles) const {
    if (worldPosition) *worldPosition = m_pOuter->m_vecOrigin;
    if (angles) *angles = m_pOuter->m_angRotation;
}

// A null argument leaves that velocity unchanged. The linear one is written to the entity itself,
// the angular one only to this object.
void EntityPhysicsObject::SetVelocity(const Vector *velocity, const Vector *angularVelocity) {
    if (velocity) m_pOuter->m_vecVelocity = *velocity;
    if (angularVelocity) m_vecAngularVelocity = *angularVelocity;
}

void EntityPhysicsObject::GetVelocity(Vector *velocity, Vector *angularVelocity) const {
    if (velocity) *velocity = m_pOuter->m_vecVelocity;
    if (angularVelocity) *angularVelocity = m_vecAngularVelocity;
}

}  // namespace simhost

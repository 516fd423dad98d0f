/*
 * Forwards the C-linkage entry points to the entity registry or to the entity itself. The two that
 * take an entity's own method ask the registry first, so a pointer it does not know as live is
 * refused.
 */
#include "image_entry_points.h"

#include "base_entity.h"
#include "entity_registry.h"

using simhost::EntityRegistry;

extern "C" void SimGame_UTIL_Remove(CBaseEntity *entity) { EntityRegistry::Instance().Remove(entity); }

extern "C" CBaseEntity *SimGame_CreateEntityByName(const char *className, int forceEdictIndex) {
    return EntityRegistry::Instance().CreateByName(className, forceEdictIndex);
}

extern "C" bool SimGame_KeyValue(CBaseEntity *self, const char *key, const char *value) {
    // Must come before self is used: IsLive gets only the pointer, while StoreKeyValue works on
    // the object.
    if (!EntityRegistry::Instance().IsLive(self)) return false;
    return self->StoreKeyValue(key, value);
}

extern "C" IPhysicsObject *SimGame_VPhysicsInitNormal(CBaseEntity *self, SolidType_t solidType, int solidFlags,
                                                      bool createAsleep, solid_t *solid) {
    if (!EntityRegistry::Instance().IsLive(self)) return nullptr;
    return self->InitPhysics(solidType, solidFlags, createAsleep, solid);
}

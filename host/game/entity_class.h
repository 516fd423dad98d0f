// What the game knows about each entity class: its name, networked class, data map, how to
// build one, and its two hand-built virtual tables (the live one, and the one a removed
// entity's memory keeps, in which every slot traps).
#pragma once
#include <cstddef>

class CBaseEntity;
class ServerClass;
struct datamap_t;

namespace simhost {

struct EntityClass {
    const char *className;      // as CreateEntityByName knows it ("prop_physics_multiplayer", ...)
    ServerClass *serverClass;   // its networked class ("CPhysicsPropMultiplayer", ...)
    datamap_t *dataMap;
    bool creatableByName;       // false for the player and the world, which the game makes itself
    bool ownsEdict;             // removing it frees the edict; a player's edict is the engine's client slot
    size_t size;
    CBaseEntity *(*construct)(void *storage, const EntityClass *entityClass);
    void (*destroy)(CBaseEntity *entity);
    void **liveTable;
    void **deadTable;

    const char *ServerClassName() const;
};

// The classes of this game, their tables built and sealed on first use.
const EntityClass *FindEntityClass(const char *className);  // ignoring case; null when unknown
const EntityClass &WorldClass();
const EntityClass &PlayerClass();
const EntityClass &PlayerRagdollClass();

}  // namespace simhost

// The game's entities: creation on an edict, removal, and the lookups from edicts, handles and
// pointers. Each entity slot keeps a handle serial number, as the game's entity list does: it
// starts at a random value, moves on each time the slot's entity goes, and the edict holds only
// its low NUM_NETWORKED_EHANDLE_SERIAL_NUMBER_BITS bits. A removed entity's memory is kept, its first word pointing at a table that traps
// on every slot, so a stale pointer fails loudly instead of reaching a new entity.
#pragma once
#include <unordered_set>
#include <vector>

#include "public/basehandle.h"
#include "public/edict.h"

class CBaseEntity;
struct edict_t;

namespace simhost {

struct EntityClass;

class EntityRegistry {
public:
    static EntityRegistry &Instance();

    // A new entity of the class on an edict the engine handed out; its handle carries the
    // edict's serial number. Reported to the observer.
    CBaseEntity *CreateOn(const EntityClass &entityClass, edict_t *edict, const char *className);
    // CreateEntityByName: a fresh edict from the engine (or the forced index). Not spawned.
    CBaseEntity *CreateByName(const char *className, int forceEdictIndex);
    // UTIL_Remove: detaches the entity from its edict and frees the edict (a player's edict
    // stays with the engine's client). Unknown or already removed pointers are ignored.
    void Remove(CBaseEntity *entity);
    // Removal as the game defers it: the entity lets go of its edict now (which a new entity
    // may then take) but stays a live object until RemoveDeferred, at the end of the game's
    // frame, so a caller still holding it (a hook after the call) finds it intact.
    void RemoveAtFrameEnd(CBaseEntity *entity);
    // Removes, oldest first, every entity RemoveAtFrameEnd left that is still live.
    void RemoveDeferred();
    // Level shutdown: every entity, the world last.
    void RemoveAll();
    // Frees the memory kept for removed entities (the image is being shut down).
    void ReleaseRemoved();

    bool IsLive(const CBaseEntity *entity) const;
    // The game's entity on a used edict, else null.
    CBaseEntity *FromEdict(const edict_t *edict) const;
    // The entity a handle designates, or null when it is unset or stale (serial moved on).
    CBaseEntity *FromHandle(const CBaseHandle &handle) const;
    // The serial number the next entity in the slot gets.
    int NextSerialOf(int index);
    const std::vector<CBaseEntity *> &Live() const { return m_live; }

private:
    // Clears the edict's link to the entity (and frees an edict the entity owns), unless the
    // edict has moved on to another entity already.
    void ReleaseEdict(CBaseEntity *entity);

    std::vector<CBaseEntity *> m_live;  // in creation order
    std::unordered_set<const void *> m_liveSet;  // by address: lookups ask before they cast
    std::vector<void *> m_removed;
    std::vector<CBaseEntity *> m_deferred;
    std::vector<int> m_serials;  // per entity slot, filled at first use
};

}  // namespace simhost

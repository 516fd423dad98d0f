// IServerGameEnts: between the game's entities and the engine's edicts. A pointer that is not a
// live entity (one already removed, say) has no edict.
#include "base_entity.h"
#include "entity_registry.h"
#include "image_interfaces.h"
#include "public/eiface.h"
#include "unused_slot.h"

namespace simhost {
namespace {

class GameServerEnts final : public IServerGameEnts {
public:
    edict_t *BaseEntityToEdict(CBaseEntity *pEnt) override {
        return EntityRegistry::Instance().IsLive(pEnt) ? pEnt->Edict() : nullptr;
    }
    CBaseEntity *EdictToBaseEntity(edict_t *pEdict) override { return EntityRegistry::Instance().FromEdict(pEdict); }
    // The engine is about to free the edict: the entity on it goes first.
    void FreeContainingEntity(edict_t *pEdict) override {
        if (CBaseEntity *entity = EntityRegistry::Instance().FromEdict(pEdict)) EntityRegistry::Instance().Remove(entity);
    }

    void SetDebugEdictBase(edict_t *) override SIM_UNUSED_SLOT(IServerGameEnts, SetDebugEdictBase)
    void MarkEntitiesAsTouching(edict_t *, edict_t *) override SIM_UNUSED_SLOT(IServerGameEnts, MarkEntitiesAsTouching)
    void CheckTransmit(CCheckTransmitInfo *, const unsigned short *, int) override
        SIM_UNUSED_SLOT(IServerGameEnts, CheckTransmit)
};

}  // namespace

IServerGameEnts &GameEnts() {
    static GameServerEnts ents;
    return ents;
}

}  // namespace simhost

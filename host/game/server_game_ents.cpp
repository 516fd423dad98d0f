// IServerGameEnts: between the game's entities and the engine's edicts. A pointer that is not a
// live entity (one already removed, say) has no edict.
#include "base_entity.h"
#include "entity_registry.h"
#include "image_interfaces.h"
#include "public/eiface.h"

namespace simhost {
namespace {

class GameServerEnts final : public IServerGameEnts {
public:
    edict_t *BaseEntityToEdict(CBaseEntity *pEnt) override {
        return EntityRegistry::Instance().IsLive(pEnt) ? pEnt->Edict() : nullptr;
    }
    CBaseEntity *EdictToBaseEntity(edict_t *pEdict) override { return EntityRegistry::Instance().FromEdict(pEdict); }
};

}  // namespace

IServerGameEnts &GameEnts() {
    static GameServerEnts ents;
    return ents;
}

}  // namespace simhost

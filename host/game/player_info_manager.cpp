// IPlayerInfoManager: the IPlayerInfo of a player edict, and the engine's global variables.
#include "engine_links.h"
#include "entity_classes.h"
#include "image_interfaces.h"
#include "public/iplayerinfo.h"

namespace simhost {
namespace {

class GamePlayerInfoManagerService final : public IPlayerInfoManager {
public:
    IPlayerInfo *GetPlayerInfo(edict_t *pEdict) override {
        PlayerEntity *player = PlayerOnEdict(pEdict);
        return player ? player->PlayerInfo() : nullptr;
    }
    CGlobalVars *GetGlobalVars() override { return Links().globals; }
};

}  // namespace

IPlayerInfoManager &GamePlayerInfoManager() {
    static GamePlayerInfoManagerService manager;
    return manager;
}

}  // namespace simhost

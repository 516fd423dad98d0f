// IServerGameClients: a client's player entity lives from ClientPutInServer until the engine
// frees it once ClientDisconnect has returned (ISimGame::FreeContainingEntity). A client put
// in again without a disconnect gets a new entity; the old one lets go of the edict at once
// and goes at the end of the frame, as the game defers removals.
#include "client_command_log.h"
#include "client_roster.h"
#include "engine_links.h"
#include "entity_class.h"
#include "entity_classes.h"
#include "entity_registry.h"
#include "image_interfaces.h"
#include "public/eiface.h"
#include "slot_call.h"
#include "unused_slot.h"

namespace simhost {
namespace {

int IndexOf(const edict_t *edict) {
    IVEngineServer *engine = Links().engine;
    return engine && edict ? engine->IndexOfEdict(edict) : -1;
}

class GameServerClients final : public IServerGameClients {
public:
    bool ClientConnect(edict_t *pEntity, const char *pszName, const char *pszAddress, char *reject,
                       int maxrejectlen) override {
        ClientRoster::Instance().SetName(IndexOf(pEntity), pszName);
        return true;
    }

    void ClientActive(edict_t *pEntity, bool bLoadGame) override {}

    void ClientDisconnect(edict_t *pEntity) override {
        // The player entity stays for the hooks that follow this call; the engine frees it,
        // and then the edict, once this returns.
        ClientRoster::Instance().Forget(IndexOf(pEntity));
    }

    void ClientPutInServer(edict_t *pEntity, const char *playername) override {
        if (!pEntity || pEntity->IsFree()) return;
        EntityRegistry &registry = EntityRegistry::Instance();
        if (CBaseEntity *previous = registry.FromEdict(pEntity)) registry.RemoveAtFrameEnd(previous);
        // A client the engine knows whose entity does not exist yet (ISimGame's switch).
        if (ClientRoster::Instance().TakeSkipPlayerEntity()) return;
        CBaseEntity *created = registry.CreateOn(PlayerClass(), pEntity, PlayerClass().className);
        PlayerEntity *player = AsPlayer(created);
        if (!player) return;
        int index = IndexOf(pEntity);
        player->SetPlayerName(playername ? playername : ClientRoster::Instance().Name(index));
        CallSlot<EntityOp::Spawn>(player);
    }

    // The game's own command handling: every command is noted as received, "menuselect" (the
    // key for a menu of the game's) included; none of them changes anything here.
    void ClientCommand(edict_t *pEntity) override {
        IVEngineServer *engine = Links().engine;
        if (!engine || !pEntity) return;
        ClientCommandLog::Instance().Add(IndexOf(pEntity), engine->Cmd_Argv(0), engine->Cmd_Args());
    }

    void SetCommandClient(int index) override { ClientRoster::Instance().SetCommandClient(index); }

    void ClientSettingsChanged(edict_t *pEdict) override {}

    void GetPlayerLimits(int &, int &, int &) const override SIM_UNUSED_SLOT(IServerGameClients, GetPlayerLimits)
    void ClientSetupVisibility(edict_t *, edict_t *, unsigned char *, int) override
        SIM_UNUSED_SLOT(IServerGameClients, ClientSetupVisibility)
    float ProcessUsercmds(edict_t *, bf_read *, int, int, int, bool, bool) override
        SIM_UNUSED_SLOT(IServerGameClients, ProcessUsercmds)
    void PostClientMessagesSent() override SIM_UNUSED_SLOT(IServerGameClients, PostClientMessagesSent)
    CPlayerState *GetPlayerState(edict_t *) override SIM_UNUSED_SLOT(IServerGameClients, GetPlayerState)
    void ClientEarPosition(edict_t *, Vector *) override SIM_UNUSED_SLOT(IServerGameClients, ClientEarPosition)
    int GetReplayDelay(edict_t *, int &) override SIM_UNUSED_SLOT(IServerGameClients, GetReplayDelay)
    void GetBugReportInfo(char *, int) override SIM_UNUSED_SLOT(IServerGameClients, GetBugReportInfo)
};

}  // namespace

IServerGameClients &GameClients() {
    static GameServerClients clients;
    return clients;
}

}  // namespace simhost

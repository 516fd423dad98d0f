// The interfaces the image's factory hands out, each a small object of its own.
#pragma once

class IServerGameDLL;
class IServerGameClients;
class IServerGameEnts;
class IPlayerInfoManager;
class IEffects;
class ITempEntsSystem;
class ISimGame;

namespace simhost {

IServerGameDLL &GameDll();
IServerGameClients &GameClients();
IServerGameEnts &GameEnts();
IPlayerInfoManager &GamePlayerInfoManager();
IEffects &GameEffects();
ITempEntsSystem &GameTempEnts();
ISimGame &SimGame();

// CreateInterface: "ServerGameDLL003", "ServerGameClients003", "IEffects001",
// "PlayerInfoManager002", "ServerGameEnts001", "SimGame001", "SimCombat001". Anything else: null, *code 1.
void *ImageFactory(const char *name, int *code);

}  // namespace simhost

// The game image's interfaces as the engine uses them. Every call goes through these
// pointers (virtual calls), so hooks a plug-in placed on them fire.
#pragma once

class IServerGameDLL;
class IServerGameClients;
class IServerGameEnts;
class IPlayerInfoManager;
class ISimGame;
class ISimCombat;

namespace simhost {

struct GameInterfaces {
    IServerGameDLL *dll = nullptr;
    IServerGameClients *clients = nullptr;
    IServerGameEnts *ents = nullptr;
    IPlayerInfoManager *playerInfo = nullptr;
    ISimGame *sim = nullptr;
    ISimCombat *combat = nullptr;
};

}  // namespace simhost

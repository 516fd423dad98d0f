// Metamod:Source's own hooks on the game's objects, placed before any plug-in loads, as 1.4.3
// places them: DLLInit, DLLShutdown, GameInit, LevelInit (post), LevelShutdown (post) and
// ClientCommand (pre). A plug-in's handlers for these slots therefore run inside Metamod's hook
// function. LevelInit and LevelShutdown tell the plug-ins' listeners; ClientCommand answers a
// client's "meta".
#pragma once
#include "sourcehook/sh_iface.h"

class IServerGameDLL;
class IServerGameClients;
struct edict_t;

namespace simhost {

class MetamodServices;
class PluginManager;

class MetamodHooks {
public:
    MetamodHooks(SourceHook::ISourceHook *core, PluginManager &plugins, MetamodServices &services);
    ~MetamodHooks();  // Detach
    MetamodHooks(const MetamodHooks &) = delete;
    MetamodHooks &operator=(const MetamodHooks &) = delete;

    // Hooks the game's objects, when the server has a game image. One Metamod at a time hooks.
    void Attach();
    void Detach();

    // What the handlers do.
    void LevelInit(const char *map, const char *entities, const char *oldLevel, const char *landmark, bool loadGame,
                   bool background);
    void LevelShutdown();
    // True when the command was Metamod's own and is answered.
    bool ClientCommand(edict_t *client);

private:
    SourceHook::ISourceHook *core_;
    PluginManager &plugins_;
    MetamodServices &services_;
    IServerGameDLL *dll_ = nullptr;
    IServerGameClients *clients_ = nullptr;
};

}  // namespace simhost

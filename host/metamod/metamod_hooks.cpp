/*
 * Places Metamod's own SourceHook hooks on the game's server objects and routes what they catch.
 * Attach fetches the two game interfaces, publishes the core and itself in the mmhooks globals,
 * and adds the hooks; the static handlers then reach the object through g_owner. Level events go
 * on to the PluginManager, and a client's "meta" is answered here. Detach undoes it all, and the
 * globals allow one attached MetamodHooks at a time.
 */
#include "metamod_hooks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "metamod.h"
#include "plugin_manager.h"
#include "public/eiface.h"

// Metamod's own hook code talks to the core it owns, under its own id (0, which no plug-in
// gets). The declarations live in this namespace so they cannot meet a test's or a plug-in's
// declarations of the same methods.
namespace simhost {
namespace mmhooks {
// Set by Attach and cleared by Detach. The SourceHook macros below find their core through it, so
// it must be set whenever one of them adds or removes a hook.
SourceHook::ISourceHook *g_core = nullptr;
const SourceHook::Plugin g_id = 0;
MetamodHooks *g_owner = nullptr;
}  // namespace mmhooks
}  // namespace simhost

// Defined before sourcehook.h is included, so its macros use this core and id instead of the
// default globals that a plug-in would have.
#define SH_GLOB_SHPTR ::simhost::mmhooks::g_core
#define SH_GLOB_PLUGPTR ::simhost::mmhooks::g_id
#include "sourcehook/sourcehook.h"

namespace simhost {
namespace mmhooks {

SH_DECL_HOOK4(IServerGameDLL, DLLInit, SH_NOATTRIB, 0, bool, CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn,
              CGlobalVars *);
SH_DECL_HOOK0_void(IServerGameDLL, DLLShutdown, SH_NOATTRIB, 0);
SH_DECL_HOOK0(IServerGameDLL, GameInit, SH_NOATTRIB, 0, bool);
SH_DECL_HOOK6(IServerGameDLL, LevelInit, SH_NOATTRIB, 0, bool, const char *, const char *, const char *,
              const char *, bool, bool);
SH_DECL_HOOK0_void(IServerGameDLL, LevelShutdown, SH_NOATTRIB, 0);
SH_DECL_HOOK1_void(IServerGameClients, ClientCommand, SH_NOATTRIB, 0, edict_t *);

// Nothing to do in these; they are hooked so that plug-ins' handlers for the same slots run
// inside Metamod's hook function, as they do on a real server.
bool DLLInit_Post(CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, CGlobalVars *) {
    // With MRES_IGNORED the game's own return value stands; the true only fills the return slot.
    RETURN_META_VALUE(MRES_IGNORED, true);
}
void DLLShutdown_Pre() { RETURN_META(MRES_IGNORED); }
bool GameInit_Post() { RETURN_META_VALUE(MRES_IGNORED, true); }

bool LevelInit_Post(const char *map, const char *entities, const char *oldLevel, const char *landmark, bool loadGame,
                    bool background) {
    // As a post hook this runs after the game's own LevelInit, so listeners hear of a level the
    // game has already set up.
    if (g_owner) g_owner->LevelInit(map, entities, oldLevel, landmark, loadGame, background);
    RETURN_META_VALUE(MRES_IGNORED, true);
}

void LevelShutdown_Post() {
    if (g_owner) g_owner->LevelShutdown();
    RETURN_META(MRES_IGNORED);
}

void ClientCommand_Pre(edict_t *client) {
    // MRES_SUPERCEDE keeps an answered "meta" from reaching the game's own ClientCommand; other
    // commands go through to it.
    if (g_owner && g_owner->ClientCommand(client)) RETURN_META(MRES_SUPERCEDE);
    RETURN_META(MRES_IGNORED);
}

}  // namespace mmhooks

MetamodHooks::MetamodHooks(SourceHook::ISourceHook *core, PluginManager &plugins, MetamodServices &services)
    : core_(core), plugins_(plugins), services_(services) {}

MetamodHooks::~MetamodHooks() { Detach(); }

void MetamodHooks::Attach() {
    CreateInterfaceFn game = services_.RawServerFactory();
    // Without a core or a game image there is nothing to hook, and if another object is attached
    // already it stays the owner. In these cases Detach later does nothing.
    if (!core_ || !game || mmhooks::g_owner) return;
    dll_ = static_cast<IServerGameDLL *>(game(INTERFACEVERSION_SERVERGAMEDLL, nullptr));
    clients_ = static_cast<IServerGameClients *>(game(INTERFACEVERSION_SERVERGAMECLIENTS, nullptr));
    // Both interfaces or neither: with one missing, both pointers are cleared and no hook is
    // placed.
    if (!dll_ || !clients_) {
        dll_ = nullptr;
        clients_ = nullptr;
        return;
    }
    // The globals come before the hooks, because the macros below work through g_core and the
    // handlers need g_owner.
    mmhooks::g_core = core_;
    mmhooks::g_owner = this;
    using namespace mmhooks;
    SH_ADD_HOOK_STATICFUNC(IServerGameDLL, DLLInit, dll_, DLLInit_Post, true);
    SH_ADD_HOOK_STATICFUNC(IServerGameDLL, DLLShutdown, dll_, DLLShutdown_Pre, false);
    SH_ADD_HOOK_STATICFUNC(IServerGameDLL, GameInit, dll_, GameInit_Post, true);
    SH_ADD_HOOK_STATICFUNC(IServerGameDLL, LevelInit, dll_, LevelInit_Post, true);
    SH_ADD_HOOK_STATICFUNC(IServerGameDLL, LevelShutdown, dll_, LevelShutdown_Post, true);
    SH_ADD_HOOK_STATICFUNC(IServerGameClients, ClientCommand, clients_, ClientCommand_Pre, false);
}

void MetamodHooks::Detach() {
    // Lets the destructor follow an explicit Detach, and keeps an object that never attached from
    // removing the owner's hooks.
    if (mmhooks::g_owner != this) return;
    using namespace mmhooks;
    // Each removal repeats the interface, method, object, handler and pre or post flag of its line
    // in Attach, since SourceHook finds the hook by them. A change in one list must be made in the
    // other.
    SH_REMOVE_HOOK_STATICFUNC(IServerGameDLL, DLLInit, dll_, DLLInit_Post, true);
    SH_REMOVE_HOOK_STATICFUNC(IServerGameDLL, DLLShutdown, dll_, DLLShutdown_Pre, false);
    SH_REMOVE_HOOK_STATICFUNC(IServerGameDLL, GameInit, dll_, GameInit_Post, true);
    SH_REMOVE_HOOK_STATICFUNC(IServerGameDLL, LevelInit, dll_, LevelInit_Post, true);
    SH_REMOVE_HOOK_STATICFUNC(IServerGameDLL, LevelShutdown, dll_, LevelShutdown_Post, true);
    SH_REMOVE_HOOK_STATICFUNC(IServerGameClients, ClientCommand, clients_, ClientCommand_Pre, false);
    // Cleared only now, as the removals above still needed g_core.
    mmhooks::g_owner = nullptr;
    mmhooks::g_core = nullptr;
    dll_ = nullptr;
    clients_ = nullptr;
}

void MetamodHooks::LevelInit(const char *map, const char *entities, const char *oldLevel, const char *landmark,
                             bool loadGame, bool background) {
    plugins_.NotifyLevelInit(map, entities, oldLevel, landmark, loadGame, background);
}

void MetamodHooks::LevelShutdown() { plugins_.NotifyLevelShutdown(); }

bool MetamodHooks::ClientCommand(edict_t *client) {
    CreateInterfaceFn engineFactory = services_.EngineFactory();
    auto *engine =
        engineFactory ? static_cast<IVEngineServer *>(engineFactory(INTERFACEVERSION_VENGINESERVER, nullptr)) : nullptr;
    // Cmd_Argc counts the command name itself, so below 1 there is no command to compare.
    if (!engine || !client || engine->Cmd_Argc() < 1) return false;
    const char *command = engine->Cmd_Argv(0);
    // The match is exact, so "META" is left to the game.
    if (!command || std::strcmp(command, "meta") != 0) return false;
    // A client's "meta": what runs on this server, to his console only.
    engine->ClientPrintf(client, "Metamod:Source 1.4.3 (simulated)\n");
    for (const Metamod::PluginView &p : plugins_.Views()) {
        char line[512];
        // Ids get at least two digits: 3 shows as [03], 12 as [12] and 120 as [120]. Long plug-in
        // texts are cut to what fits in line.
        std::snprintf(line, sizeof line, "  [%02d] %s (%s) by %s\n", p.id, p.name.c_str(), p.version.c_str(),
                      p.author.c_str());
        engine->ClientPrintf(client, line);
    }
    return true;
}

}  // namespace simhost

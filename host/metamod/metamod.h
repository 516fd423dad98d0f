// The Metamod:Source stand-in: finds, loads and drives plug-ins, lends them ISmmAPI, and
// answers the `meta` console command. The server that owns the engine supplies what Metamod
// needs from it through MetamodServices.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tier0/platform.h"

class CGlobalVars;
class ISmmAPI;
class ISmmPlugin;
class IMetamodListener;

namespace simhost {

class ConsoleRegistry;

class SourceHookCore;  // host/sourcehook/sh_core.h

// What Metamod asks of the server it runs in.
class MetamodServices {
public:
    virtual ~MetamodServices() = default;
    virtual void ConsolePrint(const std::string &text) = 0;  // text as is; callers add their own newlines
    virtual void LogPrint(const std::string &line) = 0;      // one line of the server log, without newline
    virtual CreateInterfaceFn EngineFactory() = 0;           // what engineFactory() hands out
    virtual CreateInterfaceFn ServerFactory() = 0;           // what serverFactory() hands out
    virtual CreateInterfaceFn RawServerFactory() = 0;        // the game image's own CreateInterface, for serverFactory(false)
    virtual CGlobalVars *Globals() = 0;
    // The engine's console registry (the host's own view of it: plug-ins see ICvarV02).
    virtual ConsoleRegistry *Cvar() = 0;
    virtual std::string GameDir() = 0;                       // full path of the game directory
    virtual bool LevelRunning() = 0;                         // a map is loaded: a load now is late
    // Metamod was loaded by the engine as a server plug-in (addons/metamod.vdf), not through
    // gameinfo.txt.
    virtual bool LoadedAsVsp() { return false; }
    using CommandFn = std::function<void(const std::vector<std::string> &args)>;  // args[0] is the name
    virtual void RegisterServerCommand(const std::string &name, const std::string &help, CommandFn fn) = 0;
};

class HookControl;
class MetamodHooks;
class PluginManager;

class Metamod {
public:
    // Registers the `meta` server command. Destroy Metamod before the hook core and the engine.
    Metamod(MetamodServices &services, SourceHookCore &hooks);
    // The same over any HookControl (hook_control.h), e.g. a test's own.
    Metamod(MetamodServices &services, HookControl &hooks);
    ~Metamod();  // unloads every plug-in still loaded
    Metamod(const Metamod &) = delete;
    Metamod &operator=(const Metamod &) = delete;

    // Server start: addons/metamod/*.vdf, then metaplugins.ini, then AllPluginsLoaded on each.
    void LoadListedPlugins();
    // Returns the new id (>0), or 0 with *error set. Late when LevelRunning().
    // AllPluginsLoaded follows a successful load.
    int LoadPlugin(const std::string &file, std::string *error);
    bool UnloadPlugin(int id, std::string *error);
    bool PausePlugin(int id, std::string *error);
    bool UnpausePlugin(int id, std::string *error);

    // Forwarded to every plug-in's listeners (Metamod's own LevelInit and LevelShutdown hooks
    // call these on a server with a game image).
    void NotifyLevelInit(const char *map, const char *entities, const char *oldLevel, const char *landmark,
                         bool loadGame, bool background);
    void NotifyLevelShutdown();

    struct PluginView {
        int id;
        std::string file, status /* "RUN", "PAUSE" */, name, version, author, logTag;
        int apiVersion;
        std::string alias, description, license, url, date, path;  // path: where it was loaded from
    };
    std::vector<PluginView> Plugins() const;

    // The API object plug-ins are lent, for tests that query it the way a plug-in would.
    ISmmAPI *Api();

    // What a loaded plug-in handed Metamod: the object its CreateInterface gave and the
    // listeners it registered with AddListener, in order; for tests that call them as Metamod
    // does. False for an id no loaded plug-in has.
    struct PluginObjects {
        ISmmPlugin *plugin = nullptr;
        std::vector<IMetamodListener *> listeners;
    };
    bool Objects(int id, PluginObjects *out) const;

private:
    Metamod(MetamodServices &services, std::unique_ptr<HookControl> ownedHooks);
    void Start(MetamodServices &services, HookControl &hooks);

    std::unique_ptr<HookControl> ownedHooks_;  // the adapter over a HookCore, when given one
    std::shared_ptr<PluginManager> manager_;
    std::unique_ptr<MetamodHooks> ownHooks_;  // its own hooks on the game, placed before any plug-in loads
};

}  // namespace simhost

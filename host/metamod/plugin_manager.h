// The loaded plug-ins and everything done to them: load, unload, pause, and the notifications
// their listeners receive.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "metamod.h"
#include "plugin_record.h"
#include "smm_api.h"

namespace simhost {

class HookControl;

class PluginManager {
public:
    PluginManager(MetamodServices &services, HookControl &hooks);
    ~PluginManager();  // unloads every plug-in, refusals or not, and closes every library
    PluginManager(const PluginManager &) = delete;
    PluginManager &operator=(const PluginManager &) = delete;

    // Loads the plug-ins the loader files name, then tells each that all are in.
    void LoadListed();
    // One plug-in by file name or loader-file alias; AllPluginsLoaded follows success.
    // Returns its id, or 0 with *error holding the line to show.
    int LoadOne(const std::string &name, std::string *error);
    // force: go on even when the plug-in's Unload refuses (server shutdown).
    bool Unload(int id, bool force, std::string *error);
    bool Pause(int id, std::string *error);
    bool Unpause(int id, std::string *error);

    void NotifyLevelInit(const char *map, const char *entities, const char *oldLevel, const char *landmark,
                         bool loadGame, bool background);
    void NotifyLevelShutdown();

    std::vector<Metamod::PluginView> Views() const;
    bool View(int id, Metamod::PluginView *out) const;

    // ISmmAPI::EnableVSPListener: from now on fresh plug-ins hear of the server-plug-in callbacks.
    void EnableVspListening();

    // The API object lent to every plug-in.
    ISmmAPI *Api() { return &api_; }

    // For ISmmAPI: the loaded plug-in behind an ISmmPlugin pointer, or null.
    PluginRecord *FindByApi(ISmmPlugin *api);
    // The loaded plug-in with this id, or null.
    const PluginRecord *Record(int id) const { return Find(id); }
    // Calls fn for each listener of each plug-in, in load order, until fn returns true. A
    // listener whose plug-in goes away meanwhile is not called.
    void ForEachListener(const std::function<bool(int owner, IMetamodListener *listener)> &fn);

private:
    int Load(const std::string &name, const std::string &alias, std::string *error);
    PluginRecord *Find(int id);
    const PluginRecord *Find(int id) const;
    std::unique_ptr<PluginRecord> Take(int id);
    // Everything after the plug-in's own Unload (or its failed Load): hooks, console entries,
    // listeners, and the library itself.
    void Dismantle(std::unique_ptr<PluginRecord> record);
    void RemoveConsoleEntries(const PluginRecord &record);
    static IServerPluginCallbacks *VspCallbacks();
    void Print(const std::string &line);  // one console line; the newline is added here
    Metamod::PluginView MakeView(const PluginRecord &record) const;

    MetamodServices &services_;
    HookControl &hooks_;
    SmmApi api_;
    std::vector<std::unique_ptr<PluginRecord>> records_;  // in load order
    bool vspListening_ = false;
    std::map<std::string, std::string> aliases_;  // lower-case alias -> file, from the loader files
    int nextId_ = 1;
};

}  // namespace simhost

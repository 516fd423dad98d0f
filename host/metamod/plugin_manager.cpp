/*
 * Keeps the list of loaded plug-ins and takes each through its life: open the library, get its
 * ISmmPlugin, Load, pause and unpause, Unload, tear down. A PluginRecord in records_ owns the
 * library and notes the listeners and console commands. A record is listed with status Loading
 * while the plug-in's Load runs, and Views, Unload, Pause and Unpause treat it as absent until
 * then. Listeners hear of changes through ForEachListener, which allows for plug-ins coming and
 * going during the calls. Dismantle does the teardown for both a refused load and an unload.
 */
#include "plugin_manager.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "hook_control.h"
#include "metamod/ISmmPlugin.h"
#include "plugin_error_buffer.h"
#include "plugin_list_files.h"
#include "plugin_path.h"
#include "plugin_text.h"
#include "../shared/console_registry.h"
#include "tier1/convar.h"

namespace simhost {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Adds the "s" for every count but 1: "0 plugins", "1 plugin", "2 plugins".
std::string Plural(size_t n, const char *word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Text() writes only inside the stated size, so Overrun() still sees the guard zone as the plug-in
// left it.
std::string ReasonOf(PluginErrorBuffer &buffer) {
    std::string text = buffer.Text();
    if (buffer.Overrun()) text += "; the plug-in wrote past the end of its error buffer";
    return text;
}

const char *StatusText(PluginStatus status) {
    switch (status) {
        case PluginStatus::Running: return "RUN";
        case PluginStatus::Paused: return "PAUSE";
        case PluginStatus::Loading: break;
    }
    return "LOADING";
}

}  // namespace

PluginManager::PluginManager(MetamodServices &services, HookControl &hooks)
    : services_(services), hooks_(hooks), api_(*this, services, hooks) {}

PluginManager::~PluginManager() {
    while (!records_.empty()) {
        std::string error;
        // Forced, so a plug-in that refuses goes as well. Taking the front each time unloads in
        // the order of loading.
        Unload(records_.front()->id, true, &error);
    }
}

void PluginManager::Print(const std::string &line) { services_.ConsolePrint(line + "\n"); }

PluginRecord *PluginManager::Find(int id) {
    for (auto &record : records_) {
        if (record->id == id) return record.get();
    }
    return nullptr;
}

const PluginRecord *PluginManager::Find(int id) const {
    for (const auto &record : records_) {
        if (record->id == id) return record.get();
    }
    return nullptr;
}

PluginRecord *PluginManager::FindByApi(ISmmPlugin *api) {
    // A null pointer belongs to no plug-in, so it must not match a record.
    if (!api) return nullptr;
    for (auto &record : records_) {
        if (record->api == api) return record.get();
    }
    return nullptr;
}

// Moves the record out of the list to the caller, so that Find no longer sees the plug-in while it
// is being torn down. Null when the id is unknown.
std::unique_ptr<PluginRecord> PluginManager::Take(int id) {
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if ((*it)->id == id) {
            std::unique_ptr<PluginRecord> record = std::move(*it);
            records_.erase(it);
            return record;
        }
    }
    return nullptr;
}

void PluginManager::ForEachListener(const std::function<bool(int owner, IMetamodListener *listener)> &fn) {
    // A snapshot, re-checked before each call: a listener may load or unload plug-ins.
    std::vector<std::pair<int, IMetamodListener *>> all;
    for (const auto &record : records_) {
        for (IMetamodListener *listener : record->listeners) all.emplace_back(record->id, listener);
    }
    for (const auto &[owner, listener] : all) {
        // Looked up again by id because the record may have been destroyed by an earlier callback,
        // and the snapshot holds no pointer to it.
        PluginRecord *record = Find(owner);
        if (!record) continue;
        const auto &now = record->listeners;
        if (std::find(now.begin(), now.end(), listener) == now.end()) continue;
        // A callback that returns true ends the round; later listeners are not called.
        if (fn(owner, listener)) return;
    }
}

void PluginManager::LoadListed() {
    std::vector<std::string> problems;
    std::vector<ListedPlugin> listed = ReadPluginListFiles(services_.GameDir(), &problems);
    for (const std::string &problem : problems) Print("[META] Skipping " + problem);

    std::vector<int> loaded;
    for (const ListedPlugin &entry : listed) {
        // Remembered before the load is tried, so `meta load <alias>` works later even if this
        // attempt fails. When two files give the same alias, the later one wins.
        if (!entry.alias.empty()) aliases_[Lower(entry.alias)] = entry.file;
        std::string error;
        int id = Load(entry.file, entry.alias, &error);
        if (id > 0) {
            loaded.push_back(id);
        } else {
            Print("[META] " + error);
        }
    }
    // A second pass, so a plug-in hears AllPluginsLoaded only when the whole list has been tried.
    // The ids are looked up again because one plug-in's callback may have unloaded another.
    for (int id : loaded) {
        if (PluginRecord *record = Find(id)) record->api->AllPluginsLoaded();
    }
    Print("[META] Loaded " + Plural(loaded.size(), "plugin") + ".");
}

int PluginManager::LoadOne(const std::string &name, std::string *error) {
    std::string file = name;
    std::string alias;
    // Aliases are stored in lower case and looked up first, so an alias wins over a file of the
    // same name. A name that is no alias is used as a path unchanged.
    auto aliased = aliases_.find(Lower(name));
    if (aliased != aliases_.end()) {
        alias = aliased->first;
        file = aliased->second;
    }
    int id = Load(file, alias, error);
    if (id > 0) {
        // Late loads get AllPluginsLoaded at once, there being no list to wait for. Load has run
        // listener callbacks by now, so the plug-in may already be gone again.
        if (PluginRecord *record = Find(id)) record->api->AllPluginsLoaded();
    }
    return id;
}

int PluginManager::Load(const std::string &name, const std::string &alias, std::string *error) {
    std::string shown = PluginText(name.c_str(), 512);
    // Writes the message if the caller wants one and returns 0, the id that means failure, so each
    // refusal below is a single return.
    auto fail = [&](const std::string &reason) {
        if (error) *error = "Failed to load plugin " + shown + " (" + reason + ").";
        return 0;
    };
    if (name.empty()) return fail("no file given");

    std::string path = ResolvePluginPath(services_.GameDir(), name);
    std::string key = SamePathKey(path);
    // Compared before the library is opened, so a repeated path is refused without running any
    // plug-in code.
    for (const auto &record : records_) {
        if (record->pathKey == key) return fail("already loaded as plugin " + std::to_string(record->id));
    }

    std::string why;
    // Owned by this local until the record takes it over, so each early return from here on
    // releases the library.
    std::unique_ptr<SharedLibrary> library = SharedLibrary::Open(path, &why);
    if (!library) return fail(PluginText(why.c_str(), 512));

    auto create = reinterpret_cast<PluginCreateInterfaceFn>(library->Symbol("CreateInterface"));
    if (!create) return fail("no CreateInterface export");
    // As Metamod:Source 1.4 asks: no return-code pointer.
    auto *api = static_cast<ISmmPlugin *>(create(PLAPI_NAME, nullptr));
    if (!api) return fail("Failed to get API");

    // The version is the only thing asked of the object before the range test; an interface
    // outside the range may not have the methods called later.
    int version = api->GetApiVersion();
    if (version < PLAPI_MIN_VERSION || version > PLAPI_MAX_VERSION) {
        return fail("plugin API version " + std::to_string(version) + " is not supported; this Metamod accepts " +
                    std::to_string(PLAPI_MIN_VERSION) + " to " + std::to_string(PLAPI_MAX_VERSION));
    }
    for (const auto &record : records_) {
        // Two file names for one image (a link, a copy loaded by the system under one name).
        if (record->api == api) return fail("already loaded as plugin " + std::to_string(record->id));
    }

    auto record = std::make_unique<PluginRecord>();
    // The id is spent even if the plug-in then refuses: after a failed 3, the next attempt gets 4.
    record->id = nextId_++;
    record->file = name;
    record->path = path;
    record->pathKey = key;
    record->alias = alias;
    record->library = std::move(library);
    record->api = api;
    record->apiVersion = version;
    record->status = PluginStatus::Loading;
    // Copied because the pointer is moved from on the next line.
    int id = record->id;
    // Listed before Load is called, so that Find and FindByApi know the plug-in while its Load
    // runs and calls back into Metamod.
    records_.push_back(std::move(record));

    PluginErrorBuffer buffer;
    bool late = services_.LevelRunning();
    bool ok = api->Load(id, &api_, buffer.Data(), buffer.Size(), late);
    if (!ok) {
        std::string reason = ReasonOf(buffer);
        // A plug-in may have added hooks, commands or listeners before it refused, so it is torn
        // down like an unloaded one. Listeners are not told, since they never heard of it loading.
        Dismantle(Take(id));
        return fail(reason);
    }
    // Found afresh, because the plug-in's code has run since the record was listed.
    PluginRecord *loaded = Find(id);
    if (loaded) {
        loaded->status = PluginStatus::Running;
        // 1.4.3 tells a fresh plug-in's listeners about its server-plug-in callbacks whenever
        // it runs as one, whatever API version the plug-in reports.
        if (services_.LoadedAsVsp() || vspListening_) {
            // Walks a copy, so a listener that adds or removes listeners does not disturb the
            // loop.
            for (IMetamodListener *listener : std::vector<IMetamodListener *>(loaded->listeners))
                listener->OnVSPListening(VspCallbacks());
        }
    }
    // The new plug-in is in the list by now, so its own listeners are told too.
    ForEachListener([id](int, IMetamodListener *listener) {
        listener->OnPluginLoad(id);
        return false;
    });
    return id;
}

bool PluginManager::Unload(int id, bool force, std::string *error) {
    PluginRecord *record = Find(id);
    // A plug-in still inside its Load is reported as not found, which keeps it from being
    // destroyed while its own code is on the stack.
    if (!record || record->status == PluginStatus::Loading) {
        if (error) *error = "Plugin " + std::to_string(id) + " not found.";
        return false;
    }
    PluginErrorBuffer buffer;
    // The plug-in's Unload stands first so that it runs even when forced; force only overrides a
    // refusal.
    if (!record->api->Unload(buffer.Data(), buffer.Size()) && !force) {
        if (error) *error = "Plugin " + std::to_string(id) + " could not be unloaded (" + ReasonOf(buffer) + ").";
        return false;
    }
    // Gone before the announcement, so its own listeners are not called and the others no longer
    // find the id.
    Dismantle(Take(id));
    ForEachListener([id](int, IMetamodListener *listener) {
        listener->OnPluginUnload(id);
        return false;
    });
    return true;
}

bool PluginManager::Pause(int id, std::string *error) {
    PluginRecord *record = Find(id);
    std::string which = "Plugin " + std::to_string(id);
    if (!record || record->status == PluginStatus::Loading) {
        if (error) *error = which + " not found.";
        return false;
    }
    if (record->status == PluginStatus::Paused) {
        if (error) *error = which + " is already paused.";
        return false;
    }
    PluginErrorBuffer buffer;
    // Asked before anything changes: a refusal leaves the hooks and the status as they were.
    if (!record->api->Pause(buffer.Data(), buffer.Size())) {
        if (error) *error = which + " could not be paused (" + ReasonOf(buffer) + ").";
        return false;
    }
    hooks_.SetPaused(id, true);
    record->status = PluginStatus::Paused;
    ForEachListener([id](int, IMetamodListener *listener) {
        listener->OnPluginPause(id);
        return false;
    });
    return true;
}

bool PluginManager::Unpause(int id, std::string *error) {
    PluginRecord *record = Find(id);
    std::string which = "Plugin " + std::to_string(id);
    if (!record || record->status == PluginStatus::Loading) {
        if (error) *error = which + " not found.";
        return false;
    }
    if (record->status != PluginStatus::Paused) {
        if (error) *error = which + " is not paused.";
        return false;
    }
    PluginErrorBuffer buffer;
    // The hooks are still marked paused while the plug-in's Unpause runs and are released only
    // once it agrees.
    if (!record->api->Unpause(buffer.Data(), buffer.Size())) {
        if (error) *error = which + " could not be unpaused (" + ReasonOf(buffer) + ").";
        return false;
    }
    hooks_.SetPaused(id, false);
    record->status = PluginStatus::Running;
    ForEachListener([id](int, IMetamodListener *listener) {
        listener->OnPluginUnpause(id);
        return false;
    });
    return true;
}

// Teardown order matters: hooks, console entries and listeners can all point into the plug-in's
// image, so the library is closed last. Takes the record by value, so the record itself ends here
// as well.
void PluginManager::Dismantle(std::unique_ptr<PluginRecord> record) {
    if (!record) return;
    // Whatever hooks and hook managers it still has go, silently, as with the real Metamod
    // (the hook core keeps the list for whoever asks).
    hooks_.UnloadPlugin(record->id);
    // Needs the library still open, both to test which addresses lie in it and to read the names
    // of entries.
    RemoveConsoleEntries(*record);
    record->listeners.clear();
    // Closed at once: the real Metamod does not look for hooked calls still on the stack.
    record->library.reset();
}

void PluginManager::RemoveConsoleEntries(const PluginRecord &record) {
    ConsoleRegistry *cvar = services_.Cvar();
    if (!cvar) return;
    // First the entries noted in the record, so what the walk below still finds was registered
    // some other way.
    for (ConCommandBase *entry : record.commands) cvar->UnregisterConCommandBase(entry);

    // Entries the plug-in handed to the engine by itself live in its image too, and would
    // dangle once it is closed.
    if (!record.library) return;
    // Collected first and removed afterwards, because unregistering during the walk would change
    // the chain that GetNext follows.
    std::vector<ConCommandBase *> strays;
    for (ConCommandBase *entry = cvar->GetCommands(); entry; entry = entry->GetNext()) {
        if (record.library->Contains(entry)) strays.push_back(entry);
    }
    for (ConCommandBase *entry : strays) {
        // The name is read before the entry is unregistered, and while the image that holds it is
        // still open.
        Print("[META] Plugin " + std::to_string(record.id) + " left console entry \"" +
              PluginText(entry->GetName(), 128) + "\" registered; removed it.");
        cvar->UnregisterConCommandBase(entry);
    }
}

void PluginManager::EnableVspListening() {
    // Listeners are told once; later calls do nothing.
    if (vspListening_) return;
    vspListening_ = true;
    // Only plug-ins of API 10 and up hear of it this way.
    for (const auto &record : records_) {
        // A plug-in still loading is passed over here and told by Load when it succeeds, since
        // vspListening_ is already set. Load does so without the version test.
        if (record->apiVersion < 10 || record->status == PluginStatus::Loading) continue;
        for (IMetamodListener *listener : std::vector<IMetamodListener *>(record->listeners))
            listener->OnVSPListening(VspCallbacks());
    }
}

IServerPluginCallbacks *PluginManager::VspCallbacks() {
    // Metamod's own server-plug-in object; plug-ins of this kind only keep the pointer.
    static char standIn[64];
    // The storage is static, so every listener is given the same address and it stays valid after
    // the call.
    return reinterpret_cast<IServerPluginCallbacks *>(standIn);
}

void PluginManager::NotifyLevelInit(const char *map, const char *entities, const char *oldLevel,
                                    const char *landmark, bool loadGame, bool background) {
    // Capturing by reference is enough, since the callbacks finish before this call returns. The
    // pointers are passed on as they came, null included.
    ForEachListener([&](int, IMetamodListener *listener) {
        listener->OnLevelInit(map, entities, oldLevel, landmark, loadGame, background);
        return false;
    });
}

void PluginManager::NotifyLevelShutdown() {
    ForEachListener([](int, IMetamodListener *listener) {
        listener->OnLevelShutdown();
        return false;
    });
}

// Calls into the plug-in for its texts, so the library must still be open. The view keeps its own
// strings and stays usable after the plug-in is unloaded.
Metamod::PluginView PluginManager::MakeView(const PluginRecord &record) const {
    Metamod::PluginView view;
    ISmmPlugin *api = record.api;
    view.id = record.id;
    view.file = record.file;
    view.status = StatusText(record.status);
    view.name = PluginText(api->GetName());
    view.version = PluginText(api->GetVersion());
    view.author = PluginText(api->GetAuthor());
    view.logTag = PluginText(api->GetLogTag());
    view.apiVersion = record.apiVersion;
    view.alias = record.alias;
    view.description = PluginText(api->GetDescription());
    view.license = PluginText(api->GetLicense());
    view.url = PluginText(api->GetURL());
    view.date = PluginText(api->GetDate());
    view.path = record.path;
    return view;
}

std::vector<Metamod::PluginView> PluginManager::Views() const {
    std::vector<Metamod::PluginView> views;
    for (const auto &record : records_) {
        // A plug-in whose Load has not returned is left out, so its methods are not asked for
        // texts before it is set up.
        if (record->status != PluginStatus::Loading) views.push_back(MakeView(*record));
    }
    return views;
}

bool PluginManager::View(int id, Metamod::PluginView *out) const {
    const PluginRecord *record = Find(id);
    // On false *out is left untouched.
    if (!record || record->status == PluginStatus::Loading) return false;
    *out = MakeView(*record);
    return true;
}

}  // namespace simhost

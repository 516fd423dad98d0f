/*
 * Ties the parts of Metamod together and passes the public calls on to the PluginManager. Both
 * constructors here end in Start, which builds the manager, places Metamod's own hooks and
 * registers the `meta` command. The manager is shared only so that the command can hold it weakly;
 * destruction runs in the reverse order of what depends on what.
 */
#include "metamod.h"

#include "hook_control.h"
#include "metamod_hooks.h"
#include "meta_command.h"
#include "plugin_manager.h"

namespace simhost {

Metamod::Metamod(MetamodServices &services, HookControl &hooks) { Start(services, hooks); }

Metamod::Metamod(MetamodServices &services, std::unique_ptr<HookControl> ownedHooks)
    : ownedHooks_(std::move(ownedHooks)) {
    // Uses the member, since the parameter has been moved from by now.
    Start(services, *ownedHooks_);
}

void Metamod::Start(MetamodServices &services, HookControl &hooks) {
    manager_ = std::make_shared<PluginManager>(services, hooks);
    // The hooks keep a reference to the manager, so it is made first.
    ownHooks_ = std::make_unique<MetamodHooks>(hooks.Api(), *manager_, services);
    ownHooks_->Attach();
    // The engine keeps the command for as long as it runs; it may outlive Metamod.
    std::weak_ptr<PluginManager> weak = manager_;
    MetamodServices *out = &services;
    services.RegisterServerCommand("meta", "Metamod:Source: list, info, load, unload, pause and unpause plugins",
                                   [weak, out](const std::vector<std::string> &args) {
                                       // The lock keeps the manager alive until the command has
                                       // finished. Once Metamod is gone it yields null, and the
                                       // command returns before it touches the services pointer.
                                       std::shared_ptr<PluginManager> plugins = weak.lock();
                                       if (!plugins) return;
                                       out->ConsolePrint(RunMetaCommand(*plugins, args));
                                   });
}

Metamod::~Metamod() {
    // Plug-ins go before Metamod's own hooks and the hook adapter they were using.
    manager_.reset();
    // Destroying these detaches them through the hook core, so the adapter must still exist.
    ownHooks_.reset();
    ownedHooks_.reset();
}

void Metamod::LoadListedPlugins() { manager_->LoadListed(); }

int Metamod::LoadPlugin(const std::string &file, std::string *error) {
    std::string ignored;
    // A caller may pass null for error; the manager still gets a string to write to.
    return manager_->LoadOne(file, error ? error : &ignored);
}

bool Metamod::UnloadPlugin(int id, std::string *error) { return manager_->Unload(id, false, error); }

bool Metamod::PausePlugin(int id, std::string *error) { return manager_->Pause(id, error); }

bool Metamod::UnpausePlugin(int id, std::string *error) { return manager_->Unpause(id, error); }

void Metamod::NotifyLevelInit(const char *map, const char *entities, const char *oldLevel, const char *landmark,
                              bool loadGame, bool background) {
    manager_->NotifyLevelInit(map, entities, oldLevel, landmark, loadGame, background);
}

void Metamod::NotifyLevelShutdown() { manager_->NotifyLevelShutdown(); }

ISmmAPI *Metamod::Api() { return manager_->Api(); }

std::vector<Metamod::PluginView> Metamod::Plugins() const { return manager_->Views(); }

bool Metamod::Objects(int id, PluginObjects *out) const {
    const PluginRecord *record = manager_->Record(id);
    if (!record || !out) return false;
    out->plugin = record->api;
    // The list is copied but the listeners are not, so the pointers are good only while the
    // plug-in stays loaded.
    out->listeners = record->listeners;
    return true;
}

}  // namespace simhost

#include "metamod_adapter.h"

#include <filesystem>

#include "engine/console_output.h"
#include "engine/cvar_registry.h"
#include "engine/interface_factory.h"
#include "engine/level_manager.h"
#include "engine/server_log.h"
#include "engine/sim_clock.h"
#include "game_image.h"

namespace simhost {

void MetamodAdapter::ConsolePrint(const std::string &text) { p_.console.Print(text); }
void MetamodAdapter::LogPrint(const std::string &line) { p_.log.Add(line); }
CreateInterfaceFn MetamodAdapter::EngineFactory() { return InterfaceFactory::EngineFactory(); }
CreateInterfaceFn MetamodAdapter::ServerFactory() { return InterfaceFactory::ServerFactory(); }
CreateInterfaceFn MetamodAdapter::RawServerFactory() { return p_.image.Factory(); }
CGlobalVars *MetamodAdapter::Globals() { return &p_.clock.Globals(); }
ConsoleRegistry *MetamodAdapter::Cvar() { return &p_.registry; }
bool MetamodAdapter::LevelRunning() { return p_.levels.Running(); }

// The engine loads Metamod as a server plug-in when the operator installed it through
// addons/metamod.vdf (the other way is a gameinfo.txt entry, which this server does not read).
bool MetamodAdapter::LoadedAsVsp() {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(p_.gameDir) / "addons" / "metamod.vdf", ec);
}

void MetamodAdapter::RegisterServerCommand(const std::string &name, const std::string &help, CommandFn fn) {
    commands_.Add<FunctionCommand>(p_.runner, name, help,
                                   [fn](const CommandArgs &args) { fn(args.Tokens()); });
}

}  // namespace simhost

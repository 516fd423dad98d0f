/*
 * Runs engine commands on the console's current arguments and ties a group's registration to the
 * life of its CommandSet.
 */
#include "engine_command.h"

#include "console.h"
#include "cvar_registry.h"

namespace simhost {

void EngineCommand::Dispatch() { Run(console_.CurrentArgs()); }

// CommandText comes first among the bases so its strings exist before EngineCommand is given
// pointers into them.
FunctionCommand::FunctionCommand(Console &console, const std::string &name, const std::string &help, Fn fn)
    : detail::CommandText{name, help},
      EngineCommand(console, detail::CommandText::name.c_str(), detail::CommandText::help.c_str()),
      fn_(std::move(fn)) {}

CommandSet::~CommandSet() {
    // Unregistering comes before commands_ frees the objects, so the registry never links to a
    // destroyed command.
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) registry_.UnregisterConCommandBase(it->get());
}

void CommandSet::Register(std::unique_ptr<ConCommand> cmd) {
    registry_.RegisterConCommandBase(cmd.get());
    commands_.push_back(std::move(cmd));
}

}  // namespace simhost

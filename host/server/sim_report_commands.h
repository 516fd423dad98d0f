// sim_ commands that show the server's inner state: sim_hooks (every hook in place) and
// sim_listeners (every game-event registration).
#pragma once
#include "engine/engine_command.h"

namespace simhost {

class SimServer;

class SimHooksCommand : public EngineCommand {
public:
    SimHooksCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_hooks", "sim_hooks: lists the hooks in place"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

class SimListenersCommand : public EngineCommand {
public:
    SimListenersCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_listeners", "sim_listeners: lists the game-event listeners"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

// sim_events: the game events fired since the last sim_events, with their fields and how many
// listeners each reached.
class SimEventsCommand : public EngineCommand {
public:
    SimEventsCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_events", "sim_events: the game events fired since the last report"),
          server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
    size_t reported_ = 0;
};

}  // namespace simhost

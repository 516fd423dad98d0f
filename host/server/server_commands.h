// quit: the server shuts down once the current input is done.
#pragma once
#include "engine/engine_command.h"

namespace simhost {

class SimServer;

class QuitCommand : public EngineCommand {
public:
    QuitCommand(Console &console, SimServer &server)
        : EngineCommand(console, "quit", "Exit the engine."), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

}  // namespace simhost

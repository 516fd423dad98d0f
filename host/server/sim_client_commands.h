// sim_ commands that show what a player's game client has on screen: sim_chat SLOT (his chat
// lines), sim_menu SLOT (the open radio menu), sim_panels SLOT (viewport panels), each followed
// by anything the client could not decode.
#pragma once
#include "engine/engine_command.h"

namespace simhost {

class SimServer;

class SimClientViewCommand : public EngineCommand {
public:
    enum class View { Chat, Menu, Panels };
    SimClientViewCommand(Console &console, SimServer &server, View view);
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
    View view_;
};

}  // namespace simhost

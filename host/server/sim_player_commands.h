// sim_ commands that bring players in and out and speak for them:
// sim_addplayer NAME [NETWORKID], sim_addbot NAME, sim_kick SLOT, sim_reconnect SLOT,
// sim_clientcmd SLOT TEXT...
#pragma once
#include "engine/engine_command.h"

namespace simhost {

class SimServer;

// Needs a name; the network id may be left out. The line printed after a join comes from the
// server's client list.
class SimAddPlayerCommand : public EngineCommand {
public:
    SimAddPlayerCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_addplayer", "sim_addplayer NAME [NETWORKID]: a player joins"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    // Held by reference, so the server must outlive the command; the other classes here do the
    // same.
    SimServer &server_;
};

// Takes just a name, and announces the bot through the same helper as a player.
class SimAddBotCommand : public EngineCommand {
public:
    SimAddBotCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_addbot", "sim_addbot NAME: a bot joins"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

// Accepts slots from 1 to ClientList::kMaxSlots and prints a line if nobody is there to remove.
class SimKickCommand : public EngineCommand {
public:
    SimKickCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_kick", "sim_kick SLOT: the player in the slot leaves"), server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

// Works on an occupied slot, and reads the player's name back from that same slot afterwards.
class SimReconnectCommand : public EngineCommand {
public:
    SimReconnectCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_reconnect",
                        "sim_reconnect SLOT: the player in the slot connects again before the server saw him leave"),
          server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

// Needs at least a slot and one word of text; the text may be several arguments or a single quoted
// one.
class SimClientCmdCommand : public EngineCommand {
public:
    SimClientCmdCommand(Console &console, SimServer &server)
        : EngineCommand(console, "sim_clientcmd", "sim_clientcmd SLOT TEXT...: the player sends a command"),
          server_(server) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    SimServer &server_;
};

}  // namespace simhost

// Clients joining, leaving and sending commands, through the game's interfaces:
// connect = ClientConnect, ClientPutInServer, ClientActive; disconnect = ClientDisconnect,
// then the game frees the entity on the edict (IServerGameEnts::FreeContainingEntity), then
// the edict is freed; reconnect (the client came back before the server saw him go) = ClientConnect,
// ClientPutInServer, ClientActive again on his occupied edict, no ClientDisconnect. A client's command: SetCommandClient(slot - 1), then
// ClientCommand(edict) with the command as the engine's current one.
#pragma once
#include <string>

struct edict_t;

namespace simhost {

class ClientList;
class Console;
class ConsoleOutput;
class EdictTable;
class ServerLog;
struct GameInterfaces;

class ClientSessions {
public:
    ClientSessions(ClientList &clients, EdictTable &edicts, const GameInterfaces &game, Console &console,
                   ServerLog &log)
        : clients_(clients), edicts_(edicts), game_(game), console_(console), log_(log) {}

    // The slot taken, or 0 when the server is full, no level runs or the game refused.
    // An empty network id gets a made-up Steam id.
    int Connect(const std::string &name, const std::string &networkId, bool fake);
    bool Disconnect(int slot, const std::string &reason);
    // False when the slot holds no client or no level runs; a refused client is dropped.
    bool Reconnect(int slot);
    // Each command of the text (split as console text) reaches the game as this client's.
    bool Command(int slot, const std::string &text);
    // After a level starts: every client still connected gets a new player entity.
    void PutAllInServer();

    void SetLevelRunning(bool running) { levelRunning_ = running; }
    edict_t *EdictOf(int slot);

private:
    std::string LogName(int slot) const;
    // An admitted client: logged as connected, put in server, active.
    void Enter(int slot, edict_t *edict, const std::string &address);

    ClientList &clients_;
    EdictTable &edicts_;
    const GameInterfaces &game_;
    Console &console_;
    ServerLog &log_;
    bool levelRunning_ = false;
};

}  // namespace simhost

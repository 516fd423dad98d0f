// Levels: starting a map runs the end of the current level first (the game's LevelShutdown),
// then the start of the new one (Metamod's level notification, the game's LevelInit and
// ServerActivate); clients still connected are put in the server again, as the engine
// respawns them after a level change.
#pragma once
#include <functional>
#include <string>

namespace simhost {

class ClientSessions;
class ConsoleOutput;
class EdictTable;
class PrecacheTable;
class ServerLog;
class SimClock;
struct GameInterfaces;

class LevelManager {
public:
    struct Listeners {
        // Before the game's LevelInit (Metamod tells its plug-ins' listeners here).
        std::function<void(const std::string &map, const std::string &oldMap)> levelInit;
        // Before the game's LevelShutdown.
        std::function<void()> levelShutdown;
    };

    LevelManager(const GameInterfaces &game, EdictTable &edicts, ClientSessions &clients, PrecacheTable &precache,
                 SimClock &clock, ConsoleOutput &console, ServerLog &log)
        : game_(game), edicts_(edicts), clients_(clients), precache_(precache), clock_(clock), console_(console),
          log_(log) {}

    void SetListeners(Listeners listeners) { listeners_ = std::move(listeners); }

    // `map NAME`: a level starts whether or not one runs.
    bool StartMap(const std::string &name);
    // `changelevel NAME`: only while a level runs.
    bool ChangeLevel(const std::string &name);
    // The current level ends (at quit).
    void EndLevel();

    bool Running() const { return running_; }
    const std::string &MapName() const { return map_; }

private:
    bool ValidMapName(const std::string &name) const;
    void Begin(const std::string &name, const std::string &oldMap);

    const GameInterfaces &game_;
    EdictTable &edicts_;
    ClientSessions &clients_;
    PrecacheTable &precache_;
    SimClock &clock_;
    ConsoleOutput &console_;
    ServerLog &log_;
    Listeners listeners_;
    bool running_ = false;
    std::string map_;
};

}  // namespace simhost

// What Metamod asks of the server it runs in (MetamodServices), answered by the engine pieces.
#pragma once
#include <string>

#include "engine/engine_command.h"
#include "metamod/metamod.h"

namespace simhost {

class Console;
class ConsoleOutput;
class CvarRegistry;
class GameImage;
class LevelManager;
class ServerLog;
class SimClock;

// Answers are fetched from the engine pieces at each call and not cached, so they follow the
// server's state: RawServerFactory, for one, gives null while the game image is closed.
class MetamodAdapter : public MetamodServices {
public:
    // All but gameDir are references, so the objects behind them must outlive the adapter; copying
    // a Parts copies the directory string and refers to the same objects.
    struct Parts {
        std::string gameDir;
        ConsoleOutput &console;
        ServerLog &log;
        SimClock &clock;
        CvarRegistry &registry;
        Console &runner;
        const GameImage &image;
        const LevelManager &levels;
    };
    explicit MetamodAdapter(const Parts &parts) : p_(parts), commands_(parts.registry) {}

    void ConsolePrint(const std::string &text) override;
    void LogPrint(const std::string &line) override;
    CreateInterfaceFn EngineFactory() override;
    CreateInterfaceFn ServerFactory() override;
    CreateInterfaceFn RawServerFactory() override;
    CGlobalVars *Globals() override;
    ConsoleRegistry *Cvar() override;
    std::string GameDir() override { return p_.gameDir; }
    bool LevelRunning() override;
    bool LoadedAsVsp() override;
    void RegisterServerCommand(const std::string &name, const std::string &help, CommandFn fn) override;

private:
    Parts p_;
    // Receives the commands that RegisterServerCommand adds. Declared after p_, it is destroyed
    // before it.
    CommandSet commands_;
};

}  // namespace simhost

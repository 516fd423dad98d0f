// The engine's general console commands: echo, exec, cvarlist and say.
#pragma once
#include <functional>
#include <string>

#include "engine_command.h"

namespace simhost {

class ServerLog;

class EchoCommand : public EngineCommand {
public:
    explicit EchoCommand(Console &console) : EngineCommand(console, "echo", "Echo text to console.") {}
protected:
    void Run(const CommandArgs &args) override;
};

// exec NAME: runs <game dir>/cfg/NAME (".cfg" added when missing) from the disk.
class ExecCommand : public EngineCommand {
public:
    ExecCommand(Console &console, std::string gameDir)
        : EngineCommand(console, "exec", "Execute script file."), gameDir_(std::move(gameDir)) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    std::string gameDir_;
};

// cvarlist [PREFIX]: every variable and command whose name begins with PREFIX.
class CvarListCommand : public EngineCommand {
public:
    explicit CvarListCommand(Console &console)
        : EngineCommand(console, "cvarlist", "Show the list of convars/concommands.") {}
protected:
    void Run(const CommandArgs &args) override;
};

// say TEXT from the server console: "Console: TEXT" on the console and in the log; the
// chat itself goes to whoever is given as the sender of chat lines.
class SayCommand : public EngineCommand {
public:
    using ChatFn = std::function<void(const std::string &text)>;
    SayCommand(Console &console, ServerLog &log, ChatFn chat = nullptr)
        : EngineCommand(console, "say", "Display player message"), log_(log), chat_(std::move(chat)) {}
protected:
    void Run(const CommandArgs &args) override;
private:
    ServerLog &log_;
    ChatFn chat_;
};

}  // namespace simhost

// Runs console text: splits it into commands, finds each in the registry and runs it. A
// command runs through its ConCommand::Dispatch (a virtual call, so hooks on it fire) and
// reads its arguments from the current command; a variable's name alone describes it, and a
// name with a value sets it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "command_text.h"

class ConVar;

namespace simhost {

class ConsoleOutput;
class CvarRegistry;

class Console {
public:
    Console(CvarRegistry &registry, ConsoleOutput &output) : registry_(registry), output_(output) {}

    // Splits the text and runs every command now, in order.
    void ExecuteText(const std::string &text);
    // Runs one command already cut from the text.
    void ExecuteCommand(const std::string &command);

    // The command being run; empty when none is.
    const CommandArgs &CurrentArgs() const;
    // Runs fn with args as the current command (the engine does this for client commands).
    void RunWithArgs(const CommandArgs &args, const std::function<void()> &fn);

    // exec nests console text; the depth guards against a config that executes itself.
    static constexpr int kMaxExecDepth = 16;
    int ExecDepth() const { return execDepth_; }
    class ExecScope {
    public:
        explicit ExecScope(Console &c) : c_(c) { ++c_.execDepth_; }
        ~ExecScope() { --c_.execDepth_; }
    private:
        Console &c_;
    };

    ConsoleOutput &Output() { return output_; }
    CvarRegistry &Registry() { return registry_; }

private:
    void Describe(ConVar &var);
    void Assign(ConVar &var, const CommandArgs &args);

    CvarRegistry &registry_;
    ConsoleOutput &output_;
    std::vector<CommandArgs> stack_;
    int execDepth_ = 0;
};

// `"name" = "value" ( def. "default" )`, then min and max when bounded.
std::string DescribeConVarLine(ConVar &var);

}  // namespace simhost

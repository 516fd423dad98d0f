// The engine's own console commands: ConCommand objects in the registry like any plug-in's,
// run through their virtual Dispatch (so a plug-in's hook on it fires), reading their
// arguments from the console's current command.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command_text.h"
#include "tier1/convar.h"

namespace simhost {

class Console;
class CvarRegistry;

class EngineCommand : public ConCommand {
public:
    // name and help must outlive the command (literals, or storage of a subclass).
    EngineCommand(Console &console, const char *name, const char *help, int flags = 0)
        : ConCommand(name, nullptr, help, flags), console_(console) {}
    void Dispatch() override;

protected:
    virtual void Run(const CommandArgs &args) = 0;
    Console &console_;
};

namespace detail {
struct CommandText {
    std::string name, help;
};
}  // namespace detail

// A command whose action is a function; it keeps its own copy of name and help.
class FunctionCommand : private detail::CommandText, public EngineCommand {
public:
    using Fn = std::function<void(const CommandArgs &args)>;
    FunctionCommand(Console &console, const std::string &name, const std::string &help, Fn fn);

protected:
    void Run(const CommandArgs &args) override { fn_(args); }

private:
    Fn fn_;
};

// Owns a group of commands and keeps them registered while it lives.
class CommandSet {
public:
    explicit CommandSet(CvarRegistry &registry) : registry_(registry) {}
    ~CommandSet();
    CommandSet(const CommandSet &) = delete;
    CommandSet &operator=(const CommandSet &) = delete;

    template <class T, class... Args>
    T &Add(Args &&...args) {
        auto cmd = std::make_unique<T>(std::forward<Args>(args)...);
        T &ref = *cmd;
        Register(std::move(cmd));
        return ref;
    }

private:
    void Register(std::unique_ptr<ConCommand> cmd);
    CvarRegistry &registry_;
    std::vector<std::unique_ptr<ConCommand>> commands_;
};

}  // namespace simhost

// The engine's registry of console variables and commands. Entries are linked through
// ConCommandBase::SetNext, newest first, as plug-ins walk them; names compare without regard
// to case, and a second entry under a taken name is refused (console_registry.h). Plug-ins and
// the game see it through CvarV02Face or Cvar003Face (cvar_faces.h).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "shared/console_registry.h"
#include "tier1/convar.h"

namespace simhost {

class CvarRegistry : public ConsoleRegistry {
public:
    CvarRegistry() = default;
    ~CvarRegistry() = default;
    CvarRegistry(const CvarRegistry &) = delete;
    CvarRegistry &operator=(const CvarRegistry &) = delete;

    void RegisterConCommandBase(ConCommandBase *variable) override;
    void UnregisterConCommandBase(ConCommandBase *variable) override;
    const char *GetCommandLineValue(const char *pVariableName);
    ConVar *FindVar(const char *var_name) override;
    ConCommandBase *FindCommandBase(const char *name) override;
    ConCommandBase *GetCommands() override { return head_; }

    // Unregisters every entry carrying any of the flags.
    void UnlinkFlagged(int flags);
    // Where refusals are reported (the console); none until set.
    void SetWarningSink(std::function<void(const std::string &)> sink) { warn_ = std::move(sink); }

    bool Contains(const ConCommandBase *entry) const;
    // Every entry, newest first.
    std::vector<ConCommandBase *> Entries() const;
    // Entries whose name begins with the prefix (any case), sorted by name.
    std::vector<ConCommandBase *> Matching(const std::string &prefix) const;

private:
    ConCommandBase *head_ = nullptr;
    std::function<void(const std::string &)> warn_;
};

}  // namespace simhost

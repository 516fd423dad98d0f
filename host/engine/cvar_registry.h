// The engine's registry of console variables and commands (ICvar). Entries are linked
// through ConCommandBase::SetNext, newest first, as plug-ins walk them; names compare without
// regard to case. A name may be registered more than once (two "say" commands are a case real
// servers have): lookups answer the newest.
#pragma once
#include <string>
#include <vector>

#include "public/icvar.h"

namespace simhost {

class CvarRegistry : public ICvar {
public:
    CvarRegistry() = default;
    CvarRegistry(const CvarRegistry &) = delete;
    CvarRegistry &operator=(const CvarRegistry &) = delete;

    void RegisterConCommandBase(ConCommandBase *variable) override;
    void UnregisterConCommandBase(ConCommandBase *variable) override;
    const char *GetCommandLineValue(const char *pVariableName) override;
    ConVar *FindVar(const char *var_name) override;
    ConCommandBase *FindCommandBase(const char *name) override;
    ConCommandBase *GetCommands() override { return head_; }

    bool Contains(const ConCommandBase *entry) const;
    // Every entry, newest first.
    std::vector<ConCommandBase *> Entries() const;
    // Entries whose name begins with the prefix (any case), sorted by name.
    std::vector<ConCommandBase *> Matching(const std::string &prefix) const;

private:
    ConCommandBase *head_ = nullptr;
};

}  // namespace simhost

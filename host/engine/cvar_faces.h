// The console registry as the engine offers it to plug-ins and the game, in the two layouts
// real servers have: VEngineCvar002 (CvarV02Face) and VEngineCvar003 (Cvar003Face, an
// application system, with the entries unlinked by flag). Both answer from one CvarRegistry.
#pragma once
#include "cvar_registry.h"
#include "traps/cvar_traps.h"

namespace simhost {

class CvarV02Face final : public CvarV02Traps {
public:
    explicit CvarV02Face(CvarRegistry &registry) : registry_(registry) {}

    void RegisterConCommandBase(ConCommandBase *variable) override { registry_.RegisterConCommandBase(variable); }
    const char *GetCommandLineValue(const char *name) override { return registry_.GetCommandLineValue(name); }
    ConVar *FindVar(const char *name) override { return registry_.FindVar(name); }
    const ConVar *FindVar(const char *name) const override { return registry_.FindVar(name); }
    ConCommandBase *GetCommands() override { return registry_.GetCommands(); }

private:
    CvarRegistry &registry_;
};

class Cvar003Face final : public Cvar003Traps {
public:
    explicit Cvar003Face(CvarRegistry &registry) : registry_(registry) {}

    void RegisterConCommandBase(ConCommandBase *variable) override { registry_.RegisterConCommandBase(variable); }
    const char *GetCommandLineValue(const char *name) override { return registry_.GetCommandLineValue(name); }
    ConVar *FindVar(const char *name) override { return registry_.FindVar(name); }
    const ConVar *FindVar(const char *name) const override { return registry_.FindVar(name); }
    ConCommandBase *GetCommands() override { return registry_.GetCommands(); }
    void UnlinkVariables(int flag) override { registry_.UnlinkFlagged(flag); }

private:
    CvarRegistry &registry_;
};

}  // namespace simhost

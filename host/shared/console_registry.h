// The engine's registry of console variables and commands as the host's own pieces use it
// (console, Metamod stand-in, server commands). Plug-ins and the game reach the same registry
// only through the versioned interfaces the engine offers (ICvarV02, ICvar), which cannot
// unregister or look up commands.
//
// Names compare without regard to case. A second entry under a name already registered is
// refused, as the real engine does: it is not linked and stays unregistered (IsRegistered()
// tells the caller).
#pragma once

class ConCommandBase;
class ConVar;

namespace simhost {

class ConsoleRegistry {
public:
    virtual void RegisterConCommandBase(ConCommandBase *variable) = 0;
    virtual void UnregisterConCommandBase(ConCommandBase *variable) = 0;
    virtual ConVar *FindVar(const char *var_name) = 0;
    virtual ConCommandBase *FindCommandBase(const char *name) = 0;
    // Head of the list, newest first, followed with ConCommandBase::GetNext.
    virtual ConCommandBase *GetCommands() = 0;

protected:
    ~ConsoleRegistry() = default;
};

}  // namespace simhost

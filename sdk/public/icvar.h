#pragma once
#include "tier1/convar.h"

#define VENGINE_CVAR_INTERFACE_VERSION "VEngineCvar002"

// The engine's registry of console variables and commands.
class ICvar {
public:
    virtual ~ICvar() {}
    virtual void RegisterConCommandBase(ConCommandBase *variable) = 0;
    virtual void UnregisterConCommandBase(ConCommandBase *variable) = 0;
    virtual const char *GetCommandLineValue(const char *pVariableName) = 0;
    virtual ConVar *FindVar(const char *var_name) = 0;
    virtual ConCommandBase *FindCommandBase(const char *name) = 0;
    // Head of the list of everything registered, followed with ConCommandBase::GetNext.
    virtual ConCommandBase *GetCommands() = 0;
};

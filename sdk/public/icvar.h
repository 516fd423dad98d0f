// The engine's registry of console variables and commands, in the two layouts servers offer.
#pragma once
#include "public/appframework/IAppSystem.h"
#include "tier1/convar.h"

#define VENGINE_CVAR_INTERFACE_VERSION "VEngineCvar002"
#define VENGINE_CVAR_INTERFACE_VERSION_003 "VEngineCvar003"

// VEngineCvar002, what the plug-in asks for. No destructor; the two FindVar overloads sit in
// MSVC's reverse order on Windows. There is no way to unregister: an entry leaves the list by
// being unlinked from it.
class ICvarV02 {
public:
    virtual void RegisterConCommandBase(ConCommandBase *variable) = 0;
    virtual const char *GetCommandLineValue(const char *pVariableName) = 0;
#if defined(_WIN32)
    virtual const ConVar *FindVar(const char *var_name) const = 0;
    virtual ConVar *FindVar(const char *var_name) = 0;
#else
    virtual ConVar *FindVar(const char *var_name) = 0;
    virtual const ConVar *FindVar(const char *var_name) const = 0;
#endif
    // Head of the list of everything registered, followed with ConCommandBase::GetNext.
    virtual ConCommandBase *GetCommands() = 0;

protected:
    ~ICvarV02() {}
};

// VEngineCvar003: not an extension of 002. It is an application system (five slots first), and
// appends three methods.
class ICvar : public IAppSystem {
public:
    virtual void RegisterConCommandBase(ConCommandBase *variable) = 0;
    virtual const char *GetCommandLineValue(const char *pVariableName) = 0;
#if defined(_WIN32)
    virtual const ConVar *FindVar(const char *var_name) const = 0;
    virtual ConVar *FindVar(const char *var_name) = 0;
#else
    virtual ConVar *FindVar(const char *var_name) = 0;
    virtual const ConVar *FindVar(const char *var_name) const = 0;
#endif
    virtual ConCommandBase *GetCommands() = 0;
    // Unregisters every entry with any of the flags.
    virtual void UnlinkVariables(int flag) = 0;
    virtual void InstallGlobalChangeCallback(FnChangeCallback callback) = 0;
    virtual void CallGlobalChangeCallback(ConVar *var, const char *pOldString) = 0;

protected:
    ~ICvar() {}
};

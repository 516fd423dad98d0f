// The engine's console registry, VEngineCvar004. Not an extension of Episode One's VEngineCvar002
// or 003: it derives from IAppSystem (five slots first), registration is RegisterConCommand (6),
// and FindCommand finds a command without walking the list (Linux 14, Windows 15).
#pragma once
#include "ob/public/appframework/IAppSystem.h"
#include "ob/tier1/convar.h"

namespace ob {

// The string and the table below belong together: a pointer obtained under this name is called
// purely by slot number. Moving, inserting or dropping one virtual shifts the calls after it onto
// wrong functions, with no compile error.
#define CVAR_INTERFACE_VERSION "VEngineCvar004"

class Color;
class IConsoleDisplayFunc;
class ICvarQuery;

// No destructor: IAppSystem's Connect is slot 0.
class ICvar : public IAppSystem {
public:
    class ICVarIteratorInternal;

    virtual CVarDLLIdentifier_t AllocateDLLIdentifier() = 0;
    virtual void RegisterConCommand(ConCommandBase *) = 0;
    virtual void UnregisterConCommand(ConCommandBase *) = 0;
    virtual void UnregisterConCommands(CVarDLLIdentifier_t) = 0;
    virtual const char *GetCommandLineValue(const char *) = 0;
#if defined(_WIN32)
    // MSVC places neighbouring overloads in its table in reverse order of declaration, while GCC
    // and mingw keep source order. Writing each pair backwards for Windows gives mingw MSVC's
    // layout. Counting from the five IAppSystem slots, the non-const version is 10 on Linux and 11
    // on Windows.
    virtual const ConCommandBase *FindCommandBase(const char *) const = 0;
    virtual ConCommandBase *FindCommandBase(const char *) = 0;
#else
    virtual ConCommandBase *FindCommandBase(const char *) = 0;
    virtual const ConCommandBase *FindCommandBase(const char *) const = 0;
#endif
#if defined(_WIN32)
    virtual const ConVar *FindVar(const char *) const = 0;
    virtual ConVar *FindVar(const char *) = 0;
#else
    virtual ConVar *FindVar(const char *) = 0;
    virtual const ConVar *FindVar(const char *) const = 0;
#endif
#if defined(_WIN32)
    virtual const ConCommand *FindCommand(const char *) const = 0;
    virtual ConCommand *FindCommand(const char *) = 0;
#else
    virtual ConCommand *FindCommand(const char *) = 0;
    virtual const ConCommand *FindCommand(const char *) const = 0;
#endif
#if defined(_WIN32)
    virtual const ConCommandBase *GetCommands() const = 0;
    virtual ConCommandBase *GetCommands() = 0;
#else
    virtual ConCommandBase *GetCommands() = 0;
    virtual const ConCommandBase *GetCommands() const = 0;
#endif
    virtual void InstallGlobalChangeCallback(FnChangeCallback_t) = 0;
    virtual void RemoveGlobalChangeCallback(FnChangeCallback_t) = 0;
    virtual void CallGlobalChangeCallbacks(ConVar *, const char *, float) = 0;
    virtual void InstallConsoleDisplayFunc(IConsoleDisplayFunc *) = 0;
    virtual void RemoveConsoleDisplayFunc(IConsoleDisplayFunc *) = 0;
    // The second argument is a format string, so text that may contain a percent sign has to go
    // through "%s".
    virtual void ConsoleColorPrintf(const Color &, const char *, ...) const = 0;
    virtual void ConsolePrintf(const char *, ...) const = 0;
    virtual void ConsoleDPrintf(const char *, ...) const = 0;
    virtual void RevertFlaggedConVars(int) = 0;
    virtual void InstallCVarQuery(ICvarQuery *) = 0;
    virtual bool IsMaterialThreadSetAllowed() const = 0;
#if defined(_WIN32)
    // The same reversal over three overloads: float, int, string take 29, 30, 31 here, and string,
    // int, float take them on Linux. Pass a float as 1.0f, because a plain 1.0 is a double and
    // converts equally well to int or float, which makes the call ambiguous.
    virtual void QueueMaterialThreadSetValue(ConVar *, float) = 0;
    virtual void QueueMaterialThreadSetValue(ConVar *, int) = 0;
    virtual void QueueMaterialThreadSetValue(ConVar *, const char *) = 0;
#else
    virtual void QueueMaterialThreadSetValue(ConVar *, const char *) = 0;
    virtual void QueueMaterialThreadSetValue(ConVar *, int) = 0;
    virtual void QueueMaterialThreadSetValue(ConVar *, float) = 0;
#endif
    virtual bool HasQueuedMaterialThreadConVarSets() const = 0;
    virtual int ProcessQueuedMaterialThreadConVarSets() = 0;
    virtual ICVarIteratorInternal *FactoryInternalIterator() = 0;

protected:
    // Protected and not virtual: it adds no table slot, and outside code cannot delete the
    // engine's object through this pointer.
    ~ICvar() {}
};

}  // namespace ob

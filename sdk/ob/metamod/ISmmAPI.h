// What Metamod:Source 1.10 to 1.12 lends a loaded plug-in, and its plug-in manager. No virtual
// destructor: slot 0 is LogMsg, and the slots are the same on Linux and Windows. Against 1.4 the
// factories and globals are renamed (GetEngineFactory, GetServerFactory, GetCGlobals),
// registration moved to slot 6, and SetLastMetaReturn, GetLastMetaReturn, GetCvarBaseAccessor and
// RemotePrintingAvailable are gone. The variadic members are cdecl with this on the stack.
#pragma once
#include <cstdarg>
#include <cstddef>

#include "ob/metamod/IMetamodListener.h"
#include "ob/tier0/platform.h"

namespace ob {

class ISmmPlugin;
class ConCommandBase;
class CGlobalVars;
class IServerPluginCallbacks;
struct edict_t;

#define OB_MMIFACE_SOURCEHOOK "ISourceHook"
#define OB_MMIFACE_PLMANAGER "IPluginManager"
#define OB_MMIFACE_SH_HOOKMANAUTOGEN "IHookManagerAutoGen"

#if defined(__GNUC__)
#define OB_SMM_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define OB_SMM_PRINTF(f, a)
#endif

class ISmmAPI {
public:
    virtual void LogMsg(ISmmPlugin *pl, const char *msg, ...) OB_SMM_PRINTF(3, 4) = 0;
    // syn true: Metamod's factory, which asks every listener first; false: the raw one.
    virtual CreateInterfaceFn GetEngineFactory(bool syn = true) = 0;
    virtual CreateInterfaceFn GetPhysicsFactory(bool syn = true) = 0;
    virtual CreateInterfaceFn GetFileSystemFactory(bool syn = true) = 0;
    virtual CreateInterfaceFn GetServerFactory(bool syn = true) = 0;
    virtual CGlobalVars *GetCGlobals() = 0;
    // Records the command or variable under the plug-in and calls ICvar::RegisterConCommand.
    virtual bool RegisterConCommandBase(ISmmPlugin *plugin, ConCommandBase *pCommand) = 0;
    virtual void UnregisterConCommandBase(ISmmPlugin *plugin, ConCommandBase *pCommand) = 0;
    virtual void ConPrint(const char *str) = 0;
    virtual void ConPrintf(const char *fmt, ...) OB_SMM_PRINTF(2, 3) = 0;
    virtual void GetApiVersions(int &major, int &minor, int &plvers, int &plmin) = 0;
    virtual void GetShVersions(int &shvers, int &shimpl) = 0;
    virtual void AddListener(ISmmPlugin *plugin, IMetamodListener *pListener) = 0;
    virtual void *MetaFactory(const char *iface, int *ret, PluginId *id) = 0;
    // The trailing number of iface raised by one (printed %03d); -1 when maxlength is too small.
    virtual int FormatIface(char iface[], size_t maxlength) = 0;
    virtual void *InterfaceSearch(CreateInterfaceFn fn, const char *iface, int max, int *ret) = 0;
    virtual const char *GetBaseDir() = 0;
    virtual size_t PathFormat(char *buffer, size_t len, const char *fmt, ...) OB_SMM_PRINTF(4, 5) = 0;
    virtual void ClientConPrintf(edict_t *client, const char *fmt, ...) OB_SMM_PRINTF(3, 4) = 0;
    // min -1: the given version or the next higher; min >= 0: the lowest from max(min, 1) up.
    virtual void *VInterfaceMatch(CreateInterfaceFn fn, const char *iface, int min = -1) = 0;
    virtual void EnableVSPListener() = 0;
    virtual int GetGameDLLVersion() = 0;
    virtual int GetUserMessageCount() = 0;
    virtual int FindUserMessage(const char *msg, int *size = nullptr) = 0;
    virtual const char *GetUserMessage(int index, int *size = nullptr) = 0;
    virtual int GetVSPVersion() = 0;
    virtual int GetSourceEngineBuild() = 0;
    virtual IServerPluginCallbacks *GetVSPInfo(int *pVersion) = 0;
    virtual size_t Format(char *buffer, size_t maxlength, const char *format, ...) OB_SMM_PRINTF(4, 5) = 0;
    virtual size_t FormatArgs(char *buffer, size_t maxlength, const char *format, va_list ap) = 0;

protected:
    ~ISmmAPI() {}
};

// A plug-in's state as the manager reports it; the numbers are Metamod's own.
enum Pl_Status : int;

// The object MetaFactory("IPluginManager") answers.
class ISmmPluginManager {
public:
    virtual PluginId Load(const char *file, PluginId source, bool &already, char *error, size_t maxlength) = 0;
    virtual bool Unload(PluginId id, bool force, char *error, size_t maxlength) = 0;
    virtual bool Pause(PluginId id, char *error, size_t maxlength) = 0;
    virtual bool Unpause(PluginId id, char *error, size_t maxlength) = 0;
    virtual bool UnloadAll() = 0;
    virtual bool Query(PluginId id, const char **file, Pl_Status *status, PluginId *source) = 0;
    virtual bool QueryRunning(PluginId id, char *error, size_t maxlength) = 0;
    virtual bool QueryHandle(PluginId id, void **handle) = 0;

protected:
    ~ISmmPluginManager() {}
};

}  // namespace ob

// What Metamod:Source 1.4 lends a loaded plug-in. No virtual destructor: slot 0 is LogMsg, and
// the 29 slots are the same on Linux and Windows. The variadic members are cdecl with this on
// the stack on both.
#pragma once
#include <cstddef>
#include "tier0/platform.h"
#include "metamod/IMetamodListener.h"
#include "sourcehook/sh_iface.h"

class ISmmPlugin;
class ConCommandBase;
class CGlobalVars;
class IConCommandBaseAccessor;
struct edict_t;

#define MMIFACE_SOURCEHOOK "ISourceHook"
#define MMIFACE_PLMANAGER "IPluginManager"

#if defined(__GNUC__)
#define SMM_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define SMM_PRINTF(f, a)
#endif

class ISmmAPI {
public:
    // A line in the server log, "[<log tag>] text".
    virtual void LogMsg(ISmmPlugin *pl, const char *msg, ...) SMM_PRINTF(3, 4) = 0;  // 0
    // syn true: Metamod's factory, which first asks every listener; false: the raw one.
    virtual CreateInterfaceFn engineFactory(bool syn = true) = 0;      // 1
    virtual CreateInterfaceFn physicsFactory(bool syn = true) = 0;     // 2
    virtual CreateInterfaceFn fileSystemFactory(bool syn = true) = 0;  // 3
    virtual CreateInterfaceFn serverFactory(bool syn = true) = 0;      // 4
    virtual CGlobalVars *pGlobals() = 0;                               // 5
    // Kept from before the hook macros; Metamod stores the value and does nothing with it.
    virtual void SetLastMetaReturn(SourceHook::META_RES res) = 0;      // 6
    virtual SourceHook::META_RES GetLastMetaReturn() = 0;              // 7
    virtual IConCommandBaseAccessor *GetCvarBaseAccessor() = 0;        // 8
    // Registers the command or variable under the plug-in (removed with it at unload).
    virtual bool RegisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) = 0;    // 9
    virtual void UnregisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) = 0;  // 10
    virtual void ConPrint(const char *str) = 0;                                           // 11: no newline added
    virtual void ConPrintf(const char *fmt, ...) SMM_PRINTF(2, 3) = 0;                    // 12
    virtual bool RemotePrintingAvailable() = 0;                                           // 13
    virtual void GetApiVersions(int &major, int &minor, int &plvers, int &plmin) = 0;     // 14
    virtual void GetShVersions(int &shvers, int &shimpl) = 0;                             // 15
    // plugin: the pointer CreateInterface returned.
    virtual void AddListener(ISmmPlugin *plugin, IMetamodListener *pListener) = 0;        // 16
    // "ISourceHook", "IPluginManager", else the listeners' OnMetamodQuery; ret and id may be null.
    virtual void *MetaFactory(const char *iface, int *ret, PluginId *id) = 0;             // 17
    // Steps the trailing three-digit version of iface; returns the new number.
    virtual int FormatIface(char iface[], unsigned int maxlength) = 0;                    // 18
    // Asks fn for iface, then for up to max later versions of it.
    virtual void *InterfaceSearch(CreateInterfaceFn fn, const char *iface, int max, int *ret) = 0;  // 19
    virtual const char *GetBaseDir() = 0;                                                 // 20
    // A path with the platform's separators.
    virtual void PathFormat(char *buffer, size_t len, const char *fmt, ...) SMM_PRINTF(4, 5) = 0;   // 21
    virtual void ClientConPrintf(edict_t *client, const char *fmt, ...) SMM_PRINTF(3, 4) = 0;      // 22
    // min -1: exactly iface; else any version of it from min up.
    virtual void *VInterfaceMatch(CreateInterfaceFn fn, const char *iface, int min = -1) = 0;      // 23
    virtual void EnableVSPListener() = 0;                                                 // 24
    virtual int GetGameDLLVersion() = 0;                                                  // 25
    virtual int GetUserMessageCount() = 0;                                                // 26
    virtual int FindUserMessage(const char *name, int *size = nullptr) = 0;               // 27
    virtual const char *GetUserMessage(int index, int *size = nullptr) = 0;               // 28

protected:
    ~ISmmAPI() {}
};

#undef SMM_PRINTF

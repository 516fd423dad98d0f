#pragma once
#include <cstddef>
#include "tier0/platform.h"
#include "metamod/IMetamodListener.h"

class ISmmPlugin;
class ConCommandBase;
class CGlobalVars;

#define MMIFACE_SOURCEHOOK "ISourceHook"
#define MMIFACE_PLMANAGER "IPluginManager"

// What Metamod:Source offers a loaded plug-in.
class ISmmAPI {
public:
    virtual ~ISmmAPI() {}
    // A line in the server log, under the plug-in's log tag.
    virtual void LogMsg(ISmmPlugin *pl, const char *msg, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        = 0;
    // With syn true the factory also answers Metamod:Source's own names; false gives the raw one.
    virtual CreateInterfaceFn engineFactory(bool syn = true) = 0;
    virtual CreateInterfaceFn physicsFactory(bool syn = true) = 0;
    virtual CreateInterfaceFn fileSystemFactory(bool syn = true) = 0;
    virtual CreateInterfaceFn serverFactory(bool syn = true) = 0;
    virtual CGlobalVars *pGlobals() = 0;
    virtual void ConPrint(const char *str) = 0;
    virtual void ConPrintf(const char *fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        = 0;
    virtual bool RegisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) = 0;
    virtual void UnregisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) = 0;
    virtual void AddListener(ISmmPlugin *plugin, IMetamodListener *pListener) = 0;
    virtual void *MetaFactory(const char *iface, int *ret, PluginId *id) = 0;
    // Rewrites the version number at the end of iface to the next one; returns it, or 0.
    virtual int FormatIface(char iface[], unsigned int maxlength) = 0;
    virtual void GetApiVersions(int &major, int &minor, int &plvers, int &plmin) = 0;
    virtual void GetShVersions(int &shvers, int &shimpl) = 0;
};

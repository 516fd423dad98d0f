// The interface a Metamod:Source plug-in hands out, and what the host lends it.
#pragma once
#include <cstddef>
#include "tier0/platform.h"
#include "metamod/IMetamodListener.h"

#define PLAPI_NAME "ISmmPlugin"
// Plug-in API versions: 8 (1.2), 9 (1.3), 10 (1.4). A host accepts 7 and up.
#define PLAPI_VERSION 8
#define PLAPI_MIN_VERSION 7
#define PLAPI_MAX_VERSION 10

class ISmmAPI;

class ISmmPlugin {
public:
    virtual int GetApiVersion() { return PLAPI_VERSION; }
    virtual ~ISmmPlugin() {}
    virtual bool Load(PluginId id, ISmmAPI *ismm, char *error, size_t maxlength, bool late) = 0;
    virtual bool QueryRunning(char *error, size_t maxlength) { return true; }
    virtual bool Unload(char *error, size_t maxlength) = 0;
    virtual bool Pause(char *error, size_t maxlength) = 0;
    virtual bool Unpause(char *error, size_t maxlength) = 0;
    virtual const char *GetAuthor() = 0;
    virtual const char *GetName() = 0;
    virtual const char *GetDescription() = 0;
    virtual const char *GetURL() = 0;
    virtual const char *GetLicense() = 0;
    virtual const char *GetVersion() = 0;
    virtual const char *GetDate() = 0;
    virtual const char *GetLogTag() = 0;
    virtual void AllPluginsLoaded() = 0;
};

// The one export: "ISmmPlugin" gives the plug-in object.
typedef ISmmPlugin *(*PluginCreateInterfaceFn)(const char *name, int *code);

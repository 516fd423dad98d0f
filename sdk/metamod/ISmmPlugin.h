// The interface a Metamod:Source plug-in hands out, with the slots of the 1.4 series: on Linux
// the virtual destructor takes slots 1 and 2, on Windows (MSVC) only slot 1.
#pragma once
#include <cstddef>
#include "tier0/platform.h"
#include "metamod/IMetamodListener.h"

#define PLAPI_NAME "ISmmPlugin"
// Plug-in API versions: 8 (1.2), 9 (1.3), 10 (1.4). Metamod:Source 1.4 accepts 7 to 10.
#define PLAPI_VERSION 8
#define PLAPI_MIN_VERSION 7
#define PLAPI_MAX_VERSION 10

class ISmmAPI;

class ISmmPlugin {
public:
    virtual int GetApiVersion() { return PLAPI_VERSION; }
#if defined(_WIN32)
    // MSVC gives the destructor one slot; mingw would give it two. Metamod never calls it.
    virtual void MsvcDestructorSlot() {}
#else
    virtual ~ISmmPlugin() {}
#endif
    // id >= 1; error points at a buffer of maxlength chars holding "" on entry; late: the
    // server had finished starting (AllPluginsLoaded follows at once).
    virtual bool Load(PluginId id, ISmmAPI *ismm, char *error, size_t maxlength, bool late) = 0;
    // error may be null (maxlength 0).
    virtual bool QueryRunning(char *error, size_t maxlength) { return true; }
    virtual bool Unload(char *error, size_t maxlength) { return true; }
    virtual bool Pause(char *error, size_t maxlength) { return true; }
    virtual bool Unpause(char *error, size_t maxlength) { return true; }
    virtual const char *GetAuthor() = 0;
    virtual const char *GetName() = 0;
    virtual const char *GetDescription() = 0;
    virtual const char *GetURL() = 0;
    virtual const char *GetLicense() = 0;
    virtual const char *GetVersion() = 0;
    virtual const char *GetDate() = 0;
    virtual const char *GetLogTag() = 0;
    virtual void AllPluginsLoaded() {}

#if defined(_WIN32)
protected:
    ~ISmmPlugin() {}
#endif
};

// The one export, found by name: extern "C" void *CreateInterface(const char *name, int *code).
// Metamod calls it as CreateInterface("ISmmPlugin", NULL): code may be null and is then not
// written. The result must already point at the ISmmPlugin part of the plug-in's object.
typedef void *(*PluginCreateInterfaceFn)(const char *name, int *code);

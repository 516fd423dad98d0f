// The interface a plug-in hands Metamod:Source 1.10 to 1.12. Against the 1.4 series:
// AllPluginsLoaded sits right after Load (Linux 4, Windows 3), the API version is 14 to 16, and
// the loader first tries the optional export CreateInterface_MMS.
#pragma once
#include <cstddef>

#include "ob/metamod/IMetamodListener.h"
#include "ob/tier0/platform.h"

namespace ob {

#define OB_PLAPI_NAME "ISmmPlugin"
// 1.10 accepts 14-15, 1.11 and 1.12 14-16; 15 loads on all three (16 would be refused by 1.10).
#define OB_PLAPI_VERSION 15
#define OB_PLAPI_MIN_VERSION 14

// Source engine numbers Metamod:Source reports for these games (and the two older ones it retries
// CreateInterface_MMS with on them).
#define OB_SOURCE_ENGINE_ORANGEBOX 3
#define OB_SOURCE_ENGINE_ORANGEBOXVALVE_DEPRECATED 6
#define OB_SOURCE_ENGINE_CSS 13
#define OB_SOURCE_ENGINE_HL2DM 15
#define OB_SOURCE_ENGINE_DODS 16

class ISmmAPI;

class ISmmPlugin {
public:
    virtual int GetApiVersion() { return OB_PLAPI_VERSION; }
    // Declared second: Linux slots 1-2, Windows 1. Metamod never calls it.
    SDK_VIRTUAL_DESTRUCTOR(ISmmPlugin)
    // id >= 1; error points at a buffer of maxlength chars holding "" on entry; late: every
    // plug-in was loaded already (AllPluginsLoaded follows at once).
    virtual bool Load(PluginId id, ISmmAPI *ismm, char *error, size_t maxlength, bool late) = 0;
    virtual void AllPluginsLoaded() {}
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
};

// What the loader tells CreateInterface_MMS: the versions it speaks, the engine it runs on, and
// where the plug-in's library is (so one stub can load a per-game binary).
struct MetamodVersionInfo {
    int api_major;
    int api_minor;
    int sh_iface;
    int sh_impl;
    int pl_min;
    int pl_max;
    int source_engine;
    // Valid only when pl_max >= 15.
    const char *game_dir;
};

struct MetamodLoaderInfo {
    const char *pl_file;
    const char *pl_path;
};

// The exports the loader looks for, by name: CreateInterface_MMS first (optional), then
// CreateInterface("ISmmPlugin", NULL); UnloadInterface_MMS just before the library is closed.
typedef ISmmPlugin *(*METAMOD_FN_LOAD)(const MetamodVersionInfo *mvi, const MetamodLoaderInfo *mli);
typedef void (*METAMOD_FN_UNLOAD)();
typedef void *(*PluginCreateInterfaceFn)(const char *name, int *code);

}  // namespace ob

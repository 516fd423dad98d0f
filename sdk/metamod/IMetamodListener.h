// Notifications from Metamod:Source to a plug-in's listeners (ISmmAPI::AddListener). Every
// operation has a harmless default. Slots are those of the 1.4 series: on Linux the virtual
// destructor takes slots 0 and 1, on Windows (MSVC) only slot 0, so every later slot is one
// lower there.
#pragma once
#include "tier0/platform.h"

typedef int PluginId;

class IServerPluginCallbacks;

class IMetamodListener {
public:
#if defined(_WIN32)
    // MSVC gives the destructor one slot; mingw would give it two. Metamod never calls it.
    virtual void MsvcDestructorSlot() {}
#else
    virtual ~IMetamodListener() {}
#endif
    virtual void OnPluginLoad(PluginId id) {}
    virtual void OnPluginUnload(PluginId id) {}
    virtual void OnPluginPause(PluginId id) {}
    virtual void OnPluginUnpause(PluginId id) {}
    virtual void OnLevelInit(const char *pMapName, const char *pMapEntities, const char *pOldLevel,
                             const char *pLandmarkName, bool loadGame, bool background) {}
    virtual void OnLevelShutdown() {}
    virtual void *OnEngineQuery(const char *iface, int *ret) {
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    virtual void *OnPhysicsQuery(const char *iface, int *ret) {
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    virtual void *OnFileSystemQuery(const char *iface, int *ret) {
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    virtual void *OnGameDLLQuery(const char *iface, int *ret) {
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    virtual void *OnMetamodQuery(const char *iface, int *ret) {
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    // Metamod runs as a server plug-in (loaded through a .vdf) and hands over its callbacks
    // object. 1.4.3 calls this on every listener of a plug-in it has just loaded, whatever
    // plug-in API version that plug-in reports.
    virtual void OnVSPListening(IServerPluginCallbacks *iface) {}

#if defined(_WIN32)
protected:
    ~IMetamodListener() {}
#endif
};

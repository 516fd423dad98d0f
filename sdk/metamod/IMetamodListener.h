#pragma once
#include "tier0/platform.h"

typedef int PluginId;

// Notifications from Metamod:Source. Every operation has a harmless default.
class IMetamodListener {
public:
    virtual ~IMetamodListener() {}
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
};

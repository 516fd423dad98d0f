// Notifications from Metamod:Source 1.10 and later to a plug-in's listeners (ISmmAPI::AddListener).
// Unlike the 1.4 series there is no virtual destructor: slot 0 is OnPluginLoad on both platforms.
// Every operation has a harmless default.
#pragma once
#include "ob/tier0/platform.h"

namespace ob {

typedef int PluginId;

class IServerPluginCallbacks;
class ConCommandBase;

class IMetamodListener {
public:
    virtual void OnPluginLoad(PluginId id) {}
    virtual void OnPluginUnload(PluginId id) {}
    virtual void OnPluginPause(PluginId id) {}
    virtual void OnPluginUnpause(PluginId id) {}
    // From Metamod's own post hook on IServerGameDLL::LevelInit.
    virtual void OnLevelInit(const char *pMapName, const char *pMapEntities, const char *pOldLevel,
                             const char *pLandmarkName, bool loadGame, bool background) {}
    virtual void OnLevelShutdown() {}
    // The factory queries: *ret is preset to IFACE_FAILED; the first non-null answer wins.
    virtual void *OnEngineQuery(const char *iface, int *ret) { return nullptr; }
    virtual void *OnPhysicsQuery(const char *iface, int *ret) { return nullptr; }
    virtual void *OnFileSystemQuery(const char *iface, int *ret) { return nullptr; }
    virtual void *OnGameDLLQuery(const char *iface, int *ret) { return nullptr; }
    virtual void *OnMetamodQuery(const char *iface, int *ret) { return nullptr; }
    virtual void OnVSPListening(IServerPluginCallbacks *iface) {}
    // Any plug-in's command or variable was unregistered (sent to plug-ins of API 12 and later).
    virtual void OnUnlinkConCommandBase(PluginId id, ConCommandBase *pCommand) {}

protected:
    ~IMetamodListener() {}
};

}  // namespace ob

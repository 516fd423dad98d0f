// The engine's server plug-in interface (ISERVERPLUGINCALLBACKS003): Metamod:Source is one, and
// tells its plug-ins when it listens as one. Client commands come with a CCommand.
#pragma once
#include "ob/public/edict.h"
#include "ob/tier0/platform.h"

namespace ob {

// Here the calls run from the engine into the plug-in, so an implementing class must match each
// signature exactly. An override with a different parameter type becomes a new virtual, and the
// engine's slot stays pure.
#define INTERFACEVERSION_ISERVERPLUGINCALLBACKS "ISERVERPLUGINCALLBACKS003"

class CCommand;
// The fixed underlying type lets the enum be passed by value without its enumerators, and any full
// definition must also use int.
enum EQueryCvarValueStatus : int;
typedef int QueryCvarCookie_t;

typedef enum {
    PLUGIN_CONTINUE = 0,
    PLUGIN_OVERRIDE,
    PLUGIN_STOP,
} PLUGIN_RESULT;

// No destructor: slot 0 is Load.
class IServerPluginCallbacks {
public:
    virtual bool Load(CreateInterfaceFn, CreateInterfaceFn) = 0;
    virtual void Unload() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual const char *GetPluginDescription() = 0;
    virtual void LevelInit(const char *) = 0;
    virtual void ServerActivate(edict_t *, int, int) = 0;
    virtual void GameFrame(bool) = 0;
    virtual void LevelShutdown() = 0;
    virtual void ClientActive(edict_t *) = 0;
    virtual void ClientDisconnect(edict_t *) = 0;
    virtual void ClientPutInServer(edict_t *, const char *) = 0;
    virtual void SetCommandClient(int) = 0;
    virtual void ClientSettingsChanged(edict_t *) = 0;
    // The bool pointer and the char buffer are outputs: whether the client may join, and the
    // rejection text, limited to the int that follows.
    virtual PLUGIN_RESULT ClientConnect(bool *, edict_t *, const char *, const char *, char *, int) = 0;
    virtual PLUGIN_RESULT ClientCommand(edict_t *, const CCommand &) = 0;
    virtual PLUGIN_RESULT NetworkIDValidated(const char *, const char *) = 0;
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t, edict_t *, EQueryCvarValueStatus, const char *,
                                          const char *) = 0;
    virtual void OnEdictAllocated(edict_t *) = 0;
    virtual void OnEdictFreed(const edict_t *) = 0;

protected:
    // Adds no slot, so the table ends at OnEdictFreed, slot 19.
    ~IServerPluginCallbacks() {}
};

}  // namespace ob

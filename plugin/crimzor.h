// The plug-in object Metamod:Source drives, and its second Metamod listener.
#pragma once
#include "plugin/globals.h"
#include "public/igameevents.h"
#include "mathlib/vector.h"

// Turns the server's level, client and frame callbacks into work on the shared player table and
// timer list. LevelInit runs UTIL_StartLevel, a joining player's entity gets the TraceAttack hook,
// and ClientDisconnect or LevelShutdown takes it off again. Handlers that answer through
// RETURN_META belong inside a hooked call, so code outside one uses the UTIL_ functions instead.
struct edict_t;
class CBasePlayer;
class ConCommand;
class CCvarAccess;
class IEngineSound;
class IEffects;
class IGameEventManager2;
class IServerGameClients;
class IRecipientFilter;
class CEffectData;
class CTakeDamageInfo;
class CGameTrace;

#define CRIMZOR_VERSION "3.2.4"

class CrimzorPlugin : public ISmmPlugin, public IMetamodListener, public IGameEventListener2 {
public:
    // ISmmPlugin
    int GetApiVersion() override { return PLAPI_VERSION; }
    bool Load(PluginId id, ISmmAPI *ismm, char *error, size_t maxlen, bool late) override;
    bool Unload(char *error, size_t maxlen) override;
    bool Pause(char *error, size_t maxlen) override;
    bool Unpause(char *error, size_t maxlen) override;
    void AllPluginsLoaded() override;
    const char *GetAuthor() override;
    const char *GetName() override;
    const char *GetDescription() override;
    const char *GetURL() override;
    const char *GetLicense() override;
    const char *GetVersion() override;
    const char *GetDate() override;
    const char *GetLogTag() override;

    // IMetamodListener
    void OnLevelShutdown() override;

    // IGameEventListener2
    void FireGameEvent(IGameEvent *event) override;

    // Level and client callbacks
    bool LevelInit(const char *mapName, const char *mapEntities, const char *oldLevel, const char *landmarkName,
                   bool loadGame, bool background);
    void ServerActivate(edict_t *edictList, int edictCount, int clientMax);
    // Passes the cached realtime to the timer list, or lets the list read the clock itself while
    // m_Globals is null.
    void GameFrame(bool simulating);
    // Unhooks players while their stored entity pointers are still there, then detaches the event
    // listener.
    void LevelShutdown();
    void ClientPutInServer(edict_t *edict, const char *playerName);
    // Ignores a null or free edict and slots outside 1 to 64; the hook comes off before pPlayer is
    // cleared, because removal needs that pointer.
    void ClientDisconnect(edict_t *edict);
    // Stores index + 1, so index 0 becomes player slot 1 in iLastCommand.
    void SetCommandClient(int index);
    void ClientCommand(edict_t *player);
    // Does nothing on null and leaves bHooked alone: the caller sets it, and unhooks an already
    // hooked slot first.
    void HookBaseEntity(CBasePlayer *player);
    void UnHookBaseEntity(CBasePlayer *player);

    // Hit interception
    void DispatchEffect_Handler(IRecipientFilter &filter, float delay, const Vector &origin, const char *name,
                                const CEffectData &data);
    void TraceAttack(const CTakeDamageInfo &info, const Vector &dir, CGameTrace *trace);

    // The engine's say command (and an rcon command, never looked up) carry a dispatch hook.
    void HookCommands(ConCommand *rconCommand, ConCommand *sayCommand);
    void UnHookCommands();

    CCvarAccess *m_Cvar = nullptr;
    IEngineSound *m_Sound = nullptr;
    IEffects *m_Effects = nullptr;
    IGameEventManager2 *m_GameEventManager = nullptr;
    IServerGameClients *m_ServerClients = nullptr;

private:
    bool AddHooks();
    void RemoveHooks();
};

class MyListener : public IMetamodListener {
public:
    void *OnMetamodQuery(const char *iface, int *ret) override;
};

extern CrimzorPlugin g_Crimzor;
extern MyListener g_Listener;

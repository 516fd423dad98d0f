// The library's entry point and the load and unload sequence.
#include "plugin/crimzor.h"

#include <cstdarg>
#include <cstring>

#include "admin/cvars.h"
#include "bridge/engine_access.h"
#include "bridge/server_image.h"
#include "bridge/vfuncs.h"
#include "effects/gibs.h"
#include "effects/gibweapons.h"
#include "events/events.h"
#include "game/ieffects.h"
#include "game/itempents.h"
#include "plugin/players.h"
#include "plugin/timers.h"
#include "public/edict.h"
#include "public/eiface.h"
#include "public/engine/IEngineSound.h"
#include "public/engine/IEngineTrace.h"
#include "public/engine/IStaticPropMgr.h"
#include "public/engine/ivmodelinfo.h"
#include "public/filesystem.h"
#include "public/icvar.h"
#include "public/iplayerinfo.h"
#include "public/irecipientfilter.h"
#include "public/networkstringtabledefs.h"
#include "tier1/convar.h"
#include "vstdlib/strtools.h"

#if defined(_WIN32)
#include <windows.h>
#endif

CrimzorPlugin g_Crimzor;
MyListener g_Listener;

ISmmAPI *g_SMAPI = nullptr;
SourceHook::ISourceHook *g_SHPtr = nullptr;
ISmmPlugin *g_PLAPI = nullptr;
PluginId g_PLID = 0;

IServerGameDLL *m_ServerDll = nullptr;
IVEngineServer *m_Engine = nullptr;
IPlayerInfoManager *m_PlayerInfoManager = nullptr;
CFileSystemAccess *m_FileSystem = nullptr;
IEngineTrace *m_EngineTrace = nullptr;
IVModelInfo *m_ModelInfo = nullptr;
IStaticPropMgrServer *staticpropmgr = nullptr;
INetworkStringTableContainer *m_NetworkStringTable = nullptr;
IServerGameEnts *m_GameEnts = nullptr;
ITempEntsSystem *m_TempEnts = nullptr;
SourceHook::CallClass<ITempEntsSystem> *m_TempEntsSystem_CC = nullptr;

int g_Mod = MOD_NONE;
const char *sPlayerClass = "";
CTimerMngr *g_Timers = nullptr;
bool g_bPaused = false;

namespace {
// The timer list lives as long as the library: it goes, with any timer still pending, when
// the library is unloaded, so that a load and unload cycle leaves nothing behind.
struct TimerListOwner {
    ~TimerListOwner() {
        delete g_Timers;
        g_Timers = nullptr;
    }
} s_TimerListOwner;
}  // namespace

SH_DECL_HOOK6(IServerGameDLL, LevelInit, SH_NOATTRIB, 0, bool, const char *, const char *, const char *,
              const char *, bool, bool);
SH_DECL_HOOK3_void(IServerGameDLL, ServerActivate, SH_NOATTRIB, 0, edict_t *, int, int);
SH_DECL_HOOK1_void(IServerGameDLL, GameFrame, SH_NOATTRIB, 0, bool);
SH_DECL_HOOK0_void(IServerGameDLL, LevelShutdown, SH_NOATTRIB, 0);
SH_DECL_HOOK1_void(IServerGameClients, ClientDisconnect, SH_NOATTRIB, 0, edict_t *);
SH_DECL_HOOK2_void(IServerGameClients, ClientPutInServer, SH_NOATTRIB, 0, edict_t *, const char *);
SH_DECL_HOOK1_void(IServerGameClients, SetCommandClient, SH_NOATTRIB, 0, int);
SH_DECL_HOOK1_void(IServerGameClients, ClientCommand, SH_NOATTRIB, 0, edict_t *);
SH_DECL_HOOK5_void(ITempEntsSystem, DispatchEffect, SH_NOATTRIB, 0, IRecipientFilter &, float, const Vector &,
                   const char *, const CEffectData &);

DLL_EXPORT void *CreateInterface(const char *name, int *code) {
    if (name && std::strcmp(name, PLAPI_NAME) == 0) return static_cast<ISmmPlugin *>(&g_Crimzor);
    return nullptr;
}

// The engine's global variables stay where they are for the life of the server; the frame and
// every hit read them, so they are asked of Metamod once, at load and at each level start.
CGlobalVars *m_Globals = nullptr;

namespace {
// Metamod may not know them yet when the plug-in loads; then it is asked until it does.
__attribute__((noinline)) CGlobalVars *AskForGlobals() {
    UTIL_CacheGlobals();
    return m_Globals;
}
}  // namespace

void UTIL_CacheGlobals() { m_Globals = g_SMAPI ? g_SMAPI->pGlobals() : nullptr; }

float UTIL_RealTime() {
    CGlobalVars *globals = m_Globals;
    if (__builtin_expect(!globals, 0) && !(globals = AskForGlobals())) return 0.0f;
    return globals->realtime;
}

int UTIL_MaxClients() {
    CGlobalVars *globals = m_Globals;
    if (__builtin_expect(!globals, 0) && !(globals = AskForGlobals())) return 0;
    return globals->maxClients;
}

namespace {

// Writes a failure message for Metamod:Source, never past its buffer and always terminated.
void SetLoadError(char *error, size_t maxlen, const char *fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
void SetLoadError(char *error, size_t maxlen, const char *fmt, ...) {
    if (!error || maxlen == 0) return;
    va_list ap;
    va_start(ap, fmt);
    Q_vsnprintf(error, (int)(maxlen > 0x7FFFFFFF ? 0x7FFFFFFF : maxlen), fmt, ap);
    va_end(ap);
}

// Asks a factory for an interface, stepping to later versions while the one asked for is missing.
// The name it was found under is left in `foundName` when one is given.
void *FindInterface(CreateInterfaceFn factory, const char *name, char *error, size_t maxlen, char *foundName = nullptr,
                    size_t foundLen = 0) {
    char iface[255];
    Q_strncpy(iface, name, sizeof(iface));
    void *found = factory ? factory(iface, nullptr) : nullptr;
    while (!found && factory) {
        int version = g_SMAPI->FormatIface(iface, sizeof(iface) - 1);
        if (version == 0) break;
        found = factory(iface, nullptr);
        if (version >= 999) break;
    }
    if (!found) SetLoadError(error, maxlen, "Could not find interface %s", iface);
    if (found && foundName && foundLen) Q_strncpy(foundName, iface, (int)foundLen);
    return found;
}

// An interface whose later versions change its layout: the access matching the version found.
template <class T>
bool GetVersionedInterface(CreateInterfaceFn factory, const char *name, T *(*access)(void *, const char *), T *&out,
                           char *error, size_t maxlen) {
    char version[255];
    void *found = FindInterface(factory, name, error, maxlen, version, sizeof(version));
    if (!found) return false;
    out = access(found, version);
    // Calling one version's slots on another's table would crash the server.
    if (!out) SetLoadError(error, maxlen, "Interface %s has a layout Crimzor does not know", version);
    return out != nullptr;
}

template <class T>
bool GetInterface(CreateInterfaceFn factory, const char *name, T *&out, char *error, size_t maxlen) {
    out = static_cast<T *>(FindInterface(factory, name, error, maxlen));
    return out != nullptr;
}

struct GameRow {
    const char *dir;
    int mod;
    const char *playerClass;
};
const GameRow kGames[] = {
    {"dod", MOD_DOD, "CDODPlayer"},
    {"cstrike", MOD_CSTRIKE, "CCSPlayer"},
    {"hl2mp", MOD_HL2MP, "CHL2MP_Player"},
};

}  // namespace

bool CrimzorPlugin::Load(PluginId id, ISmmAPI *ismm, char *error, size_t maxlen, bool late) {
#if defined(_WIN32)
    // A filter left by another module would swallow the game's own crash handling.
    SetUnhandledExceptionFilter(nullptr);
#endif
    g_SMAPI = ismm;
    UTIL_CacheGlobals();
    g_bPaused = false;
    g_SHPtr = static_cast<SourceHook::ISourceHook *>(ismm->MetaFactory(MMIFACE_SOURCEHOOK, nullptr, nullptr));
    g_PLAPI = static_cast<ISmmPlugin *>(this);
    g_PLID = id;
    if (!g_SHPtr) {
        // Every hook goes through it; without it the first hook would crash the server.
        SetLoadError(error, maxlen, "Could not find interface %s", MMIFACE_SOURCEHOOK);
        return false;
    }

    CreateInterfaceFn engine = ismm->engineFactory();
    CreateInterfaceFn server = ismm->serverFactory();
    if (!GetInterface(server, INTERFACEVERSION_SERVERGAMEDLL, m_ServerDll, error, maxlen)) return false;
    if (!GetInterface(engine, INTERFACEVERSION_VENGINESERVER, m_Engine, error, maxlen)) return false;
    if (!GetInterface(server, INTERFACEVERSION_SERVERGAMECLIENTS, m_ServerClients, error, maxlen)) return false;
    if (!GetInterface(engine, INTERFACEVERSION_GAMEEVENTSMANAGER2, m_GameEventManager, error, maxlen))
        return false;
    if (!GetInterface(server, IEFFECTS_INTERFACE_VERSION, m_Effects, error, maxlen)) return false;
    if (!GetInterface(engine, IENGINESOUND_SERVER_INTERFACE_VERSION, m_Sound, error, maxlen)) return false;
    if (!GetInterface(server, INTERFACEVERSION_PLAYERINFOMANAGER, m_PlayerInfoManager, error, maxlen))
        return false;
    if (!GetVersionedInterface(engine, FILESYSTEM_INTERFACE_VERSION, UTIL_FileSystemAccess, m_FileSystem, error,
                               maxlen))
        return false;
    if (!GetVersionedInterface(engine, VENGINE_CVAR_INTERFACE_VERSION, UTIL_CvarAccess, m_Cvar, error, maxlen))
        return false;
    if (!GetInterface(engine, INTERFACEVERSION_ENGINETRACE_SERVER, m_EngineTrace, error, maxlen)) return false;
    if (!GetInterface(engine, VMODELINFO_SERVER_INTERFACE_VERSION, m_ModelInfo, error, maxlen)) return false;
    if (!GetInterface(engine, INTERFACEVERSION_STATICPROPMGR_SERVER, staticpropmgr, error, maxlen)) return false;
    if (!GetInterface(engine, INTERFACENAME_NETWORKSTRINGTABLESERVER, m_NetworkStringTable, error, maxlen))
        return false;
    if (!GetInterface(server, INTERFACEVERSION_SERVERGAMEENTS, m_GameEnts, error, maxlen)) return false;

    // The game server's own factory lies inside its image; the Windows build searches from there.
    CreateInterfaceFn gameFactory = ismm->serverFactory(false);

    char gameDir[200];
    gameDir[0] = 0;
    m_Engine->GetGameDir(gameDir, sizeof(gameDir));
    gameDir[sizeof(gameDir) - 1] = 0;
    char gameName[200];
    Q_FileBase(gameDir, gameName, sizeof(gameName));
    bool known = false;
    for (const GameRow &row : kGames) {
        if (Q_stricmp(gameName, row.dir) == 0) {
            g_Mod = row.mod;
            sPlayerClass = row.playerClass;
            known = true;
            break;
        }
    }
    if (!known) {
        SetLoadError(error, maxlen, "%s",
                     "Crimzor currently only supports DOD:Source, Counter-Strike:Source and HL2MP.\n");
        return false;
    }

    if (!UTIL_ResolveServerImage(gameDir, (void *)gameFactory, error, maxlen)) return false;
    g_SMAPI->ConPrint("[VRAX] All sigs initiated.\n");

    g_SMAPI->AddListener(g_PLAPI, &g_Listener);
    ConCommandBaseMgr::OneTimeInit(&g_Accessor);

    m_TempEntsSystem_CC = SH_GET_CALLCLASS(m_TempEnts);
    UTIL_ConfigureTraceAttackHook();
    AddHooks();
    g_SMAPI->ConPrint("[VRAX] All hooks initiated..\n");

    g_SMAPI->AddListener(g_PLAPI, static_cast<IMetamodListener *>(this));

    UTIL_ResetPlayers();
    ParseGibWeaponsList();
    UTIL_RegisterEvents();
    if (g_Timers) g_Timers->Clear();
    else g_Timers = new CTimerMngr();

    // Not through the LevelInit handler: outside a hooked call it must not touch META state.
    if (late) UTIL_StartLevel();
    return true;
}

bool CrimzorPlugin::AddHooks() {
    SH_ADD_HOOK_MEMFUNC(IServerGameDLL, LevelInit, m_ServerDll, this, &CrimzorPlugin::LevelInit, true);
    SH_ADD_HOOK_MEMFUNC(IServerGameDLL, ServerActivate, m_ServerDll, this, &CrimzorPlugin::ServerActivate, true);
    SH_ADD_HOOK_MEMFUNC(IServerGameDLL, GameFrame, m_ServerDll, this, &CrimzorPlugin::GameFrame, true);
    SH_ADD_HOOK_MEMFUNC(IServerGameDLL, LevelShutdown, m_ServerDll, this, &CrimzorPlugin::LevelShutdown, false);
    SH_ADD_HOOK_MEMFUNC(IServerGameClients, ClientDisconnect, m_ServerClients, this,
                        &CrimzorPlugin::ClientDisconnect, true);
    SH_ADD_HOOK_MEMFUNC(IServerGameClients, ClientPutInServer, m_ServerClients, this,
                        &CrimzorPlugin::ClientPutInServer, true);
    SH_ADD_HOOK_MEMFUNC(IServerGameClients, SetCommandClient, m_ServerClients, this,
                        &CrimzorPlugin::SetCommandClient, true);
    SH_ADD_HOOK_MEMFUNC(IServerGameClients, ClientCommand, m_ServerClients, this, &CrimzorPlugin::ClientCommand,
                        false);
    SH_ADD_HOOK_MEMFUNC(ITempEntsSystem, DispatchEffect, m_TempEnts, this, &CrimzorPlugin::DispatchEffect_Handler,
                        true);
    return true;
}

void CrimzorPlugin::RemoveHooks() {
    if (m_ServerDll) {
        SH_REMOVE_HOOK_MEMFUNC(IServerGameDLL, LevelInit, m_ServerDll, this, &CrimzorPlugin::LevelInit, true);
        SH_REMOVE_HOOK_MEMFUNC(IServerGameDLL, ServerActivate, m_ServerDll, this, &CrimzorPlugin::ServerActivate,
                               true);
        SH_REMOVE_HOOK_MEMFUNC(IServerGameDLL, GameFrame, m_ServerDll, this, &CrimzorPlugin::GameFrame, true);
        SH_REMOVE_HOOK_MEMFUNC(IServerGameDLL, LevelShutdown, m_ServerDll, this, &CrimzorPlugin::LevelShutdown,
                               false);
    }
    if (m_ServerClients) {
        SH_REMOVE_HOOK_MEMFUNC(IServerGameClients, ClientDisconnect, m_ServerClients, this,
                               &CrimzorPlugin::ClientDisconnect, true);
        SH_REMOVE_HOOK_MEMFUNC(IServerGameClients, ClientPutInServer, m_ServerClients, this,
                               &CrimzorPlugin::ClientPutInServer, true);
        SH_REMOVE_HOOK_MEMFUNC(IServerGameClients, SetCommandClient, m_ServerClients, this,
                               &CrimzorPlugin::SetCommandClient, true);
        SH_REMOVE_HOOK_MEMFUNC(IServerGameClients, ClientCommand, m_ServerClients, this,
                               &CrimzorPlugin::ClientCommand, false);
    }
    UnHookCommands();
    if (m_TempEnts) {
        SH_REMOVE_HOOK_MEMFUNC(ITempEntsSystem, DispatchEffect, m_TempEnts, this,
                               &CrimzorPlugin::DispatchEffect_Handler, true);
    }
}

bool CrimzorPlugin::Unload(char *error, size_t maxlen) {
    // Nothing the plug-in did may stay behind once its timers and menu handler are gone.
    UTIL_ReleasePlayers();
    UTIL_RemovePendingGibs();
    UTIL_UnhookAllPlayers();
    RemoveHooks();
    if (m_GameEventManager) m_GameEventManager->RemoveListener(this);
    if (m_TempEntsSystem_CC) {
        SH_RELEASE_CALLCLASS(m_TempEntsSystem_CC);
        m_TempEntsSystem_CC = nullptr;
    }
    m_NetworkStringTable = nullptr;
    m_ModelInfo = nullptr;
    m_EngineTrace = nullptr;
    m_FileSystem = nullptr;
    m_Cvar = nullptr;
    m_TempEnts = nullptr;
    m_PlayerInfoManager = nullptr;
    m_Sound = nullptr;
    m_Effects = nullptr;
    m_GameEventManager = nullptr;
    m_Engine = nullptr;
    m_ServerDll = nullptr;
    m_ServerClients = nullptr;
    return true;
}

// While paused the plug-in acts on nothing: Metamod holds its hooks (frames, so its timers
// wait too), the event listener goes, and its commands refuse. It hears of no disconnect,
// put-in or level change either, so its player table would outlive the entities it points
// at: it lets go of them now, while they exist, with whatever it does to a player (views on
// skulls, menus, bleeding). Unpause goes on where it stopped: settings and timers as they
// are (those due meanwhile run at the next frame), the players present picked up again.
bool CrimzorPlugin::Pause(char *error, size_t maxlen) {
    g_bPaused = true;
    UTIL_ReleasePlayers();
    UTIL_UnhookAllPlayers();
    UTIL_ResetPlayers();
    UTIL_DetachEventListener();
    return true;
}
bool CrimzorPlugin::Unpause(char *error, size_t maxlen) {
    g_bPaused = false;
    UTIL_ResumeLevel();
    return true;
}

void CrimzorPlugin::AllPluginsLoaded() {
    ConCommand *sayCommand = nullptr;
    for (ConCommandBase *entry = m_Cvar ? m_Cvar->GetCommands() : nullptr; entry; entry = entry->GetNext()) {
        if (entry->IsCommand() && Q_stricmp(entry->GetName(), "say") == 0) {
            sayCommand = static_cast<ConCommand *>(entry);
            g_SMAPI->ConPrint("[VRAX] Found Say command.\n");
        }
    }
    HookCommands(nullptr, sayCommand);
    g_SMAPI->ConPrintf("[VRAX] Everything is in order, Crimzor v%s Successfully Loaded.\n", CRIMZOR_VERSION);
}

void CrimzorPlugin::OnLevelShutdown() {}

void *MyListener::OnMetamodQuery(const char *iface, int *ret) {
    if (iface && std::strcmp(iface, "SamplePlugin") == 0) {
        if (ret) *ret = IFACE_OK;
        return static_cast<ISmmPlugin *>(&g_Crimzor);
    }
    if (ret) *ret = IFACE_FAILED;
    return nullptr;
}

const char *CrimzorPlugin::GetAuthor() { return "Vrax"; }
const char *CrimzorPlugin::GetName() { return "Crimzor"; }
const char *CrimzorPlugin::GetDescription() {
    return "Advanced blood, bleeding, head-shot and exploding gib effects for Source games.";
}
const char *CrimzorPlugin::GetURL() { return "http://www.crimzor.example/"; }
const char *CrimzorPlugin::GetLicense() { return "none"; }
const char *CrimzorPlugin::GetVersion() { return CRIMZOR_VERSION; }
const char *CrimzorPlugin::GetDate() { return __DATE__; }
const char *CrimzorPlugin::GetLogTag() { return "VRAX"; }

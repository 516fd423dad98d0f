// The engine's server interface and the game server's interfaces.
#pragma once
#include "tier0/platform.h"
#include "tier1/bitvec.h"
#include "mathlib/vector.h"
#include "public/edict.h"

class bf_write;
class bf_read;
class IRecipientFilter;
class ServerClass;
class CBaseEntity;

#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"
#define INTERFACEVERSION_SERVERGAMEDLL "ServerGameDLL003"
#define INTERFACEVERSION_SERVERGAMECLIENTS "ServerGameClients003"
#define INTERFACEVERSION_SERVERGAMEENTS "ServerGameEnts001"

class IVEngineServer {
public:
    virtual ~IVEngineServer() {}
    virtual int PrecacheModel(const char *s, bool preload = false) = 0;
    virtual int PrecacheDecal(const char *name, bool preload = false) = 0;
    virtual int PrecacheGeneric(const char *s, bool preload = false) = 0;
    virtual bool IsModelPrecached(const char *s) const = 0;
    virtual bool IsDecalPrecached(const char *s) const = 0;
    // Full path of the game directory.
    virtual void GetGameDir(char *szGetGameDir, int maxlength) = 0;
    virtual bool IsDedicatedServer() = 0;
    // Text is appended to the command buffer and runs between frames.
    virtual void ServerCommand(const char *str) = 0;
    virtual void ServerExecute() = 0;
    virtual int Cmd_Argc() = 0;
    virtual const char *Cmd_Argv(int argc) = 0;
    virtual const char *Cmd_Args() = 0;
    virtual int IndexOfEdict(const edict_t *pEdict) = 0;
    virtual edict_t *PEntityOfEntIndex(int iEntIndex) = 0;
    virtual int GetEntityCount() = 0;
    virtual edict_t *CreateEdict(int iForceEdictIndex = -1) = 0;
    virtual void RemoveEdict(edict_t *e) = 0;
    virtual int GetPlayerUserId(const edict_t *e) = 0;
    virtual const char *GetPlayerNetworkIDString(const edict_t *e) = 0;
    virtual void SetView(const edict_t *pClient, const edict_t *pViewent) = 0;
    virtual void StaticDecal(const Vector &originInEntitySpace, int decalIndex, int entityIndex, int modelIndex,
                             bool lowpriority) = 0;
    virtual void Message_DetermineMulticastRecipients(bool usepas, const Vector &origin,
                                                      CBitVec<ABSOLUTE_PLAYER_LIMIT> &playerbits) = 0;
    virtual bf_write *UserMessageBegin(IRecipientFilter *filter, int msg_type) = 0;
    virtual void MessageEnd() = 0;
    virtual void ClientPrintf(edict_t *pEdict, const char *szMsg) = 0;
    virtual void LogPrint(const char *msg) = 0;
    virtual float Time() = 0;
};

class CSaveRestoreData;
class CStandardSendProxies;
class CCheckTransmitInfo;
class CPlayerState;
struct datamap_t;
struct typedescription_t;

typedef int QueryCvarCookie_t;
enum EQueryCvarValueStatus {
    eQueryCvarValueStatus_ValueIntact = 0,
    eQueryCvarValueStatus_CvarNotFound = 1,
    eQueryCvarValueStatus_NotACvar = 2,
    eQueryCvarValueStatus_CvarProtected = 3
};

// The game server's main interface. ServerGameDLL004 to 006 extend ServerGameDLL003 (slots
// 0-28) with the four methods at 29-32; the whole table is declared so that a server offering
// a later version is used through the same layout. No destructor in the table.
class IServerGameDLL {
public:
    virtual bool DLLInit(CreateInterfaceFn engineFactory, CreateInterfaceFn physicsFactory,
                         CreateInterfaceFn fileSystemFactory, CGlobalVars *pGlobals) = 0;
    virtual bool GameInit() = 0;
    virtual bool LevelInit(const char *pMapName, const char *pMapEntities, const char *pOldLevel,
                           const char *pLandmarkName, bool loadGame, bool background) = 0;
    virtual void ServerActivate(edict_t *pEdictList, int edictCount, int clientMax) = 0;
    virtual void GameFrame(bool simulating) = 0;
    virtual void PreClientUpdate(bool simulating) = 0;
    virtual void LevelShutdown() = 0;
    virtual void GameShutdown() = 0;
    virtual void DLLShutdown() = 0;
    virtual float GetTickInterval() const = 0;
    virtual ServerClass *GetAllServerClasses() = 0;
    virtual const char *GetGameDescription() = 0;
    virtual void CreateNetworkStringTables() = 0;
    virtual CSaveRestoreData *SaveInit(int size) = 0;
    virtual void SaveWriteFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *,
                                 int) = 0;
    virtual void SaveReadFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *,
                                int) = 0;
    virtual void SaveGlobalState(CSaveRestoreData *) = 0;
    virtual void RestoreGlobalState(CSaveRestoreData *) = 0;
    virtual void PreSave(CSaveRestoreData *) = 0;
    virtual void Save(CSaveRestoreData *) = 0;
    virtual void GetSaveComment(char *comment, int maxlength) = 0;
    virtual void WriteSaveHeaders(CSaveRestoreData *) = 0;
    virtual void ReadRestoreHeaders(CSaveRestoreData *) = 0;
    virtual void Restore(CSaveRestoreData *, bool) = 0;
    virtual bool IsRestoring() = 0;
    virtual int CreateEntityTransitionList(CSaveRestoreData *, int) = 0;
    virtual void BuildAdjacentMapList() = 0;
    // False for an index past the end of the game's user-message table.
    virtual bool GetUserMessageInfo(int msg_type, char *name, int maxnamelength, int &size) = 0;
    virtual CStandardSendProxies *GetStandardSendProxies() = 0;
    // ServerGameDLL004 and later.
    virtual void PostInit() = 0;
    virtual void Think(bool finalTick) = 0;
    virtual void GetSaveCommentEx(char *comment, int maxlength, float flMinutes, float flSeconds) = 0;
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t iCookie, edict_t *pPlayerEntity,
                                          EQueryCvarValueStatus eStatus, const char *pCvarName,
                                          const char *pCvarValue) {}
};

// No destructor in the table.
class IServerGameClients {
public:
    virtual void GetPlayerLimits(int &minplayers, int &maxplayers, int &defaultMaxPlayers) const = 0;
    virtual bool ClientConnect(edict_t *pEntity, const char *pszName, const char *pszAddress, char *reject,
                               int maxrejectlen) = 0;
    virtual void ClientActive(edict_t *pEntity, bool bLoadGame) = 0;
    virtual void ClientDisconnect(edict_t *pEntity) = 0;
    virtual void ClientPutInServer(edict_t *pEntity, const char *playername) = 0;
    virtual void ClientCommand(edict_t *pEntity) = 0;
    virtual void SetCommandClient(int index) = 0;
    virtual void ClientSettingsChanged(edict_t *pEdict) = 0;
    virtual void ClientSetupVisibility(edict_t *pViewEntity, edict_t *pClient, unsigned char *pvs, int pvssize) = 0;
    virtual float ProcessUsercmds(edict_t *player, bf_read *buf, int numcmds, int totalcmds, int dropped_packets,
                                  bool ignore, bool paused) = 0;
    virtual void PostClientMessagesSent() = 0;
    virtual CPlayerState *GetPlayerState(edict_t *player) = 0;
    virtual void ClientEarPosition(edict_t *pEntity, Vector *pEarOrigin) = 0;
    // Older servers declare it without the second parameter; the slot is the same.
    virtual int GetReplayDelay(edict_t *player, int &entity) = 0;
    virtual void GetBugReportInfo(char *buf, int buflen) = 0;
};

class IServerGameEnts {
public:
    ABI_DESTRUCTOR_SLOT
    ABI_VIRTUAL_DTOR ~IServerGameEnts() {}
    virtual void SetDebugEdictBase(edict_t *base) = 0;
    virtual void MarkEntitiesAsTouching(edict_t *e1, edict_t *e2) = 0;
    virtual void FreeContainingEntity(edict_t *) = 0;
    virtual edict_t *BaseEntityToEdict(CBaseEntity *pEnt) = 0;
    virtual CBaseEntity *EdictToBaseEntity(edict_t *pEdict) = 0;
    virtual void CheckTransmit(CCheckTransmitInfo *pInfo, const unsigned short *pEdictIndices, int nEdicts) = 0;
};

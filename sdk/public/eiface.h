// The engine's server interface and the game server's interfaces.
#pragma once
#include "tier0/platform.h"
#include "tier1/bitvec.h"
#include "mathlib/vector.h"
#include "public/edict.h"

class bf_write;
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

class IServerGameDLL {
public:
    virtual ~IServerGameDLL() {}
    virtual bool DLLInit(CreateInterfaceFn engineFactory, CreateInterfaceFn physicsFactory,
                         CreateInterfaceFn fileSystemFactory, CGlobalVars *pGlobals) = 0;
    virtual void DLLShutdown() = 0;
    virtual bool LevelInit(const char *pMapName, const char *pMapEntities, const char *pOldLevel,
                           const char *pLandmarkName, bool loadGame, bool background) = 0;
    virtual void ServerActivate(edict_t *pEdictList, int edictCount, int clientMax) = 0;
    virtual void GameFrame(bool simulating) = 0;
    virtual void LevelShutdown() = 0;
    virtual ServerClass *GetAllServerClasses() = 0;
    virtual const char *GetGameDescription() = 0;
    // False for an index past the end of the game's user-message table.
    virtual bool GetUserMessageInfo(int msg_type, char *name, int maxnamelength, int &size) = 0;
};

class IServerGameClients {
public:
    virtual ~IServerGameClients() {}
    virtual bool ClientConnect(edict_t *pEntity, const char *pszName, const char *pszAddress, char *reject,
                               int maxrejectlen) = 0;
    virtual void ClientActive(edict_t *pEntity, bool bLoadGame) = 0;
    virtual void ClientDisconnect(edict_t *pEntity) = 0;
    virtual void ClientPutInServer(edict_t *pEntity, const char *playername) = 0;
    virtual void ClientCommand(edict_t *pEntity) = 0;
    virtual void SetCommandClient(int index) = 0;
    virtual void ClientSettingsChanged(edict_t *pEdict) = 0;
};

class IServerGameEnts {
public:
    virtual ~IServerGameEnts() {}
    virtual edict_t *BaseEntityToEdict(CBaseEntity *pEnt) = 0;
    virtual CBaseEntity *EdictToBaseEntity(edict_t *pEdict) = 0;
};

// The engine's server interface and the game server's interfaces, as the Orange Box engine and
// its games offer them. None of them extends its Episode One namesake:
//  - VEngineServer023 lost Cmd_Args/Cmd_Argc/Cmd_Argv (Episode One 48-50), so every later slot
//    moves (SetView 51 -> 48, GetGameDir 54 -> 51). VEngineServer021 and 022 are earlier names
//    of this same class, shorter at the end.
//  - ServerGameDLL gained ReplayInit at slot 1 (LevelInit 2 -> 3, GameFrame 4 -> 5); 010 ends
//    after IsManualMapChangeOkay (46), 012 appends GetWorkshopMap.
//  - ServerGameClients keeps its slots, but ClientCommand carries the arguments as a CCommand;
//    004 appends ClientSpawned (17), 005 ClientVoice (18). The game offers 003 to 005 from one
//    object.
#pragma once
#include "ob/public/edict.h"
#include "ob/public/irecipientfilter.h"
#include "ob/tier0/platform.h"
#include "tier1/bitvec.h"

namespace ob {

using ::CBitVec;

// Sets out the binary contract between a Source engine and a game server: one abstract class takes
// the server's calls into the engine, and three take the engine's calls into the game. A caller
// asks a factory for a version string, casts the returned pointer to the matching class, and each
// call then indexes the object's virtual table. Declaration order and signatures are therefore the
// real content: a method added, dropped or moved in the middle sends later calls to the wrong
// function. Some exchanges cross the classes, such as a cvar query started on the engine and
// answered on the game.
#define INTERFACEVERSION_VENGINESERVER "VEngineServer023"
// Earlier names of the same class (Metamod:Source asks 023, then 022, then 021); none of them is
// Episode One's VEngineServer021.
#define INTERFACEVERSION_VENGINESERVER_VERSION_22 "VEngineServer022"
#define INTERFACEVERSION_VENGINESERVER_VERSION_21 "VEngineServer021"
// A macro ignores namespace ob, so a source file that also sees another generation's define of the
// same name gets that string or a redefinition, whichever class it then casts to.
#define INTERFACEVERSION_SERVERGAMEDLL "ServerGameDLL012"
// An object known only by this name may be called on slots 0 to 46. GetWorkshopMap is slot 47,
// past the end of that table, so the caller must remember which name succeeded.
#define INTERFACEVERSION_SERVERGAMEDLL_VERSION_10 "ServerGameDLL010"
#define INTERFACEVERSION_SERVERGAMECLIENTS "ServerGameClients005"
// ClientSpawned (17) is the last slot this name promises; ClientVoice (18) needs the 005 name.
#define INTERFACEVERSION_SERVERGAMECLIENTS_VERSION_4 "ServerGameClients004"
// Offered by the same object with this layout; not Episode One's ServerGameClients003.
#define INTERFACEVERSION_SERVERGAMECLIENTS_VERSION_3 "ServerGameClients003"
#define INTERFACEVERSION_SERVERGAMEENTS "ServerGameEnts001"

// These types are passed by pointer or reference, so a declaration is enough to make a call. Being
// inside ob, they are distinct from global types of the same name, and code that looks inside one
// needs a definition matching this engine.
class CCommand;
class ServerClass;
class SendTable;
class CSaveRestoreData;
struct datamap_t;
struct typedescription_t;
class CStandardSendProxies;
class INetChannelInfo;
class VPlane;
struct client_textmessage_t;
class ISpatialPartition;
class IScratchPad3D;
class CCheckTransmitInfo;
class CSharedEdictChangeInfo;
class IChangeInfoAccessor;
class IAchievementMgr;
class CGamestatsData;
class CSteamID;
class IServer;
class IServerGCLobby;
class CPlayerState;
struct bbox_t;
struct player_info_t;
struct con_nprint_s;
struct WorkshopMapDesc_t;
// The fixed underlying type makes the enum complete without its enumerators, so it can be passed
// by value as a plain int. Any fuller definition in ob must keep ": int" or the two declarations
// conflict.
enum soundlevel_t : int;
enum EQueryCvarValueStatus : int;
// Only a typedef, so the compiler will not stop a cookie being mixed up with an entity or user
// index.
typedef int QueryCvarCookie_t;

// No destructor: slot 0 is ChangeLevel.
class IVEngineServer {
public:
    // What FindMap found; nothing here reads its values.
    enum eFindMapResult : int;

    virtual void ChangeLevel(const char *, const char *) = 0;
    virtual int IsMapValid(const char *) = 0;
    virtual bool IsDedicatedServer() = 0;
    virtual int IsInEditMode() = 0;
    // Defaults such as preload are filled in at the call site and are no part of the table; an
    // implementation or hook receives both arguments every time.
    virtual int PrecacheModel(const char *s, bool preload = false) = 0;
    virtual int PrecacheSentenceFile(const char *s, bool preload = false) = 0;
    virtual int PrecacheDecal(const char *name, bool preload = false) = 0;
    virtual int PrecacheGeneric(const char *s, bool preload = false) = 0;
    virtual bool IsModelPrecached(const char *) const = 0;
    virtual bool IsDecalPrecached(const char *) const = 0;
    virtual bool IsGenericPrecached(const char *) const = 0;
    virtual int GetClusterForOrigin(const Vector &) = 0;
    // Follows GetClusterForOrigin: the cluster found there selects the visibility set, which is
    // written to the caller's buffer, and CheckOriginInPVS and CheckBoxInPVS then test against
    // that buffer. The set holds one bit per cluster, so 1000 clusters need 125 bytes; the second
    // int is the buffer's size in bytes.
    virtual int GetPVSForCluster(int, int, unsigned char *) = 0;
    virtual bool CheckOriginInPVS(const Vector &, const unsigned char *, int) = 0;
    virtual bool CheckBoxInPVS(const Vector &, const Vector &, const unsigned char *, int) = 0;
    // A user id is not an entity index. Don't pass this result to PEntityOfEntIndex or
    // GetPlayerInfo.
    virtual int GetPlayerUserId(const edict_t *) = 0;
    virtual const char *GetPlayerNetworkIDString(const edict_t *) = 0;
    virtual int GetEntityCount() = 0;
    // The inverse of PEntityOfEntIndex. Index 0 is the world and players start at 1, so player
    // slot 0 corresponds to entity index 1.
    virtual int IndexOfEdict(const edict_t *) = 0;
    virtual edict_t *PEntityOfEntIndex(int) = 0;
    virtual INetChannelInfo *GetPlayerNetInfo(int) = 0;
    virtual edict_t *CreateEdict(int iForceEdictIndex = -1) = 0;
    virtual void RemoveEdict(edict_t *) = 0;
    // Memory from here goes back through FreeEntPrivateData, not free or delete, because the
    // engine's allocator owns it. SaveAllocMemory and SaveFreeMemory form a separate pair.
    virtual void *PvAllocEntPrivateData(long) = 0;
    virtual void FreeEntPrivateData(void *) = 0;
    virtual void *SaveAllocMemory(size_t, size_t) = 0;
    virtual void SaveFreeMemory(void *) = 0;
    virtual void EmitAmbientSound(int, const Vector &, const char *, float, soundlevel_t, int, int, float) = 0;
    virtual void FadeClientVolume(const edict_t *, float, float, float, float) = 0;
    virtual int SentenceGroupPick(int, char *, int) = 0;
    virtual int SentenceGroupPickSequential(int, char *, int, int, int) = 0;
    virtual int SentenceIndexFromName(const char *) = 0;
    virtual const char *SentenceNameFromIndex(int) = 0;
    virtual int SentenceGroupIndexFromName(const char *) = 0;
    virtual const char *SentenceGroupNameFromIndex(int) = 0;
    virtual float SentenceLength(int) = 0;
    // Only queues the text. End it with a newline or semicolon, or the next queued command is
    // joined to it; ServerExecute runs the queue at once when the effect is needed before the next
    // line of code.
    virtual void ServerCommand(const char *) = 0;
    virtual void ServerExecute() = 0;
    // The string is a printf format, so literal text containing a percent sign goes through "%s".
    // On 32-bit Windows a variadic member takes this on the stack rather than in ecx, so the "..."
    // must stay in the signature even for callers that pass no extra arguments.
    virtual void ClientCommand(edict_t *, const char *, ...) = 0;
    virtual void LightStyle(int, const char *) = 0;
    virtual void StaticDecal(const Vector &, int, int, int, bool) = 0;
    // The engine sets bits in the caller's vector, so its size has to match: 255 bits are stored
    // in eight 32-bit words, 32 bytes.
    virtual void Message_DetermineMulticastRecipients(bool, const Vector &, CBitVec<255> &) = 0;
    virtual bf_write *EntityMessageBegin(int, ServerClass *, bool) = 0;
    // Opens a message and returns the buffer to fill. Write to it and call MessageEnd before
    // starting another message; the buffer is the engine's and must not be kept afterwards. The
    // message number comes from IServerGameDLL::GetUserMessageInfo.
    virtual bf_write *UserMessageBegin(IRecipientFilter *filter, int msg_type) = 0;
    virtual void MessageEnd() = 0;
    virtual void ClientPrintf(edict_t *pEdict, const char *szMsg) = 0;
    virtual void Con_NPrintf(int, const char *, ...) = 0;
    virtual void Con_NXPrintf(const struct con_nprint_s *, const char *, ...) = 0;
    // Slot 48: the methods from ChangeLevel to Con_NXPrintf fill 0 to 47. It is a handy checkpoint
    // when the list above is edited.
    virtual void SetView(const edict_t *, const edict_t *) = 0;
    virtual float Time() = 0;
    virtual void CrosshairAngle(const edict_t *, float, float) = 0;
    virtual void GetGameDir(char *, int) = 0;
    virtual int CompareFileTime(const char *, const char *, int *) = 0;
    virtual bool LockNetworkStringTables(bool) = 0;
    virtual edict_t *CreateFakeClient(const char *) = 0;
    // Takes an entity index, while SetFakeClientConVarValue takes an edict; IndexOfEdict converts
    // between them.
    virtual const char *GetClientConVarValue(int, const char *) = 0;
    virtual const char *ParseFile(const char *, char *, int) = 0;
    // windows.h defines CopyFile as a macro. The slot does not change, but the declaration and its
    // callers must see the same macro state or the name will not be found.
    virtual bool CopyFile(const char *, const char *) = 0;
    // Must come before AddOriginToPVS, which has no buffer parameter and adds to the one given
    // here. This is how a game fills the buffer it receives in ClientSetupVisibility.
    virtual void ResetPVS(byte *, int) = 0;
    virtual void AddOriginToPVS(const Vector &) = 0;
    virtual void SetAreaPortalState(int, int) = 0;
    virtual void PlaybackTempEntity(IRecipientFilter &, float, const void *, const SendTable *, int) = 0;
    virtual int CheckHeadnodeVisible(int, const byte *, int) = 0;
    virtual int CheckAreasConnected(int, int) = 0;
    virtual int GetArea(const Vector &) = 0;
    virtual void GetAreaBits(int, unsigned char *, int) = 0;
    virtual bool GetAreaPortalPlane(const Vector &, int, VPlane *) = 0;
    virtual bool LoadGameState(const char *, bool) = 0;
    virtual void LoadAdjacentEnts(const char *, const char *) = 0;
    virtual void ClearSaveDir() = 0;
    virtual const char *GetMapEntitiesString() = 0;
    virtual client_textmessage_t *TextMessageGet(const char *) = 0;
    virtual void LogPrint(const char *) = 0;
    virtual void BuildEntityClusterList(edict_t *, PVSInfo_t *) = 0;
    virtual void SolidMoved(edict_t *, ICollideable *, const Vector *, bool) = 0;
    virtual void TriggerMoved(edict_t *, bool) = 0;
    virtual ISpatialPartition *CreateSpatialPartition(const Vector &, const Vector &) = 0;
    virtual void DestroySpatialPartition(ISpatialPartition *) = 0;
    virtual void DrawMapToScratchPad(IScratchPad3D *, unsigned long) = 0;
    // One bit per entity index: 1 << 11 is 2048 bits, or 256 bytes.
    virtual const CBitVec<(1 << 11)> *GetEntityTransmitBitsForClient(int) = 0;
    virtual bool IsPaused() = 0;
    virtual void ForceExactFile(const char *) = 0;
    virtual void ForceModelBounds(const char *, const Vector &, const Vector &) = 0;
    virtual void ClearSaveDirAfterClientLoad() = 0;
    virtual void SetFakeClientConVarValue(edict_t *, const char *, const char *) = 0;
    virtual void ForceSimpleMaterial(const char *) = 0;
    virtual int IsInCommentaryMode() = 0;
    // Two parallel arrays, portal numbers and their states, with the int giving the length of
    // both.
    virtual void SetAreaPortalStates(const int *, const int *, int) = 0;
    virtual void NotifyEdictFlagsChange(int) = 0;
    virtual const CCheckTransmitInfo *GetPrevCheckTransmitInfo(edict_t *) = 0;
    virtual CSharedEdictChangeInfo *GetSharedEdictChangeInfo() = 0;
    virtual void AllowImmediateEdictReuse() = 0;
    virtual bool IsInternalBuild() = 0;
    virtual IChangeInfoAccessor *GetChangeAccessor(const edict_t *) = 0;
    virtual const char *GetMostRecentlyLoadedFileName() = 0;
    virtual const char *GetSaveFileName() = 0;
    virtual void MultiplayerEndGame() = 0;
    virtual void ChangeTeam(const char *) = 0;
    virtual void CleanUpEntityClusterList(PVSInfo_t *) = 0;
    virtual void SetAchievementMgr(IAchievementMgr *) = 0;
    virtual IAchievementMgr *GetAchievementMgr() = 0;
    virtual int GetAppID() = 0;
    virtual bool IsLowViolence() = 0;
    // Returns before the client has answered. The value arrives later in
    // IServerGameDLL::OnQueryCvarValueFinished with the same cookie, so keep the cookie to match
    // the reply to its request.
    virtual QueryCvarCookie_t StartQueryCvarValue(edict_t *, const char *) = 0;
    // Puts the text at the front of the command queue, where ServerCommand adds to the end.
    virtual void InsertServerCommand(const char *) = 0;
    virtual bool GetPlayerInfo(int, player_info_t *) = 0;
    virtual bool IsClientFullyAuthenticated(edict_t *) = 0;
    virtual void SetDedicatedServerBenchmarkMode(bool) = 0;
    virtual void SetGamestatsData(CGamestatsData *) = 0;
    virtual CGamestatsData *GetGamestatsData() = 0;
    virtual const CSteamID *GetClientSteamID(edict_t *) = 0;
    virtual const CSteamID *GetGameServerSteamID() = 0;
    virtual void ClientCommandKeyValues(edict_t *, KeyValues *) = 0;
    virtual const CSteamID *GetClientSteamIDByPlayerIndex(int) = 0;
    virtual int GetClusterCount() = 0;
    // The int is the number of boxes the array can hold; GetClusterCount gives the size needed for
    // the whole map.
    virtual int GetAllClusterBounds(bbox_t *, int) = 0;
    virtual edict_t *CreateFakeClientEx(const char *, bool) = 0;
    virtual int GetServerVersion() const = 0;
    virtual float GetServerTime() const = 0;
    virtual IServer *GetIServer() = 0;
    virtual bool IsPlayerNameLocked(const edict_t *) = 0;
    virtual bool CanPlayerChangeName(const edict_t *) = 0;
    // The name buffer is writable and comes with its size because the engine can replace a partial
    // name with the one it found. Don't pass a string literal.
    virtual eFindMapResult FindMap(char *, int) = 0;
    // Slot 123, the end of this table. Later additions belong after it.
    virtual void SetPausedForced(bool, float) = 0;

protected:
    // Non-virtual, so it takes no slot, and protected, so deleting the engine's object through
    // this pointer does not compile.
    ~IVEngineServer() {}
};

// No destructor: slot 0 is DLLInit.
class IServerGameDLL {
public:
    // What the asynchronous preparation reached; nothing here reads its values.
    enum ePrepareLevelResourcesResult : int;
    // Whether the game can provide a level; nothing here reads its values.
    enum eCanProvideLevelResult : int;

    // The three factories are what the game uses to look up the interfaces it needs, so they have
    // to work before this call is made. Returning false refuses the load.
    virtual bool DLLInit(CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, CGlobalVars *) = 0;
    virtual bool ReplayInit(CreateInterfaceFn) = 0;
    virtual bool GameInit() = 0;
    // Runs per map, after the one-time DLLInit and GameInit. ServerActivate follows once the
    // entities exist, GameFrame then runs each tick, and LevelShutdown ends the map.
    virtual bool LevelInit(const char *pMapName, const char *pMapEntities, const char *pOldLevel,
                           const char *pLandmarkName, bool loadGame, bool background) = 0;
    virtual void ServerActivate(edict_t *, int, int) = 0;
    virtual void GameFrame(bool) = 0;
    virtual void PreClientUpdate(bool) = 0;
    virtual void LevelShutdown() = 0;
    virtual void GameShutdown() = 0;
    virtual void DLLShutdown() = 0;
    virtual float GetTickInterval() const = 0;
    virtual ServerClass *GetAllServerClasses() = 0;
    virtual const char *GetGameDescription() = 0;
    virtual void CreateNetworkStringTables() = 0;
    virtual CSaveRestoreData *SaveInit(int) = 0;
    virtual void SaveWriteFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int) = 0;
    virtual void SaveReadFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int) = 0;
    virtual void SaveGlobalState(CSaveRestoreData *) = 0;
    virtual void RestoreGlobalState(CSaveRestoreData *) = 0;
    virtual void PreSave(CSaveRestoreData *) = 0;
    virtual void Save(CSaveRestoreData *) = 0;
    virtual void GetSaveComment(char *, int, float, float, bool) = 0;
    virtual void WriteSaveHeaders(CSaveRestoreData *) = 0;
    virtual void ReadRestoreHeaders(CSaveRestoreData *) = 0;
    virtual void Restore(CSaveRestoreData *, bool) = 0;
    virtual bool IsRestoring() = 0;
    virtual int CreateEntityTransitionList(CSaveRestoreData *, int) = 0;
    virtual void BuildAdjacentMapList() = 0;
    // Lets a caller find a message number by name: start msg_type at 0 and count up until this
    // returns false, comparing the name each time. maxnamelength is the capacity of the name
    // buffer, and size is an output.
    virtual bool GetUserMessageInfo(int msg_type, char *name, int maxnamelength, int &size) = 0;
    virtual CStandardSendProxies *GetStandardSendProxies() = 0;
    virtual void PostInit() = 0;
    virtual void Think(bool) = 0;
    virtual void PreSaveGameLoaded(const char *, bool) = 0;
    virtual bool ShouldHideServer() = 0;
    virtual void InvalidateMdlCache() = 0;
    // The answer to IVEngineServer::StartQueryCvarValue. Check the status before using the last
    // string, the value, since a query can also end without one.
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t, edict_t *, EQueryCvarValueStatus, const char *,
                                          const char *) = 0;
    virtual void GameServerSteamAPIActivated() = 0;
    virtual void GameServerSteamAPIShutdown() = 0;
    virtual void SetServerHibernation(bool) = 0;
    virtual IServerGCLobby *GetServerGCLobby() = 0;
    virtual const char *GetServerBrowserMapOverride() = 0;
    virtual const char *GetServerBrowserGameData() = 0;
    // The game prints through the callback it is given, which takes a printf format and arguments.
    virtual void Status(void (*)(const char *, ...)) = 0;
    virtual void PrepareLevelResources(char *, size_t, char *, size_t) = 0;
    // The two writable buffers, each followed by its size, hold the map name and the map file, and
    // the game may rewrite both. The float receives progress.
    virtual ePrepareLevelResourcesResult AsyncPrepareLevelResources(char *, size_t, char *, size_t, float *) = 0;
    virtual eCanProvideLevelResult CanProvideLevel(char *, int) = 0;
    virtual bool IsManualMapChangeOkay(const char **) = 0;
    // Slot 47, present only in objects offered as 012.
    virtual bool GetWorkshopMap(uint32, WorkshopMapDesc_t *) = 0;

protected:
    ~IServerGameDLL() {}
};

// No destructor: slot 0 is GetPlayerLimits.
class IServerGameClients {
public:
    // The results come back through the three references: minimum, maximum and default player
    // count.
    virtual void GetPlayerLimits(int &, int &, int &) const = 0;
    // Returning false refuses the player, and the writable buffer, whose size is the last int,
    // carries the reason shown to them. For an accepted player ClientPutInServer and ClientActive
    // come later, so the entity is not ready for use here.
    virtual bool ClientConnect(edict_t *, const char *, const char *, char *, int) = 0;
    virtual void ClientActive(edict_t *, bool) = 0;
    virtual void ClientDisconnect(edict_t *) = 0;
    virtual void ClientPutInServer(edict_t *, const char *) = 0;
    // The command name is argument 0 of args. CCommand must have this engine's layout, because the
    // game reads it in place.
    virtual void ClientCommand(edict_t *pEntity, const CCommand &args) = 0;
    virtual void SetCommandClient(int) = 0;
    virtual void ClientSettingsChanged(edict_t *) = 0;
    virtual void ClientSetupVisibility(edict_t *, edict_t *, unsigned char *, int) = 0;
    virtual float ProcessUsercmds(edict_t *, bf_read *, int, int, int, bool, bool) = 0;
    virtual void PostClientMessagesSent_DEPRECIATED() = 0;
    virtual CPlayerState *GetPlayerState(edict_t *) = 0;
    virtual void ClientEarPosition(edict_t *, Vector *) = 0;
    virtual int GetReplayDelay(edict_t *, int &) = 0;
    virtual void GetBugReportInfo(char *, int) = 0;
    virtual void NetworkIDValidated(const char *, const char *) = 0;
    virtual void ClientCommandKeyValues(edict_t *, KeyValues *) = 0;
    // Slot 17, absent from objects known only as 003.
    virtual void ClientSpawned(edict_t *) = 0;
    virtual void ClientVoice(edict_t *) = 0;

protected:
    ~IServerGameClients() {}
};

class IServerGameEnts {
public:
    // A virtual destructor does take table space here: two slots on Linux and one on Windows.
    // SetDebugEdictBase is therefore slot 2 or 1, and CheckTransmit slot 7 or 6.
    SDK_VIRTUAL_DESTRUCTOR(IServerGameEnts)
    virtual void SetDebugEdictBase(edict_t *) = 0;
    virtual void MarkEntitiesAsTouching(edict_t *, edict_t *) = 0;
    virtual void FreeContainingEntity(edict_t *) = 0;
    // The inverse of EdictToBaseEntity. Going through this pair spares the caller from knowing the
    // layout of the game's entity class.
    virtual edict_t *BaseEntityToEdict(CBaseEntity *) = 0;
    virtual CBaseEntity *EdictToBaseEntity(edict_t *) = 0;
    // The array holds edict indices, not pointers, and the int is its length.
    virtual void CheckTransmit(CCheckTransmitInfo *, const unsigned short *, int) = 0;
};

}  // namespace ob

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

// These strings are what a caller passes to a module's factory to get the interface. Each one
// stands for a table layout, so a string and the class declared for it below have to change
// together.
#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"
#define INTERFACEVERSION_SERVERGAMEDLL "ServerGameDLL003"
#define INTERFACEVERSION_SERVERGAMECLIENTS "ServerGameClients003"
#define INTERFACEVERSION_SERVERGAMEENTS "ServerGameEnts001"

// Engine types the plug-in never builds or reads; their methods are declared so the slots
// after them are right.
class INetChannelInfo;
class VPlane;
class CTerrainModParams;
struct client_textmessage_t;
struct PVSInfo_t;
class ISpatialPartition;
class IScratchPad3D;
class CCheckTransmitInfo;
class CSharedEdictChangeInfo;
class IChangeInfoAccessor;
class SendTable;
struct con_nprint_s;
// Fixing the underlying type lets the enum be passed by value without its enumerators being known.
// IEngineSound.h declares it again, and both declarations must keep the same underlying type or a
// source including both will not compile.
enum soundlevel_t : int;
enum TerrainModType : int;
typedef int QueryCvarCookie_t;

// VEngineServer021. No destructor: slot 0 is ChangeLevel. Servers of later builds append
// slots 92-99 under the same name, so the whole table is declared.
class IVEngineServer {
public:
    // A call through this class compiles to an index into the engine's own table, so the order of
    // the declarations is the contract. Adding, removing or moving a virtual method shifts every
    // slot after it, and the compiler gives no warning.
    virtual void ChangeLevel(const char *s1, const char *s2) = 0;
    virtual int IsMapValid(const char *filename) = 0;
    virtual bool IsDedicatedServer() = 0;
    virtual int IsInEditMode() = 0;
    // Default arguments are filled in at the call site from this declaration and are not part of
    // the table. Changing one here changes only what our own calls pass.
    virtual int PrecacheModel(const char *s, bool preload = false) = 0;
    virtual int PrecacheSentenceFile(const char *s, bool preload = false) = 0;
    virtual int PrecacheDecal(const char *name, bool preload = false) = 0;
    virtual int PrecacheGeneric(const char *s, bool preload = false) = 0;
    virtual bool IsModelPrecached(const char *s) const = 0;
    virtual bool IsDecalPrecached(const char *s) const = 0;
    virtual bool IsGenericPrecached(const char *s) const = 0;
    virtual int GetClusterForOrigin(const Vector &org) = 0;
    // The caller owns the output buffer and passes its size in bytes, ahead of the buffer itself.
    // The two checks below take the size after the pointer instead, so the argument order is easy
    // to mix up.
    virtual int GetPVSForCluster(int cluster, int outputpvslength, unsigned char *outputpvs) = 0;
    virtual bool CheckOriginInPVS(const Vector &org, const unsigned char *checkpvs, int checkpvssize) = 0;
    virtual bool CheckBoxInPVS(const Vector &mins, const Vector &maxs, const unsigned char *checkpvs,
                               int checkpvssize) = 0;
    virtual int GetPlayerUserId(const edict_t *e) = 0;
    virtual const char *GetPlayerNetworkIDString(const edict_t *e) = 0;
    virtual int GetEntityCount() = 0;
    virtual int IndexOfEdict(const edict_t *pEdict) = 0;
    // The inverse of IndexOfEdict. Index 0 is the world and clients take the indices from 1 to
    // maxClients, so a loop over players starts at 1.
    virtual edict_t *PEntityOfEntIndex(int iEntIndex) = 0;
    virtual INetChannelInfo *GetPlayerNetInfo(int playerIndex) = 0;
    // The default of -1 leaves the choice of slot to the engine; another value asks for that
    // particular edict index.
    virtual edict_t *CreateEdict(int iForceEdictIndex = -1) = 0;
    virtual void RemoveEdict(edict_t *e) = 0;
    virtual void *PvAllocEntPrivateData(long cb) = 0;
    virtual void FreeEntPrivateData(void *pEntity) = 0;
    virtual void *SaveAllocMemory(size_t num, size_t size) = 0;
    virtual void SaveFreeMemory(void *pSaveMem) = 0;
    virtual void EmitAmbientSound(int entindex, const Vector &pos, const char *samp, float vol,
                                  soundlevel_t soundlevel, int fFlags, int pitch, float delay = 0.0f) = 0;
    virtual void FadeClientVolume(const edict_t *pEdict, float fadePercent, float fadeOutSeconds,
                                  float holdTime, float fadeInSeconds) = 0;
    virtual int SentenceGroupPick(int groupIndex, char *name, int nameBufLen) = 0;
    virtual int SentenceGroupPickSequential(int groupIndex, char *name, int nameBufLen, int sentenceIndex,
                                            int reset) = 0;
    virtual int SentenceIndexFromName(const char *pSentenceName) = 0;
    virtual const char *SentenceNameFromIndex(int sentenceIndex) = 0;
    virtual int SentenceGroupIndexFromName(const char *pGroupName) = 0;
    virtual const char *SentenceGroupNameFromIndex(int groupIndex) = 0;
    virtual float SentenceLength(int sentenceIndex) = 0;
    // Text is appended to the command buffer and runs between frames.
    virtual void ServerCommand(const char *str) = 0;
    // Runs what ServerCommand has queued at once instead of between frames. Use it when the
    // following code depends on the effect of the command, and expect other commands already
    // waiting in the buffer to run too.
    virtual void ServerExecute() = 0;
    // Variadic: cdecl with this on the stack on Windows too.
    virtual void ClientCommand(edict_t *pEdict, const char *szFmt, ...) = 0;
    virtual void LightStyle(int style, const char *val) = 0;
    virtual void StaticDecal(const Vector &originInEntitySpace, int decalIndex, int entityIndex, int modelIndex,
                             bool lowpriority) = 0;
    // The engine writes into the caller's bit vector through this reference, so the template size
    // has to be the one the engine was built with. A smaller ABSOLUTE_PLAYER_LIMIT would let it
    // write past the end of the object.
    virtual void Message_DetermineMulticastRecipients(bool usepas, const Vector &origin,
                                                      CBitVec<ABSOLUTE_PLAYER_LIMIT> &playerbits) = 0;
    virtual bf_write *EntityMessageBegin(int ent_index, ServerClass *ent_class, bool reliable) = 0;
    // Opens a message and returns the engine's buffer to write the fields into; MessageEnd then
    // sends it. Only one message can be open at a time, whether begun here or by
    // EntityMessageBegin, so nothing that might send another message should be called in between.
    virtual bf_write *UserMessageBegin(IRecipientFilter *filter, int msg_type) = 0;
    virtual void MessageEnd() = 0;
    virtual void ClientPrintf(edict_t *pEdict, const char *szMsg) = 0;
    // Unlike ClientPrintf, which takes finished text, this takes a format string. Text that may
    // hold a percent sign has to be passed as an argument to "%s", or it would be read as a
    // conversion.
    virtual void Con_NPrintf(int pos, const char *fmt, ...) = 0;
    virtual void Con_NXPrintf(const struct con_nprint_s *info, const char *fmt, ...) = 0;
    virtual const char *Cmd_Args() = 0;
    virtual int Cmd_Argc() = 0;
    // Reads the command the engine is handling now: argument 0 is the command's name and Cmd_Argc
    // counts it, so "say hello" gives 2. The tokens are replaced when the next command is parsed,
    // so copy whatever must outlive the handler.
    virtual char *Cmd_Argv(int argc) = 0;
    virtual void SetView(const edict_t *pClient, const edict_t *pViewent) = 0;
    virtual float Time() = 0;
    virtual void CrosshairAngle(const edict_t *pClient, float pitch, float yaw) = 0;
    // Full path of the game directory.
    virtual void GetGameDir(char *szGetGameDir, int maxlength) = 0;
    virtual int CompareFileTime(const char *filename1, const char *filename2, int *iCompare) = 0;
    // Returns the previous lock state. Code that unlocks the tables for a moment, for instance to
    // add a fake client, should pass that value back afterwards instead of assuming the tables
    // were locked.
    virtual bool LockNetworkStringTables(bool lock) = 0;
    // Yields null when no client slot is free, so check the result before using the edict.
    virtual edict_t *CreateFakeClient(const char *netname) = 0;
    virtual const char *GetClientConVarValue(int clientIndex, const char *name) = 0;
    virtual const char *ParseFile(const char *data, char *token, int maxlen) = 0;
    virtual bool CopyFile(const char *source, const char *destination) = 0;
    virtual void ResetPVS(byte *pvs, int pvssize) = 0;
    // Adds to the set that ResetPVS last cleared, so the reset has to come first. Several origins
    // can be added one after another, and the result is the union of what is visible from each.
    virtual void AddOriginToPVS(const Vector &origin) = 0;
    virtual void SetAreaPortalState(int portalNumber, int isOpen) = 0;
    virtual void PlaybackTempEntity(IRecipientFilter &filter, float delay, const void *pSender,
                                    const SendTable *pST, int classID) = 0;
    virtual int CheckHeadnodeVisible(int nodenum, const byte *pvs, int vissize) = 0;
    virtual int CheckAreasConnected(int area1, int area2) = 0;
    virtual int GetArea(const Vector &origin) = 0;
    virtual void GetAreaBits(int area, unsigned char *bits, int buflen) = 0;
    virtual bool GetAreaPortalPlane(const Vector &vViewOrigin, int portalKey, VPlane *pPlane) = 0;
    virtual void ApplyTerrainMod(TerrainModType type, const CTerrainModParams &params) = 0;
    virtual bool LoadGameState(const char *pMapName, bool createPlayers) = 0;
    virtual void LoadAdjacentEnts(const char *pOldLevel, const char *pLandmarkName) = 0;
    virtual void ClearSaveDir() = 0;
    virtual const char *GetMapEntitiesString() = 0;
    virtual client_textmessage_t *TextMessageGet(const char *pName) = 0;
    virtual void LogPrint(const char *msg) = 0;
    virtual void BuildEntityClusterList(edict_t *pEdict, PVSInfo_t *pPVSInfo) = 0;
    virtual void SolidMoved(edict_t *pSolidEnt, ICollideable *pSolidCollide, const Vector *pPrevAbsOrigin) = 0;
    virtual void TriggerMoved(edict_t *pTriggerEnt) = 0;
    virtual ISpatialPartition *CreateSpatialPartition(const Vector &worldmin, const Vector &worldmax) = 0;
    virtual void DestroySpatialPartition(ISpatialPartition *) = 0;
    virtual void DrawMapToScratchPad(IScratchPad3D *pPad, unsigned long iFlags) = 0;
    // The vector has 2048 bits, one for each edict index. That is half of the 4096 entries a
    // CBaseHandle can express, so an entry index taken from a handle must be checked before it is
    // used as a bit number here.
    virtual const CBitVec<(1 << 11)> *GetEntityTransmitBitsForClient(int iClientIndex) = 0;
    virtual bool IsPaused() = 0;
    virtual void ForceExactFile(const char *s) = 0;
    virtual void ForceModelBounds(const char *s, const Vector &mins, const Vector &maxs) = 0;
    virtual void ClearSaveDirAfterClientLoad() = 0;
    virtual void SetFakeClientConVarValue(edict_t *pEntity, const char *cvar, const char *value) = 0;
    // Puts the text at the front of the command buffer, ahead of what is already waiting, where
    // ServerCommand adds it at the end.
    virtual void InsertServerCommand(const char *str) = 0;
    virtual void ForceSimpleMaterial(const char *s) = 0;
    virtual int IsInCommentaryMode() = 0;
    // Appended by later builds of the same version.
    virtual void SetAreaPortalStates(const int *portalNumbers, const int *isOpen, int nPortals) = 0;
    // Slot 93. An older server's table ends at slot 91 and answers to the same version string, so
    // obtaining the interface does not prove that this group exists. Calling one of them there
    // would fetch a function pointer from beyond the table.
    virtual void NotifyEdictFlagsChange(int iEdict) = 0;
    virtual const CCheckTransmitInfo *GetPrevCheckTransmitInfo(edict_t *pPlayerEdict) = 0;
    virtual CSharedEdictChangeInfo *GetSharedEdictChangeInfo() = 0;
    virtual void AllowImmediateEdictReuse() = 0;
    virtual bool IsInternalBuild() = 0;
    virtual IChangeInfoAccessor *GetChangeAccessor(const edict_t *pEdict) = 0;
    // The answer arrives later, from the client. The cookie returned here comes back in
    // IServerGameDLL::OnQueryCvarValueFinished and is what pairs a reply with its request, so
    // store it until then.
    virtual QueryCvarCookie_t StartQueryCvarValue(edict_t *pPlayerEntity, const char *pName) = 0;

protected:
    // Protected and not virtual: it takes no slot, and deleting the engine's object through this
    // pointer does not compile.
    ~IVEngineServer() {}
};

class CSaveRestoreData;
class CStandardSendProxies;
class CCheckTransmitInfo;
class CPlayerState;
struct datamap_t;
struct typedescription_t;

// Repeats the typedef from above, which C++ allows as long as both name the same type.
typedef int QueryCvarCookie_t;
// The values are spelled out because they arrive as plain numbers from the other side of the
// interface. Only with ValueIntact does the reply carry the client's real setting.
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
    // The first call the game receives, and the one that hands it the factories and the global
    // variables. GameInit follows, then for each map LevelInit, ServerActivate, the frames and
    // LevelShutdown; GameShutdown and DLLShutdown close the sequence.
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
    // The only method here with a body, so an implementing class may leave it out. The body does
    // not help a caller facing a ServerGameDLL003 table: this is slot 32 and that table ends at
    // slot 28.
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t iCookie, edict_t *pPlayerEntity,
                                          EQueryCvarValueStatus eStatus, const char *pCvarName,
                                          const char *pCvarValue) {}
};

// No destructor in the table.
class IServerGameClients {
public:
    virtual void GetPlayerLimits(int &minplayers, int &maxplayers, int &defaultMaxPlayers) const = 0;
    // Returning false refuses the client, with the reason written to reject, which holds at most
    // maxrejectlen bytes including the terminator. An accepted client goes on to ClientPutInServer
    // and then ClientActive.
    virtual bool ClientConnect(edict_t *pEntity, const char *pszName, const char *pszAddress, char *reject,
                               int maxrejectlen) = 0;
    virtual void ClientActive(edict_t *pEntity, bool bLoadGame) = 0;
    virtual void ClientDisconnect(edict_t *pEntity) = 0;
    virtual void ClientPutInServer(edict_t *pEntity, const char *playername) = 0;
    // Only the edict is passed. The command's text has to be read through Cmd_Argc and Cmd_Argv of
    // IVEngineServer while this call is running.
    virtual void ClientCommand(edict_t *pEntity) = 0;
    // Called ahead of a console command to tell who issued it. The index counts clients from zero,
    // so the entity index is one higher: 0 means entity 1, and -1, the server console, becomes 0.
    virtual void SetCommandClient(int index) = 0;
    virtual void ClientSettingsChanged(edict_t *pEdict) = 0;
    // The place where the game calls ResetPVS and AddOriginToPVS to build the visible set for this
    // client in the given buffer.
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

// Unlike the other interfaces here, this one begins with its virtual destructor. That takes one
// slot on Windows and two on Linux, so SetDebugEdictBase is slot 1 on the first and slot 2 on the
// second.
class IServerGameEnts {
    SDK_VIRTUAL_DESTRUCTOR(IServerGameEnts)
    virtual void SetDebugEdictBase(edict_t *base) = 0;
    virtual void MarkEntitiesAsTouching(edict_t *e1, edict_t *e2) = 0;
    virtual void FreeContainingEntity(edict_t *) = 0;
    virtual edict_t *BaseEntityToEdict(CBaseEntity *pEnt) = 0;
    // The inverse of BaseEntityToEdict. An edict may have no entity behind it, so the result can
    // be null.
    virtual CBaseEntity *EdictToBaseEntity(edict_t *pEdict) = 0;
    // pEdictIndices holds nEdicts entries, each an edict index and not a pointer.
    virtual void CheckTransmit(CCheckTransmitInfo *pInfo, const unsigned short *pEdictIndices, int nEdicts) = 0;
};

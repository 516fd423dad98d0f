// IVEngineServer with every slot trapping (see interface_trap.h).
#pragma once
#include "interface_trap.h"
#include "public/eiface.h"

namespace simhost {

// Gives the engine interface's slots bodies that trap, so a derived class overrides just the
// operations it offers and a call to another one is reported by name. The bodies share no state
// and read none of their arguments. Those with a result rely on SIM_TRAP not returning, as they
// have no return statement. The name in each string is typed by hand, so a renamed method needs
// its string changed too.
class EngineServerTraps : public IVEngineServer {
public:
    // This slot is not connected to LevelManager::ChangeLevel, which the console command uses.
    void ChangeLevel(const char *, const char *) override { SIM_TRAP("IVEngineServer::ChangeLevel"); }
    // The result is int here and bool in the next method. Both follow the interface, since an
    // override cannot change such a return type.
    int IsMapValid(const char *) override { SIM_TRAP("IVEngineServer::IsMapValid"); }
    bool IsDedicatedServer() override { SIM_TRAP("IVEngineServer::IsDedicatedServer"); }
    int IsInEditMode() override { SIM_TRAP("IVEngineServer::IsInEditMode"); }
    // The four precache methods take the same parameters, so a swapped string would go unnoticed
    // by the compiler and name the wrong call.
    int PrecacheModel(const char *, bool) override { SIM_TRAP("IVEngineServer::PrecacheModel"); }
    int PrecacheSentenceFile(const char *, bool) override { SIM_TRAP("IVEngineServer::PrecacheSentenceFile"); }
    int PrecacheDecal(const char *, bool) override { SIM_TRAP("IVEngineServer::PrecacheDecal"); }
    int PrecacheGeneric(const char *, bool) override { SIM_TRAP("IVEngineServer::PrecacheGeneric"); }
    // const is part of the signature here and in the next two methods; without it, override would
    // make the build fail.
    bool IsModelPrecached(const char *) const override { SIM_TRAP("IVEngineServer::IsModelPrecached"); }
    bool IsDecalPrecached(const char *) const override { SIM_TRAP("IVEngineServer::IsDecalPrecached"); }
    bool IsGenericPrecached(const char *) const override { SIM_TRAP("IVEngineServer::IsGenericPrecached"); }
    int GetClusterForOrigin(const Vector &) override { SIM_TRAP("IVEngineServer::GetClusterForOrigin"); }
    int GetPVSForCluster(int, int, unsigned char *) override { SIM_TRAP("IVEngineServer::GetPVSForCluster"); }
    bool CheckOriginInPVS(const Vector &, const unsigned char *, int) override {
        SIM_TRAP("IVEngineServer::CheckOriginInPVS");
    }
    bool CheckBoxInPVS(const Vector &, const Vector &, const unsigned char *, int) override {
        SIM_TRAP("IVEngineServer::CheckBoxInPVS");
    }
    // The parameter has no name and cannot be read, so a null or stale edict ends in the same trap
    // as a good one.
    int GetPlayerUserId(const edict_t *) override { SIM_TRAP("IVEngineServer::GetPlayerUserId"); }
    const char *GetPlayerNetworkIDString(const edict_t *) override {
        SIM_TRAP("IVEngineServer::GetPlayerNetworkIDString");
    }
    int GetEntityCount() override { SIM_TRAP("IVEngineServer::GetEntityCount"); }
    int IndexOfEdict(const edict_t *) override { SIM_TRAP("IVEngineServer::IndexOfEdict"); }
    edict_t *PEntityOfEntIndex(int) override { SIM_TRAP("IVEngineServer::PEntityOfEntIndex"); }
    INetChannelInfo *GetPlayerNetInfo(int) override { SIM_TRAP("IVEngineServer::GetPlayerNetInfo"); }
    // Creating and removing belong together, as do the two pairs of allocating and freeing below.
    // With just the first half overridden, whatever it gave out would trap when handed back.
    edict_t *CreateEdict(int) override { SIM_TRAP("IVEngineServer::CreateEdict"); }
    void RemoveEdict(edict_t *) override { SIM_TRAP("IVEngineServer::RemoveEdict"); }
    // long is 32 bits on Windows and 64 on 64-bit Linux. Writing size_t instead would no longer
    // match the interface.
    void *PvAllocEntPrivateData(long) override { SIM_TRAP("IVEngineServer::PvAllocEntPrivateData"); }
    void FreeEntPrivateData(void *) override { SIM_TRAP("IVEngineServer::FreeEntPrivateData"); }
    void *SaveAllocMemory(size_t, size_t) override { SIM_TRAP("IVEngineServer::SaveAllocMemory"); }
    void SaveFreeMemory(void *) override { SIM_TRAP("IVEngineServer::SaveFreeMemory"); }
    // Two plain ints stand side by side near the end. The compiler cannot notice if an override
    // mixes them up, so take their meaning from the interface's declaration.
    void EmitAmbientSound(int, const Vector &, const char *, float, soundlevel_t, int, int, float) override {
        SIM_TRAP("IVEngineServer::EmitAmbientSound");
    }
    void FadeClientVolume(const edict_t *, float, float, float, float) override {
        SIM_TRAP("IVEngineServer::FadeClientVolume");
    }
    int SentenceGroupPick(int, char *, int) override { SIM_TRAP("IVEngineServer::SentenceGroupPick"); }
    int SentenceGroupPickSequential(int, char *, int, int, int) override {
        SIM_TRAP("IVEngineServer::SentenceGroupPickSequential");
    }
    // Sentences and sentence groups both have a name-to-index and an index-to-name method. Their
    // messages differ just by the word Group, so read them closely.
    int SentenceIndexFromName(const char *) override { SIM_TRAP("IVEngineServer::SentenceIndexFromName"); }
    const char *SentenceNameFromIndex(int) override { SIM_TRAP("IVEngineServer::SentenceNameFromIndex"); }
    int SentenceGroupIndexFromName(const char *) override { SIM_TRAP("IVEngineServer::SentenceGroupIndexFromName"); }
    const char *SentenceGroupNameFromIndex(int) override { SIM_TRAP("IVEngineServer::SentenceGroupNameFromIndex"); }
    float SentenceLength(int) override { SIM_TRAP("IVEngineServer::SentenceLength"); }
    // Code that queues a command and then executes it stops here, at the first of the two calls.
    void ServerCommand(const char *) override { SIM_TRAP("IVEngineServer::ServerCommand"); }
    void ServerExecute() override { SIM_TRAP("IVEngineServer::ServerExecute"); }
    // The ellipsis has to stay for the override to match. The variable arguments are not read, so
    // the message names the method but not the command text.
    void ClientCommand(edict_t *, const char *, ...) override { SIM_TRAP("IVEngineServer::ClientCommand"); }
    void LightStyle(int, const char *) override { SIM_TRAP("IVEngineServer::LightStyle"); }
    void StaticDecal(const Vector &, int, int, int, bool) override { SIM_TRAP("IVEngineServer::StaticDecal"); }
    // The size is part of the bit vector's type, so ABSOLUTE_PLAYER_LIMIT must have the same value
    // here as in the interface.
    void Message_DetermineMulticastRecipients(bool, const Vector &, CBitVec<ABSOLUTE_PLAYER_LIMIT> &) override {
        SIM_TRAP("IVEngineServer::Message_DetermineMulticastRecipients");
    }
    // A message is begun, written through the returned bf_write and then ended. Trapping at the
    // beginning means that no null writer reaches the caller.
    bf_write *EntityMessageBegin(int, ServerClass *, bool) override {
        SIM_TRAP("IVEngineServer::EntityMessageBegin");
    }
    bf_write *UserMessageBegin(IRecipientFilter *, int) override { SIM_TRAP("IVEngineServer::UserMessageBegin"); }
    void MessageEnd() override { SIM_TRAP("IVEngineServer::MessageEnd"); }
    void ClientPrintf(edict_t *, const char *) override { SIM_TRAP("IVEngineServer::ClientPrintf"); }
    void Con_NPrintf(int, const char *, ...) override { SIM_TRAP("IVEngineServer::Con_NPrintf"); }
    // The struct keyword lets the type be named without its full definition, which is enough for a
    // pointer that is not followed.
    void Con_NXPrintf(const struct con_nprint_s *, const char *, ...) override {
        SIM_TRAP("IVEngineServer::Con_NXPrintf");
    }
    const char *Cmd_Args() override { SIM_TRAP("IVEngineServer::Cmd_Args"); }
    int Cmd_Argc() override { SIM_TRAP("IVEngineServer::Cmd_Argc"); }
    // This one returns char * where Cmd_Args returns const char *; an override has to keep that
    // difference.
    char *Cmd_Argv(int) override { SIM_TRAP("IVEngineServer::Cmd_Argv"); }
    void SetView(const edict_t *, const edict_t *) override { SIM_TRAP("IVEngineServer::SetView"); }
    // Returning the host's time would make a run depend on the machine, while SimClock moves by
    // whole ticks.
    float Time() override { SIM_TRAP("IVEngineServer::Time"); }
    void CrosshairAngle(const edict_t *, float, float) override { SIM_TRAP("IVEngineServer::CrosshairAngle"); }
    // With an empty body the caller would go on to read a buffer that nobody filled; the trap
    // stops it first.
    void GetGameDir(char *, int) override { SIM_TRAP("IVEngineServer::GetGameDir"); }
    int CompareFileTime(const char *, const char *, int *) override { SIM_TRAP("IVEngineServer::CompareFileTime"); }
    bool LockNetworkStringTables(bool) override { SIM_TRAP("IVEngineServer::LockNetworkStringTables"); }
    edict_t *CreateFakeClient(const char *) override { SIM_TRAP("IVEngineServer::CreateFakeClient"); }
    // The client is given by index here, but by edict in SetFakeClientConVarValue further down.
    const char *GetClientConVarValue(int, const char *) override { SIM_TRAP("IVEngineServer::GetClientConVarValue"); }
    const char *ParseFile(const char *, char *, int) override { SIM_TRAP("IVEngineServer::ParseFile"); }
    bool CopyFile(const char *, const char *) override { SIM_TRAP("IVEngineServer::CopyFile"); }
    // A visibility set is reset first and then has origins added to it, so such a sequence already
    // stops at this call.
    void ResetPVS(byte *, int) override { SIM_TRAP("IVEngineServer::ResetPVS"); }
    void AddOriginToPVS(const Vector &) override { SIM_TRAP("IVEngineServer::AddOriginToPVS"); }
    void SetAreaPortalState(int, int) override { SIM_TRAP("IVEngineServer::SetAreaPortalState"); }
    // Nothing is passed to SimObserver from here: no effect is recorded and no client's budget is
    // used.
    void PlaybackTempEntity(IRecipientFilter &, float, const void *, const SendTable *, int) override {
        SIM_TRAP("IVEngineServer::PlaybackTempEntity");
    }
    int CheckHeadnodeVisible(int, const byte *, int) override { SIM_TRAP("IVEngineServer::CheckHeadnodeVisible"); }
    int CheckAreasConnected(int, int) override { SIM_TRAP("IVEngineServer::CheckAreasConnected"); }
    int GetArea(const Vector &) override { SIM_TRAP("IVEngineServer::GetArea"); }
    void GetAreaBits(int, unsigned char *, int) override { SIM_TRAP("IVEngineServer::GetAreaBits"); }
    bool GetAreaPortalPlane(const Vector &, int, VPlane *) override {
        SIM_TRAP("IVEngineServer::GetAreaPortalPlane");
    }
    void ApplyTerrainMod(TerrainModType, const CTerrainModParams &) override {
        SIM_TRAP("IVEngineServer::ApplyTerrainMod");
    }
    // Returning false could be taken for a load that failed; the trap shows that the operation is
    // not offered at all.
    bool LoadGameState(const char *, bool) override { SIM_TRAP("IVEngineServer::LoadGameState"); }
    void LoadAdjacentEnts(const char *, const char *) override { SIM_TRAP("IVEngineServer::LoadAdjacentEnts"); }
    void ClearSaveDir() override { SIM_TRAP("IVEngineServer::ClearSaveDir"); }
    const char *GetMapEntitiesString() override { SIM_TRAP("IVEngineServer::GetMapEntitiesString"); }
    client_textmessage_t *TextMessageGet(const char *) override { SIM_TRAP("IVEngineServer::TextMessageGet"); }
    void LogPrint(const char *) override { SIM_TRAP("IVEngineServer::LogPrint"); }
    void BuildEntityClusterList(edict_t *, PVSInfo_t *) override {
        SIM_TRAP("IVEngineServer::BuildEntityClusterList");
    }
    // Notifications without a result trap as well. An empty body would compile, but the caller's
    // news would be lost without a sign.
    void SolidMoved(edict_t *, ICollideable *, const Vector *) override { SIM_TRAP("IVEngineServer::SolidMoved"); }
    void TriggerMoved(edict_t *) override { SIM_TRAP("IVEngineServer::TriggerMoved"); }
    // Override this together with DestroySpatialPartition, or a partition that was given out will
    // trap on its release.
    ISpatialPartition *CreateSpatialPartition(const Vector &, const Vector &) override {
        SIM_TRAP("IVEngineServer::CreateSpatialPartition");
    }
    void DestroySpatialPartition(ISpatialPartition *) override {
        SIM_TRAP("IVEngineServer::DestroySpatialPartition");
    }
    void DrawMapToScratchPad(IScratchPad3D *, unsigned long) override {
        SIM_TRAP("IVEngineServer::DrawMapToScratchPad");
    }
    // 1 << 11 is 2048 bits. The number is part of the returned type and has to agree with the
    // interface's.
    const CBitVec<(1 << 11)> *GetEntityTransmitBitsForClient(int) override {
        SIM_TRAP("IVEngineServer::GetEntityTransmitBitsForClient");
    }
    bool IsPaused() override { SIM_TRAP("IVEngineServer::IsPaused"); }
    void ForceExactFile(const char *) override { SIM_TRAP("IVEngineServer::ForceExactFile"); }
    void ForceModelBounds(const char *, const Vector &, const Vector &) override {
        SIM_TRAP("IVEngineServer::ForceModelBounds");
    }
    void ClearSaveDirAfterClientLoad() override { SIM_TRAP("IVEngineServer::ClearSaveDirAfterClientLoad"); }
    void SetFakeClientConVarValue(edict_t *, const char *, const char *) override {
        SIM_TRAP("IVEngineServer::SetFakeClientConVarValue");
    }
    void InsertServerCommand(const char *) override { SIM_TRAP("IVEngineServer::InsertServerCommand"); }
    void ForceSimpleMaterial(const char *) override { SIM_TRAP("IVEngineServer::ForceSimpleMaterial"); }
    int IsInCommentaryMode() override { SIM_TRAP("IVEngineServer::IsInCommentaryMode"); }
    void SetAreaPortalStates(const int *, const int *, int) override {
        SIM_TRAP("IVEngineServer::SetAreaPortalStates");
    }
    void NotifyEdictFlagsChange(int) override { SIM_TRAP("IVEngineServer::NotifyEdictFlagsChange"); }
    // A null result would move the failure to wherever the caller first uses the pointer; here it
    // shows at the call itself. The same goes for the other methods that return pointers.
    const CCheckTransmitInfo *GetPrevCheckTransmitInfo(edict_t *) override {
        SIM_TRAP("IVEngineServer::GetPrevCheckTransmitInfo");
    }
    CSharedEdictChangeInfo *GetSharedEdictChangeInfo() override {
        SIM_TRAP("IVEngineServer::GetSharedEdictChangeInfo");
    }
    void AllowImmediateEdictReuse() override { SIM_TRAP("IVEngineServer::AllowImmediateEdictReuse"); }
    bool IsInternalBuild() override { SIM_TRAP("IVEngineServer::IsInternalBuild"); }
    IChangeInfoAccessor *GetChangeAccessor(const edict_t *) override {
        SIM_TRAP("IVEngineServer::GetChangeAccessor");
    }
    // The cookie matches a request with an answer that comes later. A made-up one would leave the
    // caller waiting for an answer that nobody sends.
    QueryCvarCookie_t StartQueryCvarValue(edict_t *, const char *) override {
        SIM_TRAP("IVEngineServer::StartQueryCvarValue");
    }
};

}  // namespace simhost

// Inert stand-ins for the game server's interfaces, as null_interfaces.h has them for the
// engine's: every operation answers "nothing", and a fake overrides only what its test needs.
#pragma once
#include "public/eiface.h"

namespace simtest {

// DLLInit, GameInit and LevelInit answer true, not the empty answer, so a caller that stops on a
// failed start carries on. No call is remembered: starting, restoring or shutting down changes no
// later answer, and the calls work in whatever order they come.
class NullServerGameDLL : public IServerGameDLL {
public:
    bool DLLInit(CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, CGlobalVars *) override { return true; }
    bool GameInit() override { return true; }
    bool LevelInit(const char *, const char *, const char *, const char *, bool, bool) override { return true; }
    void ServerActivate(edict_t *, int, int) override {}
    void GameFrame(bool) override {}
    void PreClientUpdate(bool) override {}
    void LevelShutdown() override {}
    void GameShutdown() override {}
    void DLLShutdown() override {}
    // Seconds per tick, about 66.7 ticks a second (1 / 0.015). It is not zero, so code that
    // divides by it to turn a time into ticks gets a finite number: 3 seconds make 200 ticks.
    float GetTickInterval() const override { return 0.015f; }
    ServerClass *GetAllServerClasses() override { return nullptr; }
    const char *GetGameDescription() override { return ""; }
    void CreateNetworkStringTables() override {}
    // Gives no save data. The other save and restore methods here never touch their
    // CSaveRestoreData argument, so this null can be passed on to them.
    CSaveRestoreData *SaveInit(int) override { return nullptr; }
    void SaveWriteFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int) override {}
    void SaveReadFields(CSaveRestoreData *, const char *, void *, datamap_t *, typedescription_t *, int) override {}
    void SaveGlobalState(CSaveRestoreData *) override {}
    void RestoreGlobalState(CSaveRestoreData *) override {}
    void PreSave(CSaveRestoreData *) override {}
    void Save(CSaveRestoreData *) override {}
    void GetSaveComment(char *comment, int maxlength) override {
        // Ends the text at its first byte so the caller reads an empty string; bytes after that
        // keep their old values. A null buffer or a length of 0 or less is left alone, since not
        // even the terminator would fit.
        if (comment && maxlength > 0) comment[0] = 0;
    }
    void WriteSaveHeaders(CSaveRestoreData *) override {}
    void ReadRestoreHeaders(CSaveRestoreData *) override {}
    void Restore(CSaveRestoreData *, bool) override {}
    bool IsRestoring() override { return false; }
    int CreateEntityTransitionList(CSaveRestoreData *, int) override { return 0; }
    void BuildAdjacentMapList() override {}
    // On false neither the name buffer nor the size reference is written, so a caller must check
    // the result before reading either.
    bool GetUserMessageInfo(int, char *, int, int &) override { return false; }
    CStandardSendProxies *GetStandardSendProxies() override { return nullptr; }
    void PostInit() override {}
    void Think(bool) override {}
    void GetSaveCommentEx(char *comment, int maxlength, float, float) override {
        if (comment && maxlength > 0) comment[0] = 0;
    }
};

class NullServerGameClients : public IServerGameClients {
public:
    void GetPlayerLimits(int &minplayers, int &maxplayers, int &defaultMaxPlayers) const override {
        // All three references are overwritten, so values the caller had set beforehand are lost.
        // A test that needs room for players has to override this.
        minplayers = maxplayers = defaultMaxPlayers = 0;
    }
    // Accepts each connection and leaves the text buffer unwritten; it holds whatever the caller
    // put there.
    bool ClientConnect(edict_t *, const char *, const char *, char *, int) override { return true; }
    void ClientActive(edict_t *, bool) override {}
    void ClientDisconnect(edict_t *) override {}
    void ClientPutInServer(edict_t *, const char *) override {}
    void ClientCommand(edict_t *) override {}
    void SetCommandClient(int) override {}
    void ClientSettingsChanged(edict_t *) override {}
    void ClientSetupVisibility(edict_t *, edict_t *, unsigned char *, int) override {}
    // Consumes nothing from the bf_read, so its read position stays where it was.
    float ProcessUsercmds(edict_t *, bf_read *, int, int, int, bool, bool) override { return 0.0f; }
    void PostClientMessagesSent() override {}
    CPlayerState *GetPlayerState(edict_t *) override { return nullptr; }
    void ClientEarPosition(edict_t *, Vector *) override {}
    int GetReplayDelay(edict_t *, int &entity) override {
        // The reference is an output, so it is set even though there is no delay to report;
        // otherwise the caller could read an uninitialised int.
        entity = 0;
        return 0;
    }
    void GetBugReportInfo(char *buf, int buflen) override {
        if (buf && buflen > 0) buf[0] = 0;
    }
};

// Bounds and solidity of nothing at the origin.
class NullCollideable : public ICollideable {
public:
    IHandleEntity *GetEntityHandle() override { return nullptr; }
    // OBBMins, OBBMaxs and GetCollisionOrigin hand out the same member, so the references are
    // valid only while this object lives.
    const Vector &OBBMins() const override { return zero_; }
    const Vector &OBBMaxs() const override { return zero_; }
    // Neither vector is written, here or in WorldSpaceSurroundingBounds; a caller that reads them
    // afterwards sees its own earlier values.
    void WorldSpaceTriggerBounds(Vector *, Vector *) const override {}
    bool TestCollision(const Ray_t &, unsigned int, trace_t &) override { return false; }
    bool TestHitboxes(const Ray_t &, unsigned int, trace_t &) override { return false; }
    int GetCollisionModelIndex() override { return 0; }
    const model_t *GetCollisionModel() override { return nullptr; }
    const Vector &GetCollisionOrigin() const override { return zero_; }
    const QAngle &GetCollisionAngles() const override { return angles_; }
    const matrix3x4_t &CollisionToWorldTransform() const override {
        // A reference cannot be null, so storage has to stand behind it: 3 rows of 4 floats, hence
        // the 12 in transform_. They are all zero, which is not the identity: a point such as (5,
        // 6, 7) transformed by it lands on (0, 0, 0).
        return *reinterpret_cast<const matrix3x4_t *>(transform_);
    }
    SolidType_t GetSolid() const override { return SOLID_NONE; }
    int GetSolidFlags() const override { return 0; }
    IClientUnknown *GetIClientUnknown() override { return nullptr; }
    int GetCollisionGroup() const override { return 0; }
    void WorldSpaceSurroundingBounds(Vector *, Vector *) override {}
    bool ShouldTouchTriggers() const override { return false; }
    const matrix3x4_t *GetRootParentToWorldTransform() const override { return nullptr; }

private:
    Vector zero_;
    QAngle angles_;
    float transform_[12] = {};
};

}  // namespace simtest

// Inert stand-ins for the platform interfaces that test fakes build on: every operation answers
// "nothing" (0, false, null, an empty string; no player for a user id). A fake derives from one
// and overrides only what its test needs, so each fake says what it does differently.
#pragma once
#include <cstdarg>

#include "metamod/ISmmAPI.h"
#include "../../host/engine/traps/engine_server_traps.h"
#include "public/eiface.h"

namespace simtest {

// Slots the plug-in and the game do not use trap, as on the simulated server.
class NullEngineServer : public simhost::EngineServerTraps {
public:
    // The precache calls keep no record, so IsModelPrecached still answers false for a name just
    // given to PrecacheModel.
    int PrecacheModel(const char *, bool) override { return 0; }
    int PrecacheDecal(const char *, bool) override { return 0; }
    int PrecacheGeneric(const char *, bool) override { return 0; }
    bool IsModelPrecached(const char *) const override { return false; }
    bool IsDecalPrecached(const char *) const override { return false; }
    void GetGameDir(char *dir, int maxlength) override {
        if (dir && maxlength > 0) dir[0] = 0;
    }
    // Answers yes, unlike the other queries here, so code that branches on the server's kind takes
    // the dedicated path.
    bool IsDedicatedServer() override { return true; }
    void ServerCommand(const char *) override {}
    void ServerExecute() override {}
    int Cmd_Argc() override { return 0; }
    char *Cmd_Argv(int) override {
        // The return type is a writable char pointer, which a string literal cannot supply. The
        // byte is static, shared by all instances and every argument index, and has room for the
        // terminator alone.
        static char empty[1] = {0};
        return empty;
    }
    const char *Cmd_Args() override { return ""; }
    // Gives 0 for every edict, while PEntityOfEntIndex gives null for every index, 0 included. The
    // two therefore do not round-trip; a fake with real edicts has to override both.
    int IndexOfEdict(const edict_t *) override { return 0; }
    edict_t *PEntityOfEntIndex(int) override { return nullptr; }
    int GetEntityCount() override { return 0; }
    edict_t *CreateEdict(int) override { return nullptr; }
    void RemoveEdict(edict_t *) override {}
    int GetPlayerUserId(const edict_t *) override { return -1; }
    // Null rather than an empty string, so the result must be checked before it is used as text.
    const char *GetPlayerNetworkIDString(const edict_t *) override { return nullptr; }
    void SetView(const edict_t *, const edict_t *) override {}
    void StaticDecal(const Vector &, int, int, int, bool) override {}
    void Message_DetermineMulticastRecipients(bool, const Vector &, CBitVec<ABSOLUTE_PLAYER_LIMIT> &) override {}
    // There is no buffer to write to. Code that writes its message without checking for null needs
    // a fake that overrides this.
    bf_write *UserMessageBegin(IRecipientFilter *, int) override { return nullptr; }
    void MessageEnd() override {}
    void ClientPrintf(edict_t *, const char *) override {}
    void LogPrint(const char *) override {}
    // The clock stands still: a wait for a later time never ends unless a fake overrides this.
    float Time() override { return 0.0f; }
};

// Keeps no state. GetLastMetaReturn answers MRES_IGNORED whatever SetLastMetaReturn was given, and
// the four factories are null function pointers, so a test that looks interfaces up through them
// must override them.
class NullSmmApi : public ISmmAPI {
public:
    void LogMsg(ISmmPlugin *, const char *, ...) override {}
    CreateInterfaceFn engineFactory(bool) override { return nullptr; }
    CreateInterfaceFn physicsFactory(bool) override { return nullptr; }
    CreateInterfaceFn fileSystemFactory(bool) override { return nullptr; }
    CreateInterfaceFn serverFactory(bool) override { return nullptr; }
    CGlobalVars *pGlobals() override { return nullptr; }
    void SetLastMetaReturn(SourceHook::META_RES) override {}
    SourceHook::META_RES GetLastMetaReturn() override { return SourceHook::MRES_IGNORED; }
    IConCommandBaseAccessor *GetCvarBaseAccessor() override { return nullptr; }
    bool RegisterConCmdBase(ISmmPlugin *, ConCommandBase *) override { return false; }
    void UnregisterConCmdBase(ISmmPlugin *, ConCommandBase *) override {}
    void ConPrint(const char *) override {}
    void ConPrintf(const char *, ...) override {}
    bool RemotePrintingAvailable() override { return false; }
    void GetApiVersions(int &major, int &minor, int &plvers, int &plmin) override {
        // All four outputs are set, so no caller is left with an uninitialised version number.
        major = minor = plvers = plmin = 0;
    }
    void GetShVersions(int &shvers, int &shimpl) override { shvers = shimpl = 0; }
    void AddListener(ISmmPlugin *, IMetamodListener *) override {}
    void *MetaFactory(const char *, int *ret, PluginId *) override {
        // The status pointer is optional. When given it gets IFACE_FAILED, so a caller that checks
        // the status and one that checks the pointer both see the failure; InterfaceSearch does
        // the same.
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    int FormatIface(char[], unsigned int) override { return 0; }
    void *InterfaceSearch(CreateInterfaceFn, const char *, int, int *ret) override {
        if (ret) *ret = IFACE_FAILED;
        return nullptr;
    }
    const char *GetBaseDir() override { return ""; }
    void PathFormat(char *buffer, size_t len, const char *, ...) override {
        // The length is unsigned, so testing it for nonzero is enough here. The format and its
        // arguments are ignored.
        if (buffer && len) buffer[0] = 0;
    }
    void ClientConPrintf(edict_t *, const char *, ...) override {}
    void *VInterfaceMatch(CreateInterfaceFn, const char *, int) override { return nullptr; }
    void EnableVSPListener() override {}
    int GetGameDLLVersion() override { return 0; }
    int GetUserMessageCount() override { return 0; }
    // Uses -1 because 0 could be a real message index. The size pointer is not written.
    int FindUserMessage(const char *, int *) override { return -1; }
    const char *GetUserMessage(int, int *) override { return nullptr; }
};

}  // namespace simtest

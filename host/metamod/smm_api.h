// ISmmAPI as Metamod lends it to every plug-in. One object serves all plug-ins; where a call
// names the calling plug-in it is looked up among the loaded ones.
#pragma once
#include <string>
#include <vector>

#include "metamod/ISmmAPI.h"
#include "synthetic_factories.h"
#include "tier1/convar.h"

namespace simhost {

class MetamodServices;
class HookControl;
class PluginManager;

class SmmApi : public ISmmAPI {
public:
    // The API version Metamod:Source 1.4 reports (its own version is 1.4.x, its API 1.5).
    static constexpr int kApiMajor = 1;
    static constexpr int kApiMinor = 5;

    // The newest SmmApi serves the synthesized factories until it is destroyed.
    SmmApi(PluginManager &plugins, MetamodServices &services, HookControl &hooks);
    ~SmmApi();
    SmmApi(const SmmApi &) = delete;
    SmmApi &operator=(const SmmApi &) = delete;

    // What a synthesized factory of this kind answers for name.
    void *SyntheticQuery(FactoryKind kind, const char *name, int *code);

    void LogMsg(ISmmPlugin *pl, const char *msg, ...) override;
    CreateInterfaceFn engineFactory(bool syn) override;
    CreateInterfaceFn physicsFactory(bool syn) override;
    CreateInterfaceFn fileSystemFactory(bool syn) override;
    CreateInterfaceFn serverFactory(bool syn) override;
    CGlobalVars *pGlobals() override;
    void SetLastMetaReturn(SourceHook::META_RES res) override { lastMetaReturn_ = res; }
    SourceHook::META_RES GetLastMetaReturn() override { return lastMetaReturn_; }
    IConCommandBaseAccessor *GetCvarBaseAccessor() override { return &accessor_; }
    bool RegisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) override;
    void UnregisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) override;
    void ConPrint(const char *str) override;
    void ConPrintf(const char *fmt, ...) override;
    bool RemotePrintingAvailable() override { return true; }
    void GetApiVersions(int &major, int &minor, int &plvers, int &plmin) override;
    void GetShVersions(int &shvers, int &shimpl) override;
    void AddListener(ISmmPlugin *plugin, IMetamodListener *pListener) override;
    void *MetaFactory(const char *iface, int *ret, PluginId *id) override;
    int FormatIface(char iface[], unsigned int maxlength) override;
    void *InterfaceSearch(CreateInterfaceFn fn, const char *iface, int max, int *ret) override;
    const char *GetBaseDir() override;
    void PathFormat(char *buffer, size_t len, const char *fmt, ...) override;
    void ClientConPrintf(edict_t *client, const char *fmt, ...) override;
    void *VInterfaceMatch(CreateInterfaceFn fn, const char *iface, int min) override;
    void EnableVSPListener() override;
    int GetGameDLLVersion() override;
    int GetUserMessageCount() override;
    int FindUserMessage(const char *name, int *size) override;
    const char *GetUserMessage(int index, int *size) override;

private:
    // Registers with the engine's console what a plug-in hands to this accessor.
    class CvarAccessor final : public IConCommandBaseAccessor {
    public:
        explicit CvarAccessor(MetamodServices &services) : services_(services) {}
        bool RegisterConCommandBase(ConCommandBase *pVar) override;

    private:
        MetamodServices &services_;
    };
    struct UserMessage {
        std::string name;
        int size;
    };

    CreateInterfaceFn ServerSide(FactoryKind kind);
    // The game's user messages, read once through IServerGameDLL::GetUserMessageInfo.
    const std::vector<UserMessage> &UserMessages();

    PluginManager &plugins_;
    MetamodServices &services_;
    HookControl &hooks_;
    CvarAccessor accessor_;
    SourceHook::META_RES lastMetaReturn_ = SourceHook::MRES_IGNORED;
    std::string baseDir_;
    bool messagesRead_ = false;
    std::vector<UserMessage> messages_;
};

}  // namespace simhost

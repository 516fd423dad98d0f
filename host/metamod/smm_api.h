// ISmmAPI as Metamod lends it to every plug-in. One object serves all plug-ins; where a call
// names the calling plug-in it is looked up among the loaded ones.
#pragma once
#include "metamod/ISmmAPI.h"
#include "synthetic_factories.h"

namespace simhost {

class MetamodServices;
class HookControl;
class PluginManager;

class SmmApi : public ISmmAPI {
public:
    // The Metamod:Source version this stands in for (1.4).
    static constexpr int kApiMajor = 1;
    static constexpr int kApiMinor = 4;

    // The newest SmmApi serves the synthesized factories until it is destroyed.
    SmmApi(PluginManager &plugins, MetamodServices &services, HookControl &hooks);
    ~SmmApi() override;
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
    void ConPrint(const char *str) override;
    void ConPrintf(const char *fmt, ...) override;
    bool RegisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) override;
    void UnregisterConCmdBase(ISmmPlugin *plugin, ConCommandBase *pCommand) override;
    void AddListener(ISmmPlugin *plugin, IMetamodListener *pListener) override;
    void *MetaFactory(const char *iface, int *ret, PluginId *id) override;
    int FormatIface(char iface[], unsigned int maxlength) override;
    void GetApiVersions(int &major, int &minor, int &plvers, int &plmin) override;
    void GetShVersions(int &shvers, int &shimpl) override;

private:
    CreateInterfaceFn ServerSide(FactoryKind kind);

    PluginManager &plugins_;
    MetamodServices &services_;
    HookControl &hooks_;
};

}  // namespace simhost

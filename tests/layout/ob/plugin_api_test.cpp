// The Metamod:Source 1.10-1.12 plug-in API, as the headers under sdk/ob/metamod/ compile them,
// against the slots the loader calls in sdk/abi/orange-box/plugin_api.tsv.
#include <gtest/gtest.h>

#include "ob/metamod/IMetamodListener.h"
#include "ob/metamod/ISmmAPI.h"
#include "ob/metamod/ISmmPlugin.h"
#include "ob_probes.h"

// Inside ob, so its names hide the Episode One classes of the same names the shared headers
// forward-declare.
namespace ob {
namespace {

// Builds the list of plug-in API methods to check, pairing each method's name and parameter text
// with the table slot the compiler gave it. The first test passes the list to CheckMethods
// together with the rows of plugin_api.tsv; the second does not use it and asks a minimal plug-in
// for its API version instead. A slot is taken from the member pointer, not from the place in this
// list, so a method that moves in its header changes its probe with no edit here.
std::vector<layout::MethodProbe> PluginApiProbes() {
    // PROBE(ISmmPlugin, Unload, ...) stores the two names as text and takes the slot from
    // &ISmmPlugin::Unload. A misspelt class or method therefore fails to compile, but the
    // parameter text is a plain string that must be kept in step by hand. The class name is needed
    // to tell rows apart, because Load, Unload, Pause, Unpause and QueryRunning occur in both
    // ISmmPlugin and ISmmPluginManager.
    return {
        // clang-format off
        // ISmmPlugin
        PROBE(ISmmPlugin, GetApiVersion, ""),
#if defined(_WIN32)
        DESTRUCTOR_PROBE(ISmmPlugin),
#endif
        PROBE(ISmmPlugin, Load, "PluginId, ISmmAPI *, char *, size_t, bool"),
        PROBE(ISmmPlugin, AllPluginsLoaded, ""),
        PROBE(ISmmPlugin, QueryRunning, "char *, size_t"),
        PROBE(ISmmPlugin, Unload, "char *, size_t"),
        PROBE(ISmmPlugin, Pause, "char *, size_t"),
        PROBE(ISmmPlugin, Unpause, "char *, size_t"),
        PROBE(ISmmPlugin, GetAuthor, ""),
        PROBE(ISmmPlugin, GetName, ""),
        PROBE(ISmmPlugin, GetDescription, ""),
        PROBE(ISmmPlugin, GetURL, ""),
        PROBE(ISmmPlugin, GetLicense, ""),
        PROBE(ISmmPlugin, GetVersion, ""),
        PROBE(ISmmPlugin, GetDate, ""),
        PROBE(ISmmPlugin, GetLogTag, ""),
        // IMetamodListener
        PROBE(IMetamodListener, OnPluginLoad, "PluginId"),
        PROBE(IMetamodListener, OnPluginUnload, "PluginId"),
        PROBE(IMetamodListener, OnPluginPause, "PluginId"),
        PROBE(IMetamodListener, OnPluginUnpause, "PluginId"),
        PROBE(IMetamodListener, OnLevelInit, "const char *, const char *, const char *, const char *, bool, bool"),
        PROBE(IMetamodListener, OnLevelShutdown, ""),
        PROBE(IMetamodListener, OnEngineQuery, "const char *, int *"),
        PROBE(IMetamodListener, OnPhysicsQuery, "const char *, int *"),
        PROBE(IMetamodListener, OnFileSystemQuery, "const char *, int *"),
        PROBE(IMetamodListener, OnGameDLLQuery, "const char *, int *"),
        PROBE(IMetamodListener, OnMetamodQuery, "const char *, int *"),
        PROBE(IMetamodListener, OnVSPListening, "IServerPluginCallbacks *"),
        PROBE(IMetamodListener, OnUnlinkConCommandBase, "PluginId, ConCommandBase *"),
        // ISmmAPI
        PROBE(ISmmAPI, LogMsg, "ISmmPlugin *, const char *, ..."),
        PROBE(ISmmAPI, GetEngineFactory, "bool"),
        PROBE(ISmmAPI, GetPhysicsFactory, "bool"),
        PROBE(ISmmAPI, GetFileSystemFactory, "bool"),
        PROBE(ISmmAPI, GetServerFactory, "bool"),
        PROBE(ISmmAPI, GetCGlobals, ""),
        PROBE(ISmmAPI, RegisterConCommandBase, "ISmmPlugin *, ConCommandBase *"),
        PROBE(ISmmAPI, UnregisterConCommandBase, "ISmmPlugin *, ConCommandBase *"),
        PROBE(ISmmAPI, ConPrint, "const char *"),
        PROBE(ISmmAPI, ConPrintf, "const char *, ..."),
        PROBE(ISmmAPI, GetApiVersions, "int &, int &, int &, int &"),
        PROBE(ISmmAPI, GetShVersions, "int &, int &"),
        PROBE(ISmmAPI, AddListener, "ISmmPlugin *, IMetamodListener *"),
        PROBE(ISmmAPI, MetaFactory, "const char *, int *, PluginId *"),
        PROBE(ISmmAPI, FormatIface, "char *, size_t"),
        PROBE(ISmmAPI, InterfaceSearch, "CreateInterfaceFn, const char *, int, int *"),
        PROBE(ISmmAPI, GetBaseDir, ""),
        PROBE(ISmmAPI, PathFormat, "char *, size_t, const char *, ..."),
        PROBE(ISmmAPI, ClientConPrintf, "edict_t *, const char *, ..."),
        PROBE(ISmmAPI, VInterfaceMatch, "CreateInterfaceFn, const char *, int"),
        PROBE(ISmmAPI, EnableVSPListener, ""),
        PROBE(ISmmAPI, GetGameDLLVersion, ""),
        PROBE(ISmmAPI, GetUserMessageCount, ""),
        PROBE(ISmmAPI, FindUserMessage, "const char *, int *"),
        PROBE(ISmmAPI, GetUserMessage, "int, int *"),
        PROBE(ISmmAPI, GetVSPVersion, ""),
        PROBE(ISmmAPI, GetSourceEngineBuild, ""),
        PROBE(ISmmAPI, GetVSPInfo, "int *"),
        PROBE(ISmmAPI, Format, "char *, size_t, const char *, ..."),
        PROBE(ISmmAPI, FormatArgs, "char *, size_t, const char *, va_list"),
        // ISmmPluginManager
        PROBE(ISmmPluginManager, Load, "const char *, PluginId, bool &, char *, size_t"),
        PROBE(ISmmPluginManager, Unload, "PluginId, bool, char *, size_t"),
        PROBE(ISmmPluginManager, Pause, "PluginId, char *, size_t"),
        PROBE(ISmmPluginManager, Unpause, "PluginId, char *, size_t"),
        PROBE(ISmmPluginManager, UnloadAll, ""),
        PROBE(ISmmPluginManager, Query, "PluginId, const char **, Pl_Status *, PluginId *"),
        PROBE(ISmmPluginManager, QueryRunning, "PluginId, char *, size_t"),
        PROBE(ISmmPluginManager, QueryHandle, "PluginId, void **"),
        // clang-format on
    };
}

}  // namespace
}  // namespace ob

namespace {

using namespace ob;

TEST(ObPluginApiLayout, EveryMethodSitsAtTheSlotMetamodCalls) {
    layout::Table table = layout::Table::Load("plugin_api.tsv");
    // PluginApiProbes sits in an unnamed namespace inside ob, so ob:: reaches it from here but no
    // other source file can.
    std::vector<std::string> faults = layout::CheckMethods(table, ob::PluginApiProbes());
    // CheckMethods returns its faults as a list, so one failure message can report them together
    // rather than stopping at the first wrong slot.
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

// 1.10 refuses anything above 15 and every loader anything below 14.
TEST(ObPluginApiLayout, TheDefaultApiVersionLoadsOnEveryMetamodOfThisGeneration) {
    // GetApiVersion is left out on purpose of the overrides: the value under test is the default
    // in ISmmPlugin, and an override here would make the test check itself. The object is created,
    // so whatever this struct leaves out must have a body in the interface.
    struct Plugin : ISmmPlugin {
        // Nothing in the test calls Load or the getters; they are here so that the struct can be
        // instantiated. The override keyword turns a changed signature in the header into a
        // compile error.
        bool Load(PluginId, ISmmAPI *, char *, size_t, bool) override { return true; }
        const char *GetAuthor() override { return ""; }
        const char *GetName() override { return ""; }
        const char *GetDescription() override { return ""; }
        const char *GetURL() override { return ""; }
        const char *GetLicense() override { return ""; }
        const char *GetVersion() override { return ""; }
        const char *GetDate() override { return ""; }
        const char *GetLogTag() override { return ""; }
    } plugin;
    // Through the base reference the call is looked up in ISmmPlugin and dispatched by its table,
    // as it is for a loader that knows just the interface.
    ISmmPlugin &asSeenByMetamod = plugin;
    // By the limits above, 14 and 15 both load everywhere, while 16 would be refused by 1.10 and
    // 13 by every loader. The test pins the upper of the two accepted values.
    EXPECT_EQ(15, asSeenByMetamod.GetApiVersion());
}

}  // namespace

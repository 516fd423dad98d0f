// The Metamod:Source plug-in API, as the headers under sdk/metamod/ compile it, against the
// slots Metamod:Source 1.4 calls in sdk/abi/plugin_api.tsv.
#include <gtest/gtest.h>

#include "layout_check.h"
#include "metamod/IMetamodListener.h"
#include "metamod/ISmmAPI.h"
#include "metamod/ISmmPlugin.h"

namespace {

// Compares the table slot this compiler gives the listed methods of ISmmPlugin, IMetamodListener
// and ISmmAPI with the slots in a data file. PROBE builds one record: the names by stringizing its
// arguments, the slot by passing &C::M to layout::slot_in. PluginApiProbes gathers the records,
// and the first test gives them with the loaded table to layout::CheckMethods, whose list of
// faults must be empty. The second test reads no file and checks object sizes alone. Since &C::M
// names no signature, PROBE fits only methods without overloads.
#define PROBE(C, M, P) \
    layout::MethodProbe { #C, #M, P, layout::slot_in<C>(&C::M) }

// The slot comes from the member pointer, not from a probe's position in this list. A method
// renamed in the header stops this from compiling, but the parameter text is typed by hand, so a
// changed signature there leaves the old text here until someone edits it.
std::vector<layout::MethodProbe> PluginApiProbes() {
    return {
        PROBE(ISmmPlugin, GetApiVersion, ""),
        PROBE(ISmmPlugin, Load, "PluginId, ISmmAPI *, char *, size_t, bool"),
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
        PROBE(ISmmPlugin, AllPluginsLoaded, ""),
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
        PROBE(ISmmAPI, LogMsg, "ISmmPlugin *, const char *, ..."),
        PROBE(ISmmAPI, engineFactory, "bool"),
        PROBE(ISmmAPI, physicsFactory, "bool"),
        PROBE(ISmmAPI, fileSystemFactory, "bool"),
        PROBE(ISmmAPI, serverFactory, "bool"),
        PROBE(ISmmAPI, pGlobals, ""),
        PROBE(ISmmAPI, SetLastMetaReturn, "META_RES"),
        PROBE(ISmmAPI, GetLastMetaReturn, ""),
        PROBE(ISmmAPI, GetCvarBaseAccessor, ""),
        PROBE(ISmmAPI, RegisterConCmdBase, "ISmmPlugin *, ConCommandBase *"),
        PROBE(ISmmAPI, UnregisterConCmdBase, "ISmmPlugin *, ConCommandBase *"),
        PROBE(ISmmAPI, ConPrint, "const char *"),
        PROBE(ISmmAPI, ConPrintf, "const char *, ..."),
        PROBE(ISmmAPI, RemotePrintingAvailable, ""),
        PROBE(ISmmAPI, GetApiVersions, "int &, int &, int &, int &"),
        PROBE(ISmmAPI, GetShVersions, "int &, int &"),
        PROBE(ISmmAPI, AddListener, "ISmmPlugin *, IMetamodListener *"),
        PROBE(ISmmAPI, MetaFactory, "const char *, int *, PluginId *"),
        PROBE(ISmmAPI, FormatIface, "char [], unsigned int"),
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
    };
}

TEST(PluginApiLayout, EveryMethodSitsWhereMetamodCallsIt) {
    layout::Table table = layout::Table::Load("plugin_api.tsv");
    // A probe whose slot differs from its row gives a fault, and so does a probe that has no row;
    // slot_reading_test.cpp holds CheckMethods to both.
    std::vector<std::string> faults = layout::CheckMethods(table, PluginApiProbes());
    EXPECT_TRUE(faults.empty()) << layout::Describe(faults);
}

// Tables only: nothing but the table pointer in each object.
TEST(PluginApiLayout, NoDataBesideTheTable) {
    // A data member or a second base with its own table would make the object larger than one
    // pointer: with 4-byte pointers, one added int gives 8. An added virtual method leaves the
    // size alone, so only the slot test can notice it.
    EXPECT_EQ(sizeof(ISmmAPI), sizeof(void *));
    EXPECT_EQ(sizeof(ISmmPlugin), sizeof(void *));
    EXPECT_EQ(sizeof(IMetamodListener), sizeof(void *));
}

}  // namespace

// Servers that offer the file system and the console registry only under a later version, with
// another table layout; servers that offer a version the plug-in knows no layout for; and a
// second copy of the plug-in whose console names are taken.
#include <filesystem>

#include "crimzor_fixture.h"

using crimzor_test::CountHooks;
using crimzor_test::CrimzorId;
using crimzor_test::HooksOf;
using crimzor_test::MetaLoadCommand;
using simtest::HasLine;

namespace {

class InterfaceVersions : public simtest::ServerFixture {};

TEST_F(InterfaceVersions, ThePluginWorksThroughTheLaterLayouts) {
    // Stepping from 012 and 002 ends at 017 and 003, whose tables differ from the ones asked for.
    options.interfaces.withheld = {"VFileSystem012", "VEngineCvar002"};
    options.map = "de_dust";
    StartServer();
    EXPECT_TRUE(HasLine(ConsoleLines(), "Successfully Loaded."));
    // The walk of the console list went through VEngineCvar003's GetCommands.
    EXPECT_TRUE(HasLine(ConsoleLines(), "[VRAX] Found Say command."));
    int id = CrimzorId(Server());
    ASSERT_GT(id, 0);
    EXPECT_EQ(CountHooks(HooksOf(Server().ListHooks(), id), "ConCommand::Dispatch"), 1);
    Run("meta unload " + std::to_string(id));
    EXPECT_EQ(CrimzorId(Server()), 0);
}

TEST_F(InterfaceVersions, AVersionWithoutAKnownLayoutStopsTheLoad) {
    struct Case {
        const char *name;
        const char *offered;   // the interface offered only under `as`
        const char *as;
        const char *withheld;  // the later version the plug-in knows, kept back
    };
    const Case cases[] = {
        {"file system", "VFileSystem012", "VFileSystem014", "VFileSystem017"},
        {"console registry", "VEngineCvar002", "VEngineCvar004", "VEngineCvar003"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        simtest::GameLayout gameLayout;
        simtest::GameRoot root(gameLayout);
        simhost::SimServerOptions serverOptions;
        serverOptions.gameDir = root.GameDir();
        serverOptions.interfaces.renamed[c.offered] = c.as;
        serverOptions.interfaces.withheld.insert(c.withheld);
        simhost::SimServer server(serverOptions);
        server.Start();
        EXPECT_TRUE(HasLine(server.ConsoleLines(), "Failed to load plugin"));
        EXPECT_TRUE(HasLine(server.ConsoleLines(),
                            std::string("Interface ") + c.as + " has a layout Crimzor does not know"));
        EXPECT_EQ(CrimzorId(server), 0);
        EXPECT_TRUE(crimzor_test::PluginHooks(server.ListHooks()).empty());
        EXPECT_EQ(server.Registry().FindVar("vrax_enabled"), nullptr);
        server.Shutdown();
    }
}

TEST_F(InterfaceVersions, ASecondCopyOfThePluginGetsNoneOfTheFirstOnesNames) {
    layout.withLoaderFile = false;
    LayOut();
    namespace fs = std::filesystem;
    fs::path copy = fs::path(Root().GameDir()) / "addons" / "crimzor2" / "bin";
    fs::create_directories(copy);
    fs::copy_file(simtest::PluginPath(), copy / simtest::PluginFileName());
    StartServer();

    Run(MetaLoadCommand());
    int first = CrimzorId(Server());
    ASSERT_GT(first, 0);
    ConVar *variable = Server().Registry().FindVar("vrax_enabled");
    ASSERT_NE(variable, nullptr);

    Run("meta load addons/crimzor2/bin/crimzor_mm");
    EXPECT_TRUE(HasLine(ConsoleLines(), "Refused console entry \"vrax_enabled\": the name is taken."));
    EXPECT_EQ(Server().Registry().FindVar("vrax_enabled"), variable);
    // One entry per name in the engine's list.
    int named = 0;
    for (ConCommandBase *e = Server().Registry().GetCommands(); e; e = e->GetNext())
        named += std::string(e->GetName()) == "vrax_enabled";
    EXPECT_EQ(named, 1);

    // The console reaches the first copy's variable, and keeps it when the second one goes.
    Run("vrax_enabled 0");
    int second = 0;
    for (const auto &p : Server().MetamodHost()->Plugins())
        if (p.id != first) second = p.id;
    ASSERT_GT(second, 0);
    Run("meta unload " + std::to_string(second));
    ASSERT_EQ(Server().Registry().FindVar("vrax_enabled"), variable);
    EXPECT_EQ(variable->GetInt(), 0);
    Run("meta unload " + std::to_string(first));
    EXPECT_EQ(Server().Registry().FindVar("vrax_enabled"), nullptr);
}

}  // namespace

// The whole simulated server with the game image but no plug-in: console scripts, players,
// levels and the interface options, as the end-to-end tests will use them.
#include <gtest/gtest.h>

#include "public/eiface.h"
#include "sim_testkit.h"
#include "tier1/convar.h"

using simtest::HasLine;
using simtest::HasLinesInOrder;

namespace {

class ServerScriptTest : public simtest::ServerFixture {
protected:
    // Set in the constructor, before any test body runs. The server is not started here, so a test
    // can still change the layout or options before it calls StartServer.
    ServerScriptTest() {
        layout.withPlugin = false;
        layout.withLoaderFile = false;
        options.map = "de_dust";
    }
};

TEST_F(ServerScriptTest, RunsAConsoleScriptFromTheDisk) {
    // The bounds are 1 and 100, so the 250 set by the script must end up as 100. The variable is
    // registered by hand below, since no plug-in is loaded to do it.
    ConVar threshold("sim_test_threshold", "20", 0, "Health left when bleeding starts.", true, 1.0f, true, 100.0f);
    // Beyond the clamp, the script checks that a trailing // comment is ignored, that a semicolon
    // inside quotes does not split the command, that an unknown command does not stop the script,
    // and that exec accepts a name without its .cfg ending.
    LayOut().WriteFile("cfg/scenario/first.cfg",
                       "echo script begins\n"
                       "sim_test_threshold 250 // clamped to the maximum\n"
                       "sim_test_threshold\n"
                       "this_is_not_a_command \"with; quotes\"\n"
                       "exec scenario/second\n"
                       "echo script ends\n");
    LayOut().WriteFile("cfg/scenario/second.cfg", "say hello from the console\n");
    StartServer();
    ASSERT_TRUE(Server().ImageLoaded());
    Server().Registry().RegisterConCommandBase(&threshold);
    Run("exec scenario/first.cfg");
    // The line from second.cfg is expected before "script ends", so a nested exec runs in place
    // and is not queued behind the rest of the calling script.
    EXPECT_TRUE(HasLinesInOrder(ConsoleLines(), {"Execing config: scenario/first.cfg", "script begins",
                                                 "\"sim_test_threshold\" = \"100.000000\" ( def. \"20\" )",
                                                 " - Health left when bleeding starts.",
                                                 "Unknown command \"this_is_not_a_command\"",
                                                 "Execing config: scenario/second", "Console: hello from the console",
                                                 "script ends"}));
    EXPECT_TRUE(HasLine(LogLines(), "\"Console<0><Console><Console>\" say \"hello from the console\""));
    // The registry was given the address of a local variable, so it must let go of it before the
    // test returns.
    Server().Registry().UnregisterConCommandBase(&threshold);
}

TEST_F(ServerScriptTest, PlayersJoinAndLeaveThroughSimCommands) {
    StartServer();
    Run("sim_addplayer Alice STEAM_0:1:2345; sim_addbot Bob");
    edict_t *alice = Server().EdictOfSlot(1);
    ASSERT_NE(alice, nullptr);
    // User ids are not slot numbers: the first player sits in slot 1 but has user id 2, the number
    // the log line below shows too.
    EXPECT_EQ(Server().Engine().GetPlayerUserId(alice), 2);
    EXPECT_STREQ(Server().Engine().GetPlayerNetworkIDString(alice), "STEAM_0:1:2345");
    EXPECT_STREQ(Server().Engine().GetPlayerNetworkIDString(Server().EdictOfSlot(2)), "BOT");
    // An empty slot answers with a null string, which EXPECT_STREQ accepts only against nullptr,
    // not against "". The world, entity 0, is no player and answers -1.
    EXPECT_STREQ(Server().Engine().GetPlayerNetworkIDString(Server().EdictOfSlot(3)), nullptr);
    EXPECT_EQ(Server().Engine().GetPlayerUserId(Server().Engine().PEntityOfEntIndex(0)), -1);
    EXPECT_TRUE(HasLine(LogLines(), "\"Alice<2><STEAM_0:1:2345><>\" entered the game"));

    // Saved before the kick because freeing the edict raises its serial number. The pointer itself
    // stays usable, so the number is how a holder of an old reference can notice the change.
    int serial = alice->m_NetworkSerialNumber;
    Run("sim_kick 1");
    EXPECT_TRUE(alice->IsFree());
    EXPECT_GT(alice->m_NetworkSerialNumber, serial);
    // Three different refusals: a slot just emptied, an argument that is no number, and a slot
    // nobody has taken.
    Run("sim_kick 1; sim_kick banana; sim_clientcmd 9 hello");
    EXPECT_TRUE(HasLinesInOrder(ConsoleLines(), {"sim_kick: no player in slot 1", "Usage: sim_kick SLOT",
                                                 "sim_clientcmd: no player in slot 9"}));
}

TEST_F(ServerScriptTest, TimeMovesOnlyWhenAskedAndLevelsChangeWithPlayersKept) {
    StartServer();
    AddPlayer("Alice");
    const CGlobalVars &globals = Server().Clock().Globals();
    int ticks = globals.tickcount;
    // The expected 132 is 2 times 66 ticks for sim_advance 2, and sim_frames 6 adds one tick per
    // frame, 138 in all. The globals are held by reference, so they show the new values without
    // being fetched again.
    Run("sim_advance 2; sim_frames 6");
    EXPECT_EQ(globals.tickcount, ticks + 132 + 6);
    Run("changelevel cs_office");
    EXPECT_STREQ(STRING(globals.mapname), "cs_office");
    EXPECT_NE(Server().EdictOfSlot(1), nullptr);
    EXPECT_FALSE(Server().EdictOfSlot(1)->IsFree()) << "the player is back in after the change";
    EXPECT_TRUE(HasLinesInOrder(LogLines(), {"Started map \"de_dust\"", "Log file closed", "Started map \"cs_office\""}));
    Run("quit");
    EXPECT_TRUE(Server().QuitRequested());
}

// Adds nothing of its own. The separate name gives these tests their own suite.
class InterfaceOptionsTest : public ServerScriptTest {};

TEST_F(InterfaceOptionsTest, PlugInFactoriesFollowTheOptions) {
    // One name is withheld on each side, the first from the engine and the second from the game,
    // to show that both factories obey the options. They must be set before the server starts.
    options.interfaces.withheld = {"EngineTraceServer003", "IEffects001"};
    options.interfaces.renamed = {{"VEngineServer021", "VEngineServer022"}};
    StartServer();
    auto engine = simhost::InterfaceFactory::EngineFactory();
    auto server = simhost::InterfaceFactory::ServerFactory();
    EXPECT_EQ(engine("EngineTraceServer003", nullptr), nullptr);
    EXPECT_EQ(engine("VEngineServer021", nullptr), nullptr);
    EXPECT_EQ(engine("VEngineServer022", nullptr), static_cast<void *>(&Server().Engine()));
    EXPECT_NE(engine("VEngineCvar002", nullptr), nullptr);
    EXPECT_EQ(server("IEffects001", nullptr), nullptr);
    EXPECT_NE(server("ServerGameDLL003", nullptr), nullptr);
    EXPECT_NE(Server().Game().dll, nullptr) << "the engine itself still reaches the whole game";
}

class MissingImageTest : public ServerScriptTest {};

TEST_F(MissingImageTest, AMissingImageIsReportedAndTheServerRunsOn) {
    // Has to precede StartServer, which is where loading the image is attempted. The failure is
    // reported on the console, and the command that follows shows the server still takes input.
    layout.withImage = false;
    StartServer();
    EXPECT_FALSE(Server().ImageLoaded());
    EXPECT_TRUE(HasLine(ConsoleLines(), "Failed to load the game server image"));
    Run("echo still here");
    EXPECT_TRUE(HasLine(ConsoleLines(), "still here"));
}

}  // namespace

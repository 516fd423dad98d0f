/*
 * Drives the "meta" console command as an administrator would and compares the printed replies,
 * most of them word for word. Meta() sends a line through the fake services to the handler Metamod
 * registered, and returns just the text that line added to the console. Start or LoadProbe must
 * come first, since without a Metamod no handler exists and the reply is empty. The pause tests
 * also look behind the reply, at the calls the fake hook core received and the events the probes
 * recorded.
 */
#include <gtest/gtest.h>

#include "metamod_fixture.h"

namespace {

using MetaCommand = mmtest::MetamodTest;

TEST_F(MetaCommand, ListShowsEachPluginInAlignedColumns) {
    Start();
    EXPECT_EQ(Meta("list"), "No plugins loaded.\n");
    InstallProbe("alpha", "addons/alpha/bin/alpha");
    EXPECT_EQ(Meta("load addons/alpha/bin/alpha"), "Plugin 1 loaded.\n");
    // Joins the Metamod that Start created, so beta gets the next id, 2.
    ASSERT_EQ(LoadProbe("beta"), 2);
    ASSERT_EQ(Meta("pause 2"), "Plugin 2 paused.\n");
    EXPECT_EQ(Meta("list"),
              "Listing 2 plugins:\n"
              "  Id  Status  Name         Version    Author        Log tag\n"
              "  1   RUN     Probe alpha  1.0.alpha  Probe Author  ALPHA\n"
              "  2   PAUSE   Probe beta   1.0.beta   Probe Author  BETA\n");
}

TEST_F(MetaCommand, InfoTellsEverythingAboutOnePlugin) {
    // The command names the relative path, but the File line must show the full one with the
    // platform suffix, which is what InstallProbe returns.
    std::string path = InstallProbe("beta", "addons/beta/bin/beta");
    Start();
    ASSERT_EQ(Meta("load addons/beta/bin/beta"), "Plugin 1 loaded.\n");
    EXPECT_EQ(Meta("info 1"),
              "Plugin 1 [RUN]: Probe beta\n"
              "  Version:     1.0.beta\n"
              "  Author:      Probe Author\n"
              "  Description: Reports what Metamod does to it\n"
              "  License:     Public domain\n"
              "  URL:         http://probe.invalid/beta\n"
              "  Date:        2008-01-01\n"
              "  Log tag:     BETA\n"
              "  API version: 10\n"
              "  File:        " +
                  path + "\n");
}

struct Answer {
    const char *command;
    const char *reply;
};

TEST_F(MetaCommand, AnswersEachCommandWithOneLine) {
    ASSERT_EQ(LoadProbe("alpha"), 1);
    // The rows run in order against one Metamod and build on each other: the second "pause 1"
    // needs the first, and "list" is empty because "UNLOAD 1" ran just before it. That row also
    // shows that subcommands ignore case. A well-formed unknown id such as 7 is "not found", while
    // 0, -1, 1x and a number too big for 32 bits are "invalid".
    const Answer answers[] = {
        {"pause 1", "Plugin 1 paused.\n"},
        {"pause 1", "Plugin 1 is already paused.\n"},
        {"unpause 1", "Plugin 1 unpaused.\n"},
        {"unpause 1", "Plugin 1 is not paused.\n"},
        {"pause 7", "Plugin 7 not found.\n"},
        {"unpause 7", "Plugin 7 not found.\n"},
        {"unload 7", "Plugin 7 not found.\n"},
        {"info 7", "Plugin 7 not found.\n"},
        {"unload abc", "Invalid plugin id.\n"},
        {"pause 0", "Invalid plugin id.\n"},
        {"unpause -1", "Invalid plugin id.\n"},
        {"info 1x", "Invalid plugin id.\n"},
        {"unload 99999999999", "Invalid plugin id.\n"},
        {"info %n%s%n", "Invalid plugin id.\n"},
        {"unload", "Usage: meta unload <id>\n"},
        {"load", "Usage: meta load <file>\n"},
        {"UNLOAD 1", "Plugin 1 unloaded.\n"},
        {"list", "No plugins loaded.\n"},
    };
    for (const Answer &a : answers) EXPECT_EQ(Meta(a.command), a.reply) << "meta " << a.command;
}

TEST_F(MetaCommand, AnythingElseGetsTheUsage) {
    Start();
    for (const char *line : {"meta", "meta bogus", "meta %s%s%s"}) {
        std::string reply = services.Run(line);
        // rfind with position 0 can match only at the start, so this is a prefix test; the full
        // usage text may grow without breaking it.
        EXPECT_EQ(reply.rfind("Usage: meta <command> [arguments]\n", 0), 0u) << line << ": " << reply;
        EXPECT_NE(reply.find("unpause <id>"), std::string::npos);
    }
}

TEST_F(MetaCommand, AFileNameIsShownAsTextNeverUsedAsAFormat) {
    Start();
    // If the name were passed on as a printf format, %s and %n would read and write through
    // arguments that do not exist. The reply must show it unchanged.
    std::string reply = Meta("load %s%n%s%x");
    EXPECT_EQ(reply.rfind("Failed to load plugin %s%n%s%x (", 0), 0u) << reply;
}

TEST_F(MetaCommand, PauseStopsTheHooksAndTellsTheOthers) {
    ASSERT_EQ(LoadProbe("alpha"), 1);
    ASSERT_EQ(LoadProbe("beta"), 2);
    ASSERT_EQ(Meta("pause 1"), "Plugin 1 paused.\n");
    // Each pair is the plug-in id and the paused flag, in call order.
    EXPECT_EQ(hooks.pauses, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_TRUE(probes.Saw("alpha", "Pause"));
    EXPECT_TRUE(probes.Saw("beta", "OnPluginPause 1"));

    // A paused plug-in still hears what happens to the server.
    metamod->NotifyLevelInit("dod_anzio", nullptr, nullptr, nullptr, false, false);
    metamod->NotifyLevelShutdown();
    EXPECT_TRUE(probes.Saw("alpha", "OnLevelInit dod_anzio"));
    EXPECT_TRUE(probes.Saw("alpha", "OnLevelShutdown"));

    ASSERT_EQ(Meta("unpause 1"), "Plugin 1 unpaused.\n");
    EXPECT_EQ(hooks.pauses, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    EXPECT_TRUE(probes.Saw("beta", "OnPluginUnpause 1"));
    EXPECT_EQ(metamod->Plugins()[0].status, "RUN");
}

TEST_F(MetaCommand, ARefusedPauseChangesNothing) {
    // The reference stays good for the whole test, as map entries do not move and Reset runs in
    // SetUp. Changes to b therefore reach the probe at once.
    ProbeBehaviour &b = probes.Behaviour("alpha");
    b.pauseSucceeds = false;
    b.unpauseSucceeds = false;
    ASSERT_EQ(LoadProbe("alpha"), 1);
    EXPECT_EQ(Meta("pause 1"), "Plugin 1 could not be paused (the probe cannot pause now).\n");
    // The plug-in is asked before the hook core is told, so a refusal leaves its hooks running.
    EXPECT_TRUE(hooks.pauses.empty());
    EXPECT_EQ(metamod->Plugins()[0].status, "RUN");

    b.pauseSucceeds = true;
    ASSERT_EQ(Meta("pause 1"), "Plugin 1 paused.\n");
    EXPECT_EQ(Meta("unpause 1"), "Plugin 1 could not be unpaused (the probe cannot resume now).\n");
    EXPECT_EQ(metamod->Plugins()[0].status, "PAUSE");
    // The one entry is the successful pause; the refused unpause must add none.
    EXPECT_EQ(hooks.pauses.size(), 1u);
}

}  // namespace

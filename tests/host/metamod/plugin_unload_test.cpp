/*
 * Checks what is left of a plug-in after it goes. The tests load probe libraries through the
 * fixture, unload them by id, by console command or by destroying the Metamod, and then compare
 * three things: the events the probes reported, the names still in the console registry, and
 * whether the library is still open. Ids follow loading order, so alpha is 1 and beta is 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "metamod_fixture.h"

namespace {

using PluginUnload = mmtest::MetamodTest;

bool Has(const std::vector<std::string> &names, const std::string &name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(PluginUnload, TakesAwayHooksConsoleEntriesAndListenersThenClosesTheLibrary) {
    // The stray command goes straight into ICvar, so Metamod is not told of it and has to notice
    // it at unload.
    probes.Behaviour("alpha").registerStray = true;
    ASSERT_EQ(LoadProbe("alpha"), 1);
    ASSERT_EQ(LoadProbe("beta"), 2);
    // Copied before the unload, because index 0 belongs to beta afterwards.
    std::string alphaPath = metamod->Plugins()[0].path;
    auto names = services.cvar.Names();
    ASSERT_TRUE(Has(names, "alpha_var") && Has(names, "alpha_cmd") && Has(names, "alpha_stray"));
    // Empties the console text, so the search below sees only what the unload prints.
    services.TakeConsole();

    std::string error;
    ASSERT_TRUE(metamod->UnloadPlugin(1, &error)) << error;

    EXPECT_TRUE(probes.Saw("alpha", "Unload"));
    EXPECT_EQ(hooks.removedFor, std::vector<int>{1});
    EXPECT_NE(services.console.find("[META] Plugin 1 left console entry \"alpha_stray\" registered; removed it."),
              std::string::npos)
        << services.console;
    // Sorted because the order of the registry is not part of what is tested. Alpha's variable,
    // command and stray must all be missing.
    names = services.cvar.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"beta_cmd", "beta_var"}));

    // The others hear of it; the unloaded one's listener is gone before it could.
    EXPECT_TRUE(probes.Saw("beta", "OnPluginUnload 1"));
    EXPECT_FALSE(probes.Saw("alpha", "OnPluginUnload 1"));
    // The probe reports this from the destructor of a global, so it appears only once the library
    // is really closed. The next check asks about the same thing from outside, by path.
    EXPECT_TRUE(probes.Saw("alpha", "library closed"));
    EXPECT_FALSE(mmtest::LibraryIsLoaded(alphaPath));

    // A listener left registered would now be called in a closed library.
    metamod->NotifyLevelInit("de_dust", "", "", "", false, false);
    EXPECT_TRUE(probes.Saw("beta", "OnLevelInit de_dust"));
    EXPECT_FALSE(probes.Saw("alpha", "OnLevelInit de_dust"));
    // Beta moves to index 0 but keeps id 2: ids are not renumbered.
    ASSERT_EQ(metamod->Plugins().size(), 1u);
    EXPECT_EQ(metamod->Plugins()[0].id, 2);
}

TEST_F(PluginUnload, HooksLeftBehindAreNotReported) {
    ASSERT_EQ(LoadProbe("alpha"), 1);
    std::string error;
    ASSERT_TRUE(metamod->UnloadPlugin(1, &error)) << error;
    EXPECT_EQ(services.console.find("hook"), std::string::npos) << services.console;
}

TEST_F(PluginUnload, ARefusalKeepsThePluginLoadedAndHooked) {
    probes.Behaviour("alpha").unloadSucceeds = false;
    ASSERT_EQ(LoadProbe("alpha"), 1);
    // The text in parentheses is the reason the probe wrote into its error buffer.
    EXPECT_EQ(Meta("unload 1"), "Plugin 1 could not be unloaded (the probe holds on).\n");
    // Hooks may be removed only after the plug-in has agreed to go; otherwise a refusing plug-in
    // would stay loaded without them.
    EXPECT_TRUE(hooks.removedFor.empty());
    EXPECT_TRUE(Has(services.cvar.Names(), "alpha_var"));
    ASSERT_EQ(metamod->Plugins().size(), 1u);
    EXPECT_FALSE(probes.Saw("alpha", "library closed"));
}

TEST_F(PluginUnload, ShuttingDownUnloadsEveryPluginEvenOneThatRefuses) {
    probes.Behaviour("alpha").unloadSucceeds = false;
    ASSERT_EQ(LoadProbe("alpha"), 1);
    ASSERT_EQ(LoadProbe("beta"), 2);
    std::string alphaPath = metamod->Plugins()[0].path;
    std::string betaPath = metamod->Plugins()[1].path;
    // Destroying the Metamod leaves no room for a refusal: alpha is asked, says no, and is closed
    // all the same. The paths are copied first because Plugins() goes with the object.
    metamod.reset();
    EXPECT_TRUE(probes.Saw("alpha", "Unload"));
    EXPECT_TRUE(probes.Saw("beta", "Unload"));
    EXPECT_TRUE(services.cvar.Names().empty());
    EXPECT_FALSE(mmtest::LibraryIsLoaded(alphaPath));
    EXPECT_FALSE(mmtest::LibraryIsLoaded(betaPath));
    // The engine may still hold the command; it must not reach the destroyed Metamod.
    EXPECT_EQ(Meta("list"), "");
}

}  // namespace

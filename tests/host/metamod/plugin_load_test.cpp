/*
 * Follows a single library through LoadPlugin: which ones are refused, what is cleaned up after a
 * refusal, and which callbacks an accepted one receives and when. Probes with fixed traits are
 * copied into the game directory, and ProbeBehaviour entries set beforehand steer what their Load
 * does. A positive return value is the plug-in's id, while 0 means failure with the text in error.
 * Besides that text, the tests check the traces left in the event log, the hook core, the console
 * registry and the process's loaded libraries.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "metamod/ISmmAPI.h"
#include "metamod_fixture.h"
#include "plugin_error_buffer.h"

namespace {

using PluginLoad = mmtest::MetamodTest;

// probe names the library to copy, and each one fails before its Load can be called.
struct RefusedCase {
    const char *probe;
    const char *reason;  // part of the error line
};

// MetamodTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedApi : public mmtest::MetamodTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedApi, IsClosedAgainWithoutLoadAndWithoutAnId) {
    const RefusedCase &c = GetParam();
    std::string path = InstallProbe(c.probe, "addons/p/bin/p");
    Start();
    std::string error;
    EXPECT_EQ(metamod->LoadPlugin("addons/p/bin/p", &error), 0);
    EXPECT_EQ(error.rfind("Failed to load plugin addons/p/bin/p (", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(mmtest::LibraryIsLoaded(path));
    // The version check has to come before Load, so this first event must be absent.
    EXPECT_FALSE(probes.Saw(c.probe, "Load 1 late=0"));
    EXPECT_TRUE(metamod->Plugins().empty());
    // A refused library took no id.
    EXPECT_EQ(LoadProbe("alpha"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedApi,
                         ::testing::Values(RefusedCase{"oldapi", "plugin API version 6 is not supported"},
                                           RefusedCase{"newapi", "plugin API version 11 is not supported"},
                                           RefusedCase{"noapi", "Failed to get API"}));

// Covers 8 and 10, the two versions these probes report.
TEST_F(PluginLoad, AcceptsEveryApiVersionFromSevenToTen) {
    // alpha answers the SDK's version, beta the newest one there is.
    EXPECT_EQ(LoadProbe("alpha"), 1);
    EXPECT_EQ(LoadProbe("beta"), 2);
    auto plugins = metamod->Plugins();
    ASSERT_EQ(plugins.size(), 2u);
    EXPECT_EQ(plugins[0].apiVersion, 8);
    EXPECT_EQ(plugins[1].apiVersion, 10);
}

// mode selects how the probe fills its error buffer; reason is the complete text expected between
// the parentheses, not a fragment.
struct LoadRefusal {
    const char *label;
    int mode;
    std::string reason;  // what the error line carries in parentheses
};

class LoadRefused : public mmtest::MetamodTest, public ::testing::WithParamInterface<LoadRefusal> {};

TEST_P(LoadRefused, UndoesWhatTheProbeDidAndReportsABoundedReason) {
    const LoadRefusal &c = GetParam();
    ProbeBehaviour &b = probes.Behaviour("alpha");
    // Set before the load, because the probe asks for its behaviour while Load runs.
    b.loadSucceeds = false;
    b.errorMode = c.mode;
    b.registerStray = true;
    std::string path = InstallProbe("alpha", "addons/alpha/bin/alpha");
    Start();

    std::string error;
    EXPECT_EQ(metamod->LoadPlugin("addons/alpha/bin/alpha", &error), 0);
    EXPECT_EQ(error, "Failed to load plugin addons/alpha/bin/alpha (" + c.reason + ").");

    EXPECT_TRUE(probes.Saw("alpha", "Load 1 late=0"));
    // A plug-in that refused was never loaded as far as Metamod is concerned, so it gets no Unload
    // call.
    EXPECT_FALSE(probes.Saw("alpha", "Unload"));
    EXPECT_FALSE(probes.Saw("alpha", "AllPluginsLoaded"));
    // Load had already been given id 1 and may have added hooks under it, so the hook core must
    // drop that id. The API version refusals above differ: there Load never ran and the id stayed
    // free.
    EXPECT_EQ(hooks.removedFor, std::vector<int>{1});
    EXPECT_TRUE(services.cvar.Names().empty()) << "left registered: " << services.cvar.Names().size();
    EXPECT_TRUE(probes.Saw("alpha", "library closed"));
    EXPECT_FALSE(mmtest::LibraryIsLoaded(path));
    EXPECT_TRUE(metamod->Plugins().empty());
}

// One less than the buffer, as its last byte is kept for the terminator. A probe that fills the
// whole buffer with 'F' is therefore reported with kSize - 1 of them, and one that writes further
// gets the same length plus a remark.
const size_t kLongest = simhost::PluginErrorBuffer::kSize - 1;

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadRefused,
    ::testing::Values(LoadRefusal{"short", kProbeErrorShort, "the probe was told to refuse"},
                      LoadRefusal{"fills the buffer unterminated", kProbeErrorFillBuffer, std::string(kLongest, 'F')},
                      LoadRefusal{"writes past the buffer", kProbeErrorOverrun,
                                  std::string(kLongest, 'O') + "; the plug-in wrote past the end of its error buffer"},
                      LoadRefusal{"gives no reason", kProbeErrorNone, "unknown error"}),
    [](const ::testing::TestParamInfo<LoadRefusal> &info) {
        std::string name = info.param.label;
        // gtest allows no spaces in test names, so "gives no reason" becomes "gives_no_reason".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(PluginLoad, WhileAMapRunsTheLoadIsLateAndAllPluginsLoadedFollows) {
    // While a level runs there is no later moment to wait for, so AllPluginsLoaded follows the
    // load at once. At server start it is held back until the whole list is in.
    services.levelRunning = true;
    ASSERT_EQ(LoadProbe("alpha"), 1);
    EXPECT_EQ(probes.Events("alpha"),
              (std::vector<std::string>{"Load 1 late=1", "OnPluginLoad 1", "AllPluginsLoaded"}));
}

TEST_F(PluginLoad, TakesAPathWithOrWithoutSuffixRelativeOrAbsolute) {
    std::string full = InstallProbe("alpha", "addons/alpha/bin/alpha");
    // Cuts the platform suffix off, 4 characters for ".dll" or 8 for "_i486.so".
    std::string absoluteBare = full.substr(0, full.size() - mmtest::Suffix().size());
    Start();
    const std::vector<std::string> forms = {"addons/alpha/bin/alpha", "addons/alpha/bin/alpha" + mmtest::Suffix(),
                                            absoluteBare, full};
    for (const std::string &form : forms) {
        std::string error;
        int id = metamod->LoadPlugin(form, &error);
        ASSERT_GT(id, 0) << form << ": " << error;
        auto plugins = metamod->Plugins();
        ASSERT_EQ(plugins.size(), 1u);
        // Whichever form was given, the stored path must be the full one with the suffix, present
        // exactly once.
        EXPECT_EQ(plugins[0].path, form == full || form == absoluteBare ? full : services.gameDir + "/" + "addons/alpha/bin/alpha" + mmtest::Suffix());
        // Without unloading, the next form would be refused as the same file already loaded.
        ASSERT_TRUE(metamod->UnloadPlugin(id, &error)) << error;
    }
}

TEST_F(PluginLoad, TheSameFileTwiceIsRefused) {
    ASSERT_EQ(LoadProbe("alpha"), 1);
    std::string error;
    // Spelled with the suffix, unlike the first load, so comparing the given names as text would
    // miss the duplicate.
    EXPECT_EQ(metamod->LoadPlugin("addons/alpha/bin/alpha" + mmtest::Suffix(), &error), 0);
    EXPECT_EQ(error, "Failed to load plugin addons/alpha/bin/alpha" + mmtest::Suffix() + " (already loaded as plugin 1).");
    EXPECT_EQ(metamod->Plugins().size(), 1u);
    EXPECT_EQ(probes.Events("alpha").front(), "Load 1 late=0");
    // The refused attempt must not run the plug-in's Load a second time.
    EXPECT_EQ(std::count(probes.All().begin(), probes.All().end(), "alpha: Load 1 late=0"), 1);
}

TEST_F(PluginLoad, AMissingFileNamesTheFileAndTheSystemsReason) {
    Start();
    std::string error;
    EXPECT_EQ(metamod->LoadPlugin("addons/none/bin/none", &error), 0);
    EXPECT_EQ(error.rfind("Failed to load plugin addons/none/bin/none (", 0), 0u) << error;
    // Longer than the message with empty parentheses, so some reason is there, without fixing
    // wording that varies by system.
    EXPECT_GT(error.size(), std::string("Failed to load plugin addons/none/bin/none ().").size());
}

}  // namespace

namespace {

struct VspCase {
    const char *name;
    bool loadedAsVsp;    // Metamod came in through addons/metamod.vdf
    bool enableFirst;    // a plug-in switched VSP listening on before this one loaded
    const char *probe;   // alpha reports API 8, beta API 10
    bool heard;
};

class VspListening : public mmtest::MetamodTest, public ::testing::WithParamInterface<VspCase> {};

TEST_P(VspListening, AFreshPluginsListenersHearOfTheCallbacksWheneverMetamodRunsAsOne) {
    const VspCase &c = GetParam();
    services.loadedAsVsp = c.loadedAsVsp;
    Start();
    if (c.enableFirst) {
        ASSERT_EQ(LoadProbe("beta"), 1);
        probes.Api("beta")->EnableVSPListener();
    }
    // When beta did the enabling and is also the probe under test, it is already loaded, and a
    // second LoadProbe would fail as a duplicate. In the last row beta enables listening first,
    // then alpha loads as a second plug-in and hears of it despite its API 8.
    if (!c.enableFirst || std::string(c.probe) != "beta") LoadProbe(c.probe);
    EXPECT_EQ(probes.Saw(c.probe, "OnVSPListening"), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VspListening,
    ::testing::Values(VspCase{"NotAServerPlugin", false, false, "alpha", false},
                      VspCase{"ServerPluginOldApi", true, false, "alpha", true},
                      VspCase{"ServerPluginNewApi", true, false, "beta", true},
                      VspCase{"EnabledLaterReachesTheNewApiAtOnce", false, true, "beta", true},
                      VspCase{"EnabledLaterReachesAnOldApiPluginLoadedAfter", false, true, "alpha", true}),
    [](const ::testing::TestParamInfo<VspCase> &info) { return std::string(info.param.name); });

TEST_F(PluginLoad, EnablingVspListeningLaterSkipsPluginsBelowApiTen) {
    Start();
    ASSERT_EQ(LoadProbe("alpha"), 1);
    ASSERT_EQ(LoadProbe("beta"), 2);
    // Alpha makes the request itself and still hears nothing: for plug-ins already loaded the API
    // version decides, whereas one loaded afterwards is told whatever its version.
    probes.Api("alpha")->EnableVSPListener();
    EXPECT_FALSE(probes.Saw("alpha", "OnVSPListening"));
    EXPECT_TRUE(probes.Saw("beta", "OnVSPListening"));
}

}  // namespace

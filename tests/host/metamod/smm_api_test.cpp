/*
 * Exercises the API object that Metamod lends to a plug-in: interface lookup, factories, logging,
 * console text, version stepping, paths and console entries. SetUp loads alpha as plug-in 1 and
 * beta as 2, and the tests then call through alpha's pointer with alpha as the caller. Results are
 * compared with the fixture's own services and hook objects. The probes' listeners answer names
 * that contain their own probe name, which shows who was asked and in what order.
 */
#include <gtest/gtest.h>

#include "metamod/ISmmAPI.h"
#include "metamod/ISmmPlugin.h"
#include "metamod_fixture.h"
#include "public/icvar.h"
#include "tier1/convar.h"

namespace {

// The API as a plug-in sees it: the very object lent to a loaded probe.
class SmmApiTest : public mmtest::MetamodTest {
protected:
    void SetUp() override {
        MetamodTest::SetUp();
        ASSERT_EQ(LoadProbe("alpha"), 1);
        ASSERT_EQ(LoadProbe("beta"), 2);
        // The probe passed both pointers on during its Load, so they are available only after
        // LoadProbe. A failed assertion here keeps the test body from running with null pointers.
        api = probes.Api("alpha");
        self = probes.Plugin("alpha");
        ASSERT_NE(api, nullptr);
        ASSERT_NE(self, nullptr);
    }
    ISmmAPI *api = nullptr;
    ISmmPlugin *self = nullptr;
};

TEST_F(SmmApiTest, MetaFactoryGivesTheHookLibraryAndAsksTheListenersForOtherNames) {
    // Both start at -1, which none of the expected answers uses, so a call that forgets to write
    // them is noticed.
    int ret = -1;
    PluginId owner = -1;
    EXPECT_EQ(api->MetaFactory(MMIFACE_SOURCEHOOK, &ret, &owner), static_cast<void *>(hooks.Api()));
    EXPECT_EQ(ret, IFACE_OK);
    // Owner 0 means that no plug-in answered: the hook library comes from Metamod itself.
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(api->MetaFactory(MMIFACE_SOURCEHOOK, nullptr, nullptr), static_cast<void *>(hooks.Api()));

    ret = -1;
    EXPECT_NE(api->MetaFactory("Probe_beta", &ret, &owner), nullptr);
    EXPECT_EQ(ret, IFACE_OK);
    // Beta was loaded second, so its answer carries id 2.
    EXPECT_EQ(owner, 2);

    ret = -1;
    owner = -1;
    // A failed lookup still writes both results, and the owner goes back to 0 instead of keeping
    // an old value.
    EXPECT_EQ(api->MetaFactory("NobodyHasThis001", &ret, &owner), nullptr);
    EXPECT_EQ(ret, IFACE_FAILED);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(api->MetaFactory(nullptr, &ret, nullptr), nullptr);
    EXPECT_EQ(ret, IFACE_FAILED);
}

TEST_F(SmmApiTest, LogMsgWritesOneLineUnderTheCallersTag) {
    // The newline at the end is dropped, and the one inside the next text becomes a space, so one
    // call makes one log line.
    api->LogMsg(self, "hit %d times by %s\n", 5, "grenade");
    probes.Api("beta")->LogMsg(probes.Plugin("beta"), "%s", "two\nlines");
    // Without a caller there is no tag to look up, and the line goes out under UNKNOWN.
    api->LogMsg(nullptr, "from %s", "nobody");
    // Longer than one log line may be. The test fixes only the beginning and that the text was
    // cut, not the exact limit.
    std::string huge(5000, 'x');
    api->LogMsg(self, "%s", huge.c_str());
    ASSERT_EQ(services.log.size(), 4u);
    EXPECT_EQ(services.log[0], "[ALPHA] hit 5 times by grenade");
    EXPECT_EQ(services.log[1], "[BETA] two lines");
    EXPECT_EQ(services.log[2], "[UNKNOWN] from nobody");
    EXPECT_EQ(services.log[3].rfind("[ALPHA] xxx", 0), 0u);
    EXPECT_LT(services.log[3].size(), huge.size());
}

TEST_F(SmmApiTest, ConsoleTextGoesOutAsWritten) {
    services.TakeConsole();
    // ConPrint takes plain text, not a format: the "%s" has to come out unchanged. A null text
    // prints nothing.
    api->ConPrint("plain %s text\n");
    api->ConPrintf("[VRAX] %d of %s\n", 3, "z");
    api->ConPrint(nullptr);
    EXPECT_EQ(services.console, "plain %s text\n[VRAX] 3 of z\n");
}

TEST_F(SmmApiTest, SynthesizedFactoriesAskTheListenersThenMetamodThenTheServer) {
    CreateInterfaceFn engine = api->engineFactory();
    CreateInterfaceFn game = api->serverFactory();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(game, nullptr);
    int code = -1;
    EXPECT_NE(engine("ProbeEngine_beta", &code), nullptr);
    EXPECT_EQ(code, IFACE_OK);
    EXPECT_EQ(engine("ProbeGame_beta", &code), nullptr) << "an engine query reached a game query";
    EXPECT_EQ(code, IFACE_FAILED);
    EXPECT_NE(game("ProbeGame_alpha", &code), nullptr);
    // No listener claims this name, so the query falls through to Metamod, and the next one falls
    // further through to the server.
    EXPECT_EQ(engine(MMIFACE_SOURCEHOOK, &code), static_cast<void *>(hooks.Api()));
    // Cast to ICvarV02 first, because the factory returns the address of that base, which need not
    // be the address of the whole object.
    EXPECT_EQ(engine(VENGINE_CVAR_INTERFACE_VERSION, &code), static_cast<void *>(static_cast<ICvarV02 *>(&services.cvar)));
    EXPECT_EQ(code, IFACE_OK);
    EXPECT_EQ(engine("Nothing001", &code), nullptr);
    EXPECT_EQ(code, IFACE_FAILED);
    EXPECT_EQ(engine(nullptr, &code), nullptr);

    // Once the listener's plug-in is gone, so is its answer.
    std::string error;
    ASSERT_TRUE(metamod->UnloadPlugin(2, &error)) << error;
    // The factory pointer was fetched before the unload and has to keep working after it, without
    // calling the departed listener.
    EXPECT_EQ(engine("ProbeEngine_beta", &code), nullptr);

    CreateInterfaceFn physics = api->physicsFactory();
    ASSERT_NE(physics, nullptr);
    // Set to success first, so the failure below must have been written by the call. The factory
    // itself exists even though it finds nothing.
    code = IFACE_OK;
    EXPECT_EQ(physics("VPhysics031", &code), nullptr);
    EXPECT_EQ(code, IFACE_FAILED);
}

TEST_F(SmmApiTest, UnsynthesizedFactoriesAndGlobalsAreTheServers) {
    // Passing false asks for the server's own factory; equal pointers show that nothing is wrapped
    // around it.
    EXPECT_EQ(api->engineFactory(false), services.EngineFactory());
    EXPECT_EQ(api->serverFactory(false), services.RawServerFactory());
    EXPECT_EQ(api->pGlobals(), &services.globals);
}

TEST_F(SmmApiTest, VersionsAndFormatIface) {
    int major = 0, minor = 0, plvers = 0, plmin = 0;
    api->GetApiVersions(major, minor, plvers, plmin);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 5);
    EXPECT_EQ(plvers, PLAPI_MAX_VERSION);
    EXPECT_EQ(plmin, PLAPI_MIN_VERSION);
    int shvers = 0, shimpl = 0;
    api->GetShVersions(shvers, shimpl);
    EXPECT_EQ(shvers, 4);
    EXPECT_EQ(shimpl, 3);

    char name[255] = "VEngineServer021";
    // Steps the number at the end of the name up by one, from 021 to 022, keeps its leading zero
    // and returns the new number, 22.
    EXPECT_EQ(api->FormatIface(name, 254), 22);
    EXPECT_STREQ(name, "VEngineServer022");
}

TEST_F(SmmApiTest, InterfaceSearchesStepThroughVersions) {
    CreateInterfaceFn engine = api->engineFactory(false);
    void *cvar = static_cast<ICvarV02 *>(&services.cvar);
    struct Case {
        const char *name;
        int max;     // InterfaceSearch: later versions tried
        void *found;
    };
    // The server offers version 002. From 001 one further step finds it and zero steps do not;
    // from 000 one step reaches only 001. A name without digits has no version to step.
    for (Case c : {Case{"VEngineCvar002", 0, cvar}, Case{"VEngineCvar001", 1, cvar}, Case{"VEngineCvar001", 0, nullptr},
                   Case{"VEngineCvar000", 1, nullptr}, Case{"NoDigits", 5, nullptr}}) {
        int ret = -1;
        EXPECT_EQ(api->InterfaceSearch(engine, c.name, c.max, &ret), c.found) << c.name << " " << c.max;
        EXPECT_EQ(ret, c.found ? IFACE_OK : IFACE_FAILED);
    }
    struct Match {
        const char *name;
        int min;
        void *found;
    };
    // With -1 the name is tried as it stands, so 001 finds nothing. With a minimum of 0 the search
    // moves on from 001 to 002, and a minimum of 3 rules 002 out.
    for (Match m : {Match{"VEngineCvar002", -1, cvar}, Match{"VEngineCvar001", -1, nullptr}, Match{"VEngineCvar001", 0, cvar},
                    Match{"VEngineCvar001", 3, nullptr}})
        EXPECT_EQ(api->VInterfaceMatch(engine, m.name, m.min), m.found) << m.name << " " << m.min;
}

TEST_F(SmmApiTest, PathsDirectoriesAndTheLegacyResult) {
    char path[16];
    api->PathFormat(path, sizeof path, "%s/b\\%s", "a", "c");
#if defined(_WIN32)
    EXPECT_STREQ(path, "a\\b\\c");
#else
    EXPECT_STREQ(path, "a/b/c");
#endif
    // A size of 4 leaves room for three characters and the terminator.
    api->PathFormat(path, 4, "%s", "addons/metamod");
    EXPECT_STREQ(path, "add") << "cut to the buffer";
    EXPECT_EQ(std::string(api->GetBaseDir()), services.gameDir);
    api->SetLastMetaReturn(SourceHook::MRES_SUPERCEDE);
    EXPECT_EQ(api->GetLastMetaReturn(), SourceHook::MRES_SUPERCEDE);
    EXPECT_NE(api->GetCvarBaseAccessor(), nullptr);
    EXPECT_EQ(api->GetUserMessageCount(), 0) << "no game image here";
    EXPECT_EQ(api->FindUserMessage("SayText"), -1);
    EXPECT_EQ(api->GetUserMessage(0), nullptr);
}

TEST_F(SmmApiTest, ConsoleEntriesBelongToTheCallerAndOnlyToAKnownOne) {
    // The entry is an object inside alpha's library, so the pointer stays good after
    // unregistering, for as long as the library is loaded.
    ConCommandBase *mine = services.cvar.FindCommandBase("alpha_cmd");
    ASSERT_NE(mine, nullptr);
    api->UnregisterConCmdBase(self, mine);
    EXPECT_EQ(services.cvar.FindCommandBase("alpha_cmd"), nullptr);
    // Registering again is remembered once, and goes with the plug-in.
    EXPECT_TRUE(api->RegisterConCmdBase(self, mine));
    EXPECT_TRUE(api->RegisterConCmdBase(self, mine));
    EXPECT_NE(services.cvar.FindCommandBase("alpha_cmd"), nullptr);

    // FCVAR_UNREGISTERED keeps this local object out of the list of entries waiting to be
    // registered. The registry must not take it either, since it dies with the test.
    ConCommandBase orphan("orphan_entry", "from no plug-in", FCVAR_UNREGISTERED);
    EXPECT_FALSE(api->RegisterConCmdBase(nullptr, &orphan));
    EXPECT_EQ(services.cvar.FindCommandBase("orphan_entry"), nullptr);
    EXPECT_FALSE(api->RegisterConCmdBase(self, nullptr));
    api->AddListener(nullptr, nullptr);

    services.TakeConsole();
    std::string error;
    ASSERT_TRUE(metamod->UnloadPlugin(1, &error)) << error;
    EXPECT_EQ(services.cvar.FindCommandBase("alpha_cmd"), nullptr);
    EXPECT_EQ(services.cvar.FindCommandBase("alpha_var"), nullptr);
    // An entry registered through Metamod is removed without a message, even though alpha_cmd was
    // registered twice.
    EXPECT_EQ(services.console.find("left console entry"), std::string::npos) << services.console;
}

}  // namespace

// Metamod over the server's real hook core: a probe hooks an object of the test through
// "ISourceHook" and leaves its hooks in place for Metamod to find.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "host/sourcehook/hook_core.h"
#include "metamod_fixture.h"

namespace {

class Doubler : public ProbeTarget {
public:
    int Poke(int value) override { return value * 2; }
};

class RealHooks : public mmtest::MetamodTest {
protected:
    void SetUp() override {
        MetamodTest::SetUp();
        probes.target = &target;
        probes.Behaviour("alpha").hookTarget = true;
        metamod = std::make_unique<simhost::Metamod>(services, core);
        ASSERT_EQ(LoadProbe("alpha"), 1);
        path = metamod->Plugins()[0].path;
    }
    int Poke(int value) {
        // A real virtual call through the table, as the engine makes it: the volatile pointer
        // keeps the compiler from calling Doubler::Poke directly.
        ProbeTarget *volatile through = &target;
        return through->Poke(value);
    }
    std::string Address() const {
        char text[32];
        std::snprintf(text, sizeof(text), "0x%08" PRIxPTR, reinterpret_cast<uintptr_t>(&target));
        return text;
    }

    simhost::HookCore core;
    Doubler target;
    std::string path;
};

TEST_F(RealHooks, UnloadRemovesAndReportsTheHooksThePluginLeft) {
    EXPECT_EQ(Poke(4), 8);
    EXPECT_TRUE(probes.Saw("alpha", "pre Poke 4"));
    EXPECT_TRUE(probes.Saw("alpha", "post Poke 4"));
    ASSERT_EQ(core.ListHooks().size(), 2u);

    EXPECT_EQ(Meta("unload 1"), "[META] Plugin 1 left 2 hooks in place; removed: ProbeTarget::Poke on " + Address() +
                                    " (pre), ProbeTarget::Poke on " + Address() + " (post)\n"
                                    "Plugin 1 unloaded.\n");
    EXPECT_TRUE(core.ListHooks().empty());
    EXPECT_TRUE(probes.Saw("alpha", "library closed"));
    EXPECT_FALSE(mmtest::LibraryIsLoaded(path));
    // The table entry is the game's own again.
    EXPECT_EQ(Poke(5), 10);
}

TEST_F(RealHooks, APausedPluginsHooksAreSkipped) {
    ASSERT_EQ(Meta("pause 1"), "Plugin 1 paused.\n");
    EXPECT_EQ(Poke(3), 6);
    EXPECT_FALSE(probes.Saw("alpha", "pre Poke 3"));
    ASSERT_EQ(Meta("unpause 1"), "Plugin 1 unpaused.\n");
    EXPECT_EQ(Poke(3), 6);
    EXPECT_TRUE(probes.Saw("alpha", "pre Poke 3"));
}

TEST_F(RealHooks, UnloadFromInsideItsOwnHookClosesTheLibraryOnlyAfterTheCallReturns) {
    bool closedInside = true;
    probes.inHook = [&](const std::string &) {
        EXPECT_EQ(core.CallDepth(), 1);
        EXPECT_NE(Meta("unload 1").find("Plugin 1 unloaded.\n"), std::string::npos);
        closedInside = !mmtest::LibraryIsLoaded(path);
    };
    EXPECT_EQ(Poke(6), 12);
    EXPECT_FALSE(closedInside);
    // The handler went on running in the plug-in's code after its unload.
    EXPECT_TRUE(probes.Saw("alpha", "pre hook returns"));
    EXPECT_TRUE(metamod->Plugins().empty());
    EXPECT_TRUE(mmtest::LibraryIsLoaded(path));
    EXPECT_FALSE(probes.Saw("alpha", "library closed"));

    metamod->FlushPendingUnloads();
    EXPECT_TRUE(probes.Saw("alpha", "library closed"));
    EXPECT_FALSE(mmtest::LibraryIsLoaded(path));
    EXPECT_EQ(Poke(7), 14);
}

}  // namespace

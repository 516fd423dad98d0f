// Metamod over the server's real hook core: a probe hooks an object of the test through
// "ISourceHook" and leaves its hooks in place for Metamod to find.
#include <gtest/gtest.h>

#include "host/sourcehook/sh_core.h"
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

    simhost::SourceHookCore core;
    Doubler target;
    std::string path;
};

TEST_F(RealHooks, UnloadRemovesTheHooksThePluginLeftWithoutAWord) {
    EXPECT_EQ(Poke(4), 8);
    EXPECT_TRUE(probes.Saw("alpha", "pre Poke 4"));
    EXPECT_TRUE(probes.Saw("alpha", "post Poke 4"));
    ASSERT_EQ(core.ListHooks().size(), 2u);

    EXPECT_EQ(Meta("unload 1"), "Plugin 1 unloaded.\n");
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

}  // namespace

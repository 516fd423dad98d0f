// What explosions leave pending is bounded by what is alive: a gib's removal timer ends with the
// gib (a round restart clearing the gibs before their lifetime is over leaves the plug-in
// holding no more of its heap than before they were thrown), and a player blown apart again and
// again while his skull camera runs has one view reset pending, not one per explosion.
#include <gtest/gtest.h>

#include <string>

#include "heap_ledger.h"
#include "sim_testkit.h"
#include "tests/e2e/crimzor_fixture.h"

namespace {

class GibTimers : public simtest::ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(heapledger::Install()); }
    size_t PluginBlocks() { return heapledger::HeldBy(heapledger::ModuleRange(simtest::PluginFileName())).blocks; }
};

TEST_F(GibTimers, ARoundRestartEndsTheRemovalTimersOfTheGibsItCleared) {
    options.map = "de_dust";
    StartServer();
    ASSERT_GT(crimzor_test::CrimzorId(Server()), 0);
    ASSERT_GT(AddBot("Victim"), 0);
    Run("vrax_gib_lifetime 100; vrax_skull_cam 1");
    // Whatever a round of explosions makes once (lists growing to their size) is there before
    // counting.
    for (int i = 0; i < 5; ++i) Run("vrax_test");
    Run("sim_round_start");
    Advance(2);
    size_t before = PluginBlocks();

    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) Run("vrax_test");
        Run("sim_round_start");
        Advance(2);  // the skull cameras are over
        EXPECT_LE(PluginBlocks(), before) << "round " << round << ": timers of gibs that are gone";
    }
    EXPECT_FALSE(heapledger::Overflowed());
}

TEST_F(GibTimers, ABurstOfVraxGibHoldsOneViewResetAndTwentyGibs) {
    options.map = "de_dust";
    StartServer();
    ASSERT_GT(crimzor_test::CrimzorId(Server()), 0);
    int bob = AddPlayer("Bob", "STEAM_0:1:2");
    ASSERT_GT(bob, 0);
    Run("vrax_gib_lifetime 0");
    for (int i = 0; i < 5; ++i) Server().ClientCommand(bob, "vrax_gib");  // lists grow once
    size_t before = PluginBlocks();
    for (int i = 0; i < 200; ++i) Server().ClientCommand(bob, "vrax_gib");
    EXPECT_LE(PluginBlocks(), before) << "a timer per command";
    Advance(7);  // the camera ends once
    EXPECT_EQ(Server().Views().ViewOf(bob), bob);
    EXPECT_FALSE(heapledger::Overflowed());
}

}  // namespace

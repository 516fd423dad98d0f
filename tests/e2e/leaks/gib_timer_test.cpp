// A gib's removal timer ends with the gib: when a round restart clears the gibs before their
// lifetime is over, the plug-in holds no more of its heap than before they were thrown, so
// rounds of explosions do not pile up timers.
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

}  // namespace

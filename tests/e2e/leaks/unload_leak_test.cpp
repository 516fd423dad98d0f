// A load and unload cycle of the real plug-in leaves none of the plug-in's heap blocks behind:
// every block whose allocation was called from inside the plug-in's image is freed by the
// time the library is gone, including those its static objects make while it loads.
#include <gtest/gtest.h>

#include <string>

#include "heap_ledger.h"
#include "sim_testkit.h"
#include "tests/e2e/crimzor_fixture.h"

namespace {

using crimzor_test::CrimzorId;
using crimzor_test::MetaLoadCommand;

class UnloadLeaks : public simtest::ServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(heapledger::Install()); }

    // Unloads the running plug-in and reports what it still holds.
    heapledger::Held UnloadAndCount() {
        heapledger::Range range = heapledger::ModuleRange(simtest::PluginFileName());
        EXPECT_NE(range.begin, 0u) << "the plug-in is not mapped";
        EXPECT_GT(heapledger::HeldBy(range).blocks, 0u) << "the ledger does not see the plug-in's blocks";
        int id = CrimzorId(Server());
        EXPECT_GT(id, 0);
        Run("meta unload " + std::to_string(id));
        EXPECT_EQ(CrimzorId(Server()), 0);
        EXPECT_EQ(heapledger::ModuleRange(simtest::PluginFileName()).begin, 0u) << "the library stayed mapped";
        EXPECT_FALSE(heapledger::Overflowed());
        return heapledger::HeldBy(range);
    }
};

TEST_F(UnloadLeaks, EveryCycleFreesWhatThePluginAllocated) {
    options.maxClients = 8;
    StartServer();
    ASSERT_GT(CrimzorId(Server()), 0);
    AddPlayer("Alice");
    Frames(3);
    struct Cycle {
        const char *how;
        bool levelRunning;
    };
    const Cycle cycles[] = {{"loaded at server start", true},
                            {"loaded late while a map runs", true},
                            {"loaded again", true}};
    bool first = true;
    for (const Cycle &cycle : cycles) {
        SCOPED_TRACE(cycle.how);
        if (!first) {
            Run(MetaLoadCommand());
            ASSERT_GT(CrimzorId(Server()), 0);
            Frames(3);
        }
        first = false;
        heapledger::Held held = UnloadAndCount();
        EXPECT_EQ(held.blocks, 0u) << held.bytes << " bytes in " << held.blocks << " blocks, the largest "
                                   << held.largest;
    }
}

}  // namespace

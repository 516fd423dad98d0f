// What the plug-in precaches at every level start: its four gib models and six blood decals,
// by the exact names the game's files have, in each new level's fresh precache table.
#include <string>
#include <vector>

#include "crimzor_fixture.h"

using crimzor_test::CrimzorId;
using crimzor_test::MetaLoadCommand;

namespace {

// Starts a server without the plug-in, loads it into the running map and then changes level twice,
// looking up ten names in the server's precache table after each step. The two name lists feed one
// check, which the test repeats per step, so a list entry added here is required at each start.
const char *const kGibModels[] = {"models/gibs/hgibs.mdl", "models/gibs/hgibs_spine.mdl",
                                  "models/gibs/hgibs_rib.mdl", "models/gibs/hgibs_scapula.mdl"};
const char *const kBloodDecals[] = {"decals/blood1_subrect", "decals/blood2_subrect", "decals/blood3_subrect",
                                    "decals/blood4_subrect", "decals/blood5_subrect", "decals/blood6_subrect"};

class LevelStartPrecache : public simtest::ServerFixture {
protected:
    ::testing::AssertionResult EverythingPrecached() {
        // The lookup stops at the first name that is missing, so a failure reports one name even
        // if more are absent.
        simhost::PrecacheTable &table = Server().Precache();
        for (const char *model : kGibModels)
            if (!table.IsModel(model)) return ::testing::AssertionFailure() << "model " << model << " not precached";
        for (const char *decal : kBloodDecals)
            if (!table.IsDecal(decal)) return ::testing::AssertionFailure() << "decal " << decal << " not precached";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(LevelStartPrecache, GibModelsAndBloodDecalsAtEveryLevelStart) {
    options.map = "de_dust";
    // Must be set before StartServer: the check below needs a table filled without the plug-in.
    layout.withLoaderFile = false;
    StartServer();
    ASSERT_FALSE(Server().Precache().IsModel(kGibModels[0])) << "the game itself precaches no gibs";
    struct Start {
        const char *how;
        const char *command;
    };
    // The order matters: a null command stands for the plug-in load, and the two map changes rely
    // on that load having happened. The last entry repeats de_aztec to cover a restart of the
    // current map.
    const Start starts[] = {{"late load while a map runs", nullptr},
                            {"a map change", "map de_aztec"},
                            {"the same map again", "map de_aztec"}};
    for (const Start &start : starts) {
        SCOPED_TRACE(start.how);
        if (start.command) Run(start.command);
        else Run(MetaLoadCommand());
        ASSERT_GT(CrimzorId(Server()), 0);
        EXPECT_TRUE(EverythingPrecached());
    }
}

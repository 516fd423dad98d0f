// The engine's calls into objects the plug-in made, made by an MSVC-ABI engine (the
// counterparts): the trace filter asked about an entity of an MSVC-built game while a trace
// runs, and the recipient filter read before a message or effect goes out. The objects are
// the plug-in's own classes (bridge/tracefilter.cpp, effects/filters.cpp).
#include <gtest/gtest.h>

#include <map>

#include "bridge/offsets.h"
#include "bridge/tracefilter.h"
#include "bridge_fakes.h"
#include "crossing.h"
#include "effects/filters.h"
#include "plugin/globals.h"

namespace {

class PlayersEngine : public bridgetest::FakeEngine {
public:
    std::map<int, int> userIds;
    int GetPlayerUserId(const edict_t *edict) override {
        auto found = userIds.find(IndexOfEdict(edict));
        return found == userIds.end() ? -1 : found->second;
    }
};

class MsvcEngineCalls : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.Install(MOD_CSTRIKE);
        m_Engine = &engine;
        for (int i = 0; i < 4; ++i) engine.edicts[i + 1] = &edicts[i];
        for (int i = 1; i <= 4; ++i) engine.userIds[i] = 10 + i;
        Msvc_ResetSeen();
    }
    void TearDown() override {
        EXPECT_EQ(Msvc_Seen()->wrongSlots, 0) << "a call reached a table entry it was not meant for";
        bridgetest::BridgeFakes::Reset();
    }

    bridgetest::BridgeFakes fakes;
    PlayersEngine engine;
    edict_t edicts[4] = {};
};

// ShouldHitEntity gets the game's entity as a handle; the filter asks it for its base entity
// and whether it collides (both through the MSVC-built entity's table) and answers by that.
TEST_F(MsvcEngineCalls, TheTraceFilterAnswersForAnEntityOfTheGame) {
    void *entity = Msvc_NewEntity(0, 0, 0, 0, 0, 0);
    CTraceFilterSimple filter(nullptr, COLLISION_GROUP_DEBRIS);
    const int mask = MASK_SOLID;

    int traceType = -1;
    EXPECT_EQ(Msvc_TraceFilterShouldHit(static_cast<ITraceFilter *>(&filter), entity, mask, &traceType), 1);
    EXPECT_EQ(traceType, TRACE_EVERYTHING);
    EXPECT_EQ(Msvc_Seen()->self, entity);
    EXPECT_EQ(Msvc_Seen()->i[0], COLLISION_GROUP_DEBRIS);
    EXPECT_EQ(Msvc_Seen()->i[1], mask);

    Msvc_SetShouldCollide(entity, 0);
    EXPECT_EQ(Msvc_TraceFilterShouldHit(static_cast<ITraceFilter *>(&filter), entity, mask, &traceType), 0)
        << "an entity that does not collide with the group is passed through";
}

TEST_F(MsvcEngineCalls, TheRecipientFilterListsItsPlayersToTheEngine) {
    MRecipientFilter filter;
    for (int index : {3, 1, 9, 4}) filter.AddPlayer(index);

    int flags[2] = {-1, -1};
    int indices[8] = {};
    ASSERT_EQ(Msvc_ReadRecipients(static_cast<const IRecipientFilter *>(&filter), flags, indices, 8), 3);
    EXPECT_EQ(flags[0], 0) << "not reliable";
    EXPECT_EQ(flags[1], 0) << "not an init message";
    EXPECT_EQ(indices[0], 3);
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(indices[2], 4);
}

}  // namespace

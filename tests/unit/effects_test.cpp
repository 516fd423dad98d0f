// The recipient filter the engine calls back into, and an explosion without a victim, on
// fakes of the engine: which players a filter lists and in what order, and what the PAS path
// asks the engine.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bridge_fakes.h"
#include "bridge/vfuncs.h"
#include "effects/filters.h"
#include "effects/gibs.h"
#include "plugin/globals.h"

extern int g_FakeMaxClients;

namespace {

// Players are edicts with a user id; the audible set is whatever the test says.
class FilterEngine : public bridgetest::FakeEngine {
public:
    std::map<int, int> userIds;
    std::vector<int> audible;  // entity indices
    int pasQueries = 0;
    bool lastUsedPas = false;

    int GetPlayerUserId(const edict_t *edict) override {
        auto found = userIds.find(IndexOfEdict(edict));
        return found == userIds.end() ? -1 : found->second;
    }
    void Message_DetermineMulticastRecipients(bool usepas, const Vector &, CBitVec<ABSOLUTE_PLAYER_LIMIT> &bits) override {
        ++pasQueries;
        lastUsedPas = usepas;
        for (int index : audible) bits.Set(index - 1);
    }
};

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.Install(MOD_CSTRIKE);
        m_Engine = &engine;
        for (int i = 0; i < 8; ++i) {
            edicts[i].m_fStateFlags = 0;
            engine.edicts[i] = &edicts[i];
        }
        for (int i = 1; i <= 5; ++i) engine.userIds[i] = 100 + i;
        edicts[4].m_fStateFlags = FL_EDICT_FREE;  // a player slot whose edict went free
        g_FakeMaxClients = 32;
    }
    void TearDown() override { bridgetest::BridgeFakes::Reset(); }

    static std::vector<int> List(const MRecipientFilter &filter) {
        std::vector<int> list;
        for (int i = 0; i < filter.GetRecipientCount(); ++i) list.push_back(filter.GetRecipientIndex(i));
        return list;
    }

    bridgetest::BridgeFakes fakes;
    FilterEngine engine;
    edict_t edicts[8] = {};
};

TEST_F(Effects, AFilterListsValidPlayersInOrderWithRepeatsAndAnswersMinusOneOutside) {
    MRecipientFilter filter;
    EXPECT_FALSE(filter.IsReliable());
    EXPECT_FALSE(filter.IsInitMessage());
    for (int index : {2, 0, 65, 4, 7, 2, -1, 1}) filter.AddPlayer(index);
    EXPECT_EQ(List(filter), (std::vector<int>{2, 2, 1})) << "0, 65, a free edict and no user id are left out";
    EXPECT_EQ(filter.GetRecipientIndex(-1), -1);
    EXPECT_EQ(filter.GetRecipientIndex(filter.GetRecipientCount()), -1);

    engine.userIds.erase(1);
    MRecipientFilter copy(filter);
    EXPECT_EQ(List(copy), (std::vector<int>{2, 2})) << "a copy checks each recipient again";

    filter.AddAllPlayers(3);
    EXPECT_EQ(List(filter), (std::vector<int>{2, 3})) << "emptied first";

    CBitVec<ABSOLUTE_PLAYER_LIMIT> bits;
    bits.Set(0);
    bits.Set(2);
    engine.userIds[1] = 101;
    filter.AddPlayersFromBitMask(bits);
    EXPECT_EQ(List(filter), (std::vector<int>{2, 3, 1, 3})) << "bit b is player b + 1, added to what is there";
}

// The list holds every player without the heap; one that repeats players past that still
// keeps them all, in order, and empties completely.
TEST_F(Effects, AFilterLongerThanThePlayerLimitKeepsEveryEntryInOrder) {
    MRecipientFilter filter;
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i) {
        int index = i % 3 + 1;
        filter.AddPlayer(index);
        expected.push_back(index);
    }
    EXPECT_EQ(List(filter), expected);
    EXPECT_EQ(filter.GetRecipientIndex(100), -1);

    MRecipientFilter copy(filter);
    EXPECT_EQ(List(copy), expected);

    filter.AddAllPlayers(2);
    EXPECT_EQ(List(filter), (std::vector<int>{1, 2}));
    expected = {1, 2};
    for (int i = 0; i < 70; ++i) {
        filter.AddPlayer(3);
        expected.push_back(3);
    }
    EXPECT_EQ(List(filter), expected) << "nothing of the longer list is left over";
}

TEST_F(Effects, TheAudibleSetIsAskedOnlyWithMoreThanOneSlot) {
    engine.audible = {3, 5};
    MRecipientFilter filter;
    filter.AddPlayer(1);
    filter.AddRecipientsByPAS(Vector(1, 2, 3), 32, m_Engine);
    EXPECT_EQ(List(filter), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(engine.pasQueries, 1);
    EXPECT_TRUE(engine.lastUsedPas);

    CPASFilters single(Vector(1, 2, 3), 1, m_Engine);
    EXPECT_EQ(List(single), std::vector<int>{1});
    EXPECT_EQ(engine.pasQueries, 1) << "one slot: the engine is not asked";
}

TEST_F(Effects, AnExplosionWithoutAVictimLogsOnceAndCreatesNothing) {
    int created = 0;
    static int *counter = nullptr;
    counter = &created;
    g_CreateEntityByName = [](const char *, int) -> CBaseEntity * {
        ++*counter;
        return nullptr;
    };
    UTIL_Explode(nullptr);
    UTIL_Explode(&edicts[4]);  // freed
    EXPECT_EQ(fakes.api.logs, (std::vector<std::string>{"ERROR: FX_Explode() No victim.", "ERROR: FX_Explode() No victim."}));
    UTIL_Explode(&edicts[6]);  // a slot without a server entity: nothing to throw, nothing read
    EXPECT_EQ(fakes.api.logs.size(), 2u);
    EXPECT_EQ(created, 0);
    g_CreateEntityByName = nullptr;
}

}  // namespace

// Blood on every bullet hit: the game's own effect, then the plug-in's impacts and sprays at
// the same spot, to the players who can hear it, sent past the hooks (so Half-Life 2:
// Deathmatch's own "bloodimpact" never sets them off again).
#include <string>
#include <vector>

#include "effects_fixture.h"

using simtest::HasLine;

using crimzor_test::EffectsFixture;

namespace {

class BloodEffects : public EffectsFixture, public ::testing::WithParamInterface<const char *> {};

// The two loop counts set how many impacts and sprays follow, and the two amounts set their scale.
// All four values differ, so mixing up any two of them would fail the test.
TEST_P(BloodEffects, ABulletHitIsFollowedByExactlyTheConfiguredImpactsAndSprays) {
    const std::string game = GetParam();
    StartGame(game, 3);
    Run("sim_move 3 10000 0 0");  // out of hearing of the hit
    Run("vrax_bleed_loop 2; vrax_blood_loop 3; vrax_bleed_amount 7; vrax_blood_amount 9");
    size_t before = Effects().size();

    // Ten damage leaves 90 health, far above the default of 20 where timed bleeding starts, so no
    // bleeding pulse mixes with the hit's effects.
    Run("sim_shoot 1 2 2 ak47 10");
    auto sent = EffectsSince(before);
    ASSERT_FALSE(sent.empty());
    // The game's own effect comes first and is the reference: the added ones must repeat its
    // origin, direction and listeners.
    const auto &own = sent[0];
    EXPECT_EQ(own.name, Combat()->BloodEffectName());
    EXPECT_EQ(own.recipients, (std::vector<int>{1, 2}));

    std::vector<std::string> expected{own.name};
    if (game != "dod") expected.insert(expected.end(), {"bloodimpact", "bloodimpact", "bloodspray", "bloodspray", "bloodspray"});
    EXPECT_EQ(Names(sent), expected) << "Day of Defeat: Source's blood has a name of its own";

    // Starts at 1 to skip the game's effect. For "dod" nothing follows it, so the loop body does
    // not run there.
    for (size_t i = 1; i < sent.size(); ++i) {
        const auto &e = sent[i];
        bool spray = e.name == "bloodspray";
        SCOPED_TRACE(e.name + " #" + std::to_string(i));
        EXPECT_EQ(e.data.m_vOrigin, own.data.m_vOrigin);
        EXPECT_EQ(e.origin, own.data.m_vOrigin);
        EXPECT_EQ(e.data.m_vNormal, own.data.m_vNormal);
        EXPECT_FLOAT_EQ(e.data.m_flScale, spray ? 9.0f : 7.0f);
        EXPECT_EQ(e.data.m_fFlags, spray ? 3 : 0);
        EXPECT_EQ(e.data.m_nColor, 247);
        EXPECT_EQ(e.delay, 0.0f);
        EXPECT_EQ(e.recipients, (std::vector<int>{1, 2}));
    }
}

INSTANTIATE_TEST_SUITE_P(EachGame, BloodEffects, ::testing::Values("cstrike", "dod", "hl2mp"));

struct WatchedCase {
    const char *game;
    const char *effect;
    const char *setting;
    int extra;  // effects the plug-in adds
};

class WatchedEffects : public EffectsFixture, public ::testing::WithParamInterface<WatchedCase> {};

// Sends an effect by name, without a shot, so that the name alone decides. With loops of 2 and 3 a
// watched name brings 5 extra effects. The name is compared without regard to case, and
// vrax_enabled 0 does not stop this blood, whereas vrax_spray_effects 0 does.
TEST_P(WatchedEffects, OnlyTheGamesBloodEffectsGetExtraBlood) {
    const WatchedCase &c = GetParam();
    StartGame(c.game);
    Run("vrax_bleed_loop 2; vrax_blood_loop 3");
    // Has to come after the loop counts above, because one case replaces them with -4 and 0 to
    // show that neither sends anything.
    Run(c.setting);
    size_t before = Effects().size();
    Combat()->SendGameEffect(c.effect, Vector(100, 0, 40), Vector(1, 0, 0));
    EXPECT_EQ(EffectsSince(before).size(), 1u + c.extra);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WatchedEffects,
    ::testing::Values(WatchedCase{"cstrike", "csblood", "", 5}, WatchedCase{"cstrike", "CSBlood", "", 5},
                      WatchedCase{"cstrike", "bloodimpact", "", 0}, WatchedCase{"hl2mp", "bloodimpact", "", 5},
                      WatchedCase{"hl2mp", "csblood", "", 5}, WatchedCase{"dod", "csblood", "", 5},
                      WatchedCase{"dod", "bloodimpact", "", 0}, WatchedCase{"cstrike", "csblood", "vrax_spray_effects 0", 0},
                      WatchedCase{"hl2mp", "bloodimpact", "vrax_spray_effects 0", 0},
                      WatchedCase{"cstrike", "csblood", "vrax_enabled 0", 5},
                      WatchedCase{"cstrike", "csblood", "vrax_bleed_loop -4; vrax_blood_loop 0", 0},
                      WatchedCase{"cstrike", "Smoke", "", 0}));

}  // namespace

namespace {

class BloodBudget : public EffectsFixture {
protected:
    // Counts deliveries, not effects: an effect dropped for this client stays in the record but no
    // longer lists him as a recipient.
    int DeliveredTo(const std::vector<simhost::SimObserver::Effect> &effects, int client) {
        int n = 0;
        for (const auto &e : effects)
            for (int r : e.recipients) n += r == client ? 1 : 0;
        return n;
    }
};

// One game effect plus 40 sprays makes 41 for each of two clients. 32 get through and 9 are
// dropped, which gives the 18 dropped deliveries in the final report.
TEST_F(BloodBudget, ABurstPastThirtyTwoInOneUpdateIsDroppedAndCountedPerClient) {
    StartGame("cstrike");
    Run("vrax_bleed_loop 0; vrax_blood_loop 40");
    size_t before = Effects().size();
    Run("sim_shoot 1 2 2 ak47 1");
    auto sent = EffectsSince(before);
    ASSERT_EQ(sent.size(), 41u);
    for (int client : {1, 2}) {
        EXPECT_EQ(DeliveredTo(sent, client), 32) << client;
        EXPECT_EQ(Server().Observer().Budget().DroppedFor(client), 9) << client;
    }
    EXPECT_EQ(sent.back().recipients, std::vector<int>{});
    EXPECT_EQ(sent.back().dropped, (std::vector<int>{1, 2}));

    Frames(1);  // the next update has its own allowance
    before = Effects().size();
    Run("vrax_blood_loop 1");
    Run("sim_shoot 1 2 2 ak47 1");
    sent = EffectsSince(before);
    // The game's effect and one spray, both delivered because the update before them has ended.
    EXPECT_EQ(DeliveredTo(sent, 1), 2);
    Run("sim_effects 3");
    EXPECT_TRUE(HasLine(ConsoleLines(), "18 deliveries dropped past 32 per update"));
    EXPECT_TRUE(HasLine(ConsoleLines(), "dropped for 1 2"));
}

// The loop count is a console variable anyone at the console can set to any integer, so the
// plug-in stops a burst at 256. Sprays are sent after impacts, so an impact at the end shows that
// -5 added none.
TEST_F(BloodBudget, AHugeLoopCountSendsAtMostTheCapPerBurstAndNegativeSendsNothing) {
    StartGame("hl2mp");
    Run("vrax_bleed_loop 2000000000; vrax_blood_loop -5");
    size_t before = Effects().size();
    Run("sim_shoot 1 2 2 smg1 1");
    auto sent = EffectsSince(before);
    EXPECT_EQ(sent.size(), 1u + 256u) << "the game's effect and one capped burst of impacts";
    EXPECT_EQ(Names(sent).back(), "bloodimpact");
    Run("echo still answering");
    EXPECT_TRUE(HasLine(ConsoleLines(), "still answering"));
}

}  // namespace

namespace {

class OneSlotServer : public EffectsFixture {};

TEST_F(OneSlotServer, ThePlayerGetsThePluginsBloodWithoutAskingTheAudibleSet) {
    // Must be set before StartGame, which starts the server with these options.
    options.maxClients = 1;
    StartGame("cstrike", 1);
    Run("sim_move 1 9000 0 0");
    size_t before = Effects().size();
    Combat()->SendGameEffect("csblood", Vector(-9000, 0, 40), Vector(1, 0, 0));
    auto sent = EffectsSince(before);
    // The game's effect, then three impacts and three sprays from the default loop counts. The
    // player stands 18000 units from the spot, yet the six added effects still reach him.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_TRUE(sent[0].recipients.empty()) << "the game's own effect: out of hearing";
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i].recipients, std::vector<int>{1});
}

}  // namespace

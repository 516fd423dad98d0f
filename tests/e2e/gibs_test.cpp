// Explosions: vrax_test blows the first player apart into physics gibs that fly along his last
// hit, with his view on the first skull for vrax_skull_cam seconds; gibs with a lifetime go
// when it is over, and never through a handle the game has reused.
#include <cstdio>
#include <string>
#include <vector>

#include "effects_fixture.h"

using crimzor_test::EffectsFixture;
using simtest::CountLines;
using simtest::HasLine;

namespace {

// Blows the first player apart with vrax_test and compares the props that the engine recorded with
// what the settings ask for: model, place, speed, camera and lifetime. A test notes a position in
// the entity record, runs the command and collects the gibs created after that position. Each Gib
// is a snapshot of the moment it is collected, so that has to happen before time advances and the
// props move or vanish. Later checks go back to the live entity by its index, and others read the
// view changes and the log.
struct Gib {
    int index;
    SimEntityState state;
    std::string model;   // a copy: state.model points into the entity, which goes with it
    std::string origin;  // the key-value texts the plug-in gave
    std::string velocity;
};

class Gibs : public EffectsFixture {
protected:
    // Every gib created since the mark, in creation order.
    std::vector<Gib> GibsSince(size_t mark) {
        std::vector<Gib> gibs;
        const auto &changes = Server().Observer().EntityChanges();
        for (size_t i = mark; i < changes.size(); ++i) {
            // The record also holds removals and other entities, which must not count as gibs.
            if (!changes[i].created || changes[i].className != "prop_physics_multiplayer") continue;
            Gib gib{changes[i].entityIndex, {}, "", "", ""};
            edict_t *edict = Server().Engine().PEntityOfEntIndex(gib.index);
            // If the entity is already gone, the gib keeps its index and empty texts and is still
            // listed, so the size of the result is the number of gibs created.
            if (edict && Combat()->DescribeEntity(edict, &gib.state)) {
                const char *o = Combat()->KeyValueOf(edict, "origin");
                const char *v = Combat()->KeyValueOf(edict, "velocity");
                gib.model = gib.state.model ? gib.state.model : "";
                gib.origin = o ? o : "";
                gib.velocity = v ? v : "";
            }
            gibs.push_back(gib);
        }
        return gibs;
    }
    size_t Mark() { return Server().Observer().EntityChanges().size(); }
    // The index alone would not do, because the game hands edicts out again; the model tells
    // another kind of entity in the same place apart.
    bool Alive(int index, const std::string &model) {
        SimEntityState state{};
        edict_t *edict = Server().Engine().PEntityOfEntIndex(index);
        return edict && Combat()->DescribeEntity(edict, &state) && state.model == model;
    }
    int ViewOf(int client) { return Server().Views().ViewOf(client); }
    // Six decimals for each number, as in the plug-in's key-value texts: 1, 2.5, -3 gives
    // "1.000000 2.500000 -3.000000".
    static std::string Text(const Vector &v) {
        char text[200];
        std::snprintf(text, sizeof(text), "%f %f %f", v.x, v.y, v.z);
        return text;
    }
    Vector LastHitDirection() {
        SimTraceAttack hit{};
        // The last entry is the newest hit, so a shot must have been fired before this is called.
        int count = Server().SimGame()->TraceAttackCount();
        // EXPECT and not ASSERT, since gtest's ASSERT returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(Server().SimGame()->GetTraceAttack(count - 1, &hit));
        return hit.direction;
    }
};

TEST_F(Gibs, VraxTestThrowsTheDefaultGibsAlongTheLastHitWithTheSkullCamera) {
    StartGame("cstrike");
    // Player 2 shoots player 1, the one vrax_test blows apart, and 10 damage leaves him alive.
    Run("sim_shoot 2 1 2 ak47 10");
    Vector dir = LastHitDirection();
    Vector velocity = dir * 400.0f;
    SimPlayerState victim{};
    ASSERT_TRUE(Combat()->GetPlayer(Edict(1), &victim));
    // Copied before the explosion, as the point from which all offsets are measured.
    const Vector o = victim.origin;

    size_t mark = Mark();
    Run("vrax_test");
    auto gibs = GibsSince(mark);
    ASSERT_EQ(gibs.size(), 10u);
    struct Pass {
        const char *model;
        int count;
        float height;
    };
    // In the order the gibs are made, 1 + 3 + 4 + 2 = 10, with the height of each kind above the
    // player's origin.
    const Pass passes[] = {{"models/gibs/hgibs.mdl", 1, 40},
                           {"models/gibs/hgibs_rib.mdl", 3, 25},
                           {"models/gibs/hgibs_spine.mdl", 4, 5},
                           {"models/gibs/hgibs_scapula.mdl", 2, -5}};
    // Runs on across the passes: the skull is gib 0, the ribs 1 to 3, the spines 4 to 7 and the
    // scapulas 8 and 9.
    size_t n = 0;
    for (const Pass &pass : passes) {
        for (int i = 0; i < pass.count; ++i, ++n) {
            const Gib &g = gibs[n];
            SCOPED_TRACE(std::string(pass.model) + " #" + std::to_string(i));
            EXPECT_EQ(std::string(g.state.model), pass.model);
            Vector offset = g.state.origin - o;
            EXPECT_EQ(offset.z, pass.height);
            // 40 is the skull's height. It starts right above the origin, while the others are
            // scattered sideways.
            if (pass.height == 40) {
                EXPECT_EQ(offset.x, 0.0f);
                EXPECT_EQ(offset.y, 0.0f);
            }
            for (float d : {offset.x, offset.y}) {
                EXPECT_LE(d < 0 ? -d : d, 40.0f) << "within vrax_gib_deviation";
                // The cast drops a fraction, so 12.5 would become 12 and fail.
                EXPECT_EQ(d, (float)(int)d) << "whole units";
            }
            EXPECT_EQ(g.origin, Text(g.state.origin));
            EXPECT_EQ(g.velocity, Text(velocity));
            EXPECT_EQ(g.state.velocity, velocity);
            EXPECT_EQ(g.state.angles, QAngle(100, 100, 100));
            EXPECT_EQ(g.state.collisionGroup, 1);
            EXPECT_EQ(g.state.physicsMode, 2);
            EXPECT_TRUE(g.state.physics);
            EXPECT_EQ(g.state.mass, 20.0f);
        }
    }

    const int skull = gibs[0].index;
    EXPECT_EQ(ViewOf(1), skull) << "the victim sees through the first skull";
    EXPECT_EQ(Server().Views().Changes().size(), 1u);
    Advance(1.0);
    SimEntityState flying{};
    ASSERT_TRUE(Combat()->DescribeEntity(Server().Engine().PEntityOfEntIndex(skull), &flying));
    EXPECT_NE(flying.origin, gibs[0].state.origin) << "the skull flies";
    // 5.7 seconds after the explosion the camera is still on; the next step, to 6.2, passes the
    // default 6 seconds.
    Advance(4.7);
    EXPECT_EQ(ViewOf(1), skull);
    Advance(0.5);
    EXPECT_EQ(ViewOf(1), 1) << "his own view back after vrax_skull_cam seconds";
    ASSERT_TRUE(Combat()->DescribeEntity(Server().Engine().PEntityOfEntIndex(skull), &flying));
    EXPECT_NEAR(flying.origin.z, 0.0f, 0.01f) << "at rest on the floor";
    EXPECT_TRUE(flying.asleep);
    EXPECT_TRUE(Alive(skull, "models/gibs/hgibs.mdl")) << "lifetime 0: the plug-in never removes gibs";
}

TEST_F(Gibs, CountsDeviationAndPositionsFollowTheSettings) {
    StartGame("cstrike");
    Run("sim_move 1 1 2.5 -43");
    // A negative count gives no gibs, so this makes 3 + 0 + 0 + 6 = 9.
    Run("vrax_count_head 3; vrax_count_scapula 0; vrax_count_rib -2; vrax_count_spine 6; vrax_gib_deviation 1");
    size_t mark = Mark();
    Run("vrax_test");
    auto gibs = GibsSince(mark);
    ASSERT_EQ(gibs.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        // The player stands at 1, 2.5, -43 and the skull starts 40 higher, at -3. The deviation
        // does not touch it.
        EXPECT_EQ(gibs[i].origin, "1.000000 2.500000 -3.000000");
        EXPECT_EQ(gibs[i].velocity, "0.000000 0.000000 0.000000") << "never hit: no velocity";
    }
    for (int i = 3; i < 9; ++i) {
        // The six gibs set by vrax_count_spine come with the scapula model, at its height of -5.
        EXPECT_EQ(std::string(gibs[i].state.model), "models/gibs/hgibs_scapula.mdl");
        Vector offset = gibs[i].state.origin - Vector(1, 2.5f, -43);
        // With a deviation of 1 and whole units only these three offsets are possible.
        EXPECT_TRUE(offset.x == -1 || offset.x == 0 || offset.x == 1) << offset.x;
        EXPECT_TRUE(offset.y == -1 || offset.y == 0 || offset.y == 1) << offset.y;
        EXPECT_EQ(offset.z, -5.0f);
    }
    EXPECT_EQ(ViewOf(1), gibs[0].index) << "only the first skull carries the camera";
    EXPECT_EQ(Server().Views().Changes().size(), 1u);

    // The scapula and rib counts are still 0 and -2 from above, so nothing is left to spawn.
    Run("vrax_count_head 0; vrax_count_spine 0");
    mark = Mark();
    Run("vrax_test");
    EXPECT_TRUE(GibsSince(mark).empty());
    EXPECT_EQ(Server().Views().Changes().size(), 1u) << "no gibs, no camera";
}

TEST_F(Gibs, ASecondExplosionDuringTheCameraMovesItAndTheFirstTimerEndsIt) {
    StartGame("cstrike");
    size_t mark = Mark();
    Run("vrax_test");
    int first = GibsSince(mark)[0].index;
    Advance(3.0);
    mark = Mark();
    Run("vrax_test");
    int second = GibsSince(mark)[0].index;
    EXPECT_EQ(ViewOf(1), second);
    // 6.2 seconds after the first explosion but only 3.2 after the second, so it is the first
    // timer that has run out.
    Advance(3.2);
    EXPECT_EQ(ViewOf(1), 1) << "the first timer gives the view back";
    size_t changes = Server().Views().Changes().size();
    // Carries on to 10.2 seconds, past the second timer's end at 9. It must not set the view once
    // more.
    Advance(4.0);
    EXPECT_EQ(Server().Views().Changes().size(), changes) << "the second finds the camera already off";
    EXPECT_NE(first, second);

    Run("vrax_skull_cam 0");
    Run("vrax_test");
    EXPECT_EQ(Server().Views().Changes().size(), changes) << "camera switched off";
}

TEST_F(Gibs, ALifetimeRemovesEachGibOnlyWhileItsHandleStillHoldsIt) {
    StartGame("cstrike");
    Run("vrax_gib_lifetime 5");
    size_t mark = Mark();
    Run("vrax_test");
    auto gibs = GibsSince(mark);
    ASSERT_EQ(gibs.size(), 10u);
    // 4.8 and then 5.2 seconds enclose the lifetime of 5 from both sides.
    Advance(4.8);
    for (const Gib &g : gibs) EXPECT_TRUE(Alive(g.index, g.model));
    Advance(0.4);
    for (const Gib &g : gibs) EXPECT_FALSE(Alive(g.index, g.model)) << "gone 5 s after it was spawned";

    // The game removes the gibs first (a new round); new gibs take the same edicts before the
    // old timers fire, and must be left alone.
    mark = Mark();
    Run("vrax_test");
    auto doomed = GibsSince(mark);
    // The doomed gibs go with the old round, but their timers of 5 seconds are still running.
    Run("sim_round_start");
    // The new gibs get no timer of their own, so if one disappears, an old timer took it.
    Run("vrax_gib_lifetime 0");
    mark = Mark();
    Run("vrax_test");
    auto fresh = GibsSince(mark);
    ASSERT_EQ(fresh.size(), 10u);
    int reused = 0;
    for (const Gib &f : fresh)
        for (const Gib &d : doomed) reused += f.index == d.index ? 1 : 0;
    // Without a shared edict the check below would pass even if the timers went by index alone.
    EXPECT_GT(reused, 0) << "the edicts were handed out again";
    Advance(6.0);
    for (const Gib &f : fresh) EXPECT_TRUE(Alive(f.index, f.model)) << "edict " << f.index;
}

TEST_F(Gibs, TheGameRefusingTheFirstSkullMeansNoCameraButTheRestFly) {
    StartGame("cstrike");
    // Makes the game turn down one prop, which is the first skull, since skulls are made first.
    Run("sim_refuse prop_physics_multiplayer 1");
    size_t mark = Mark();
    Run("vrax_test");
    auto gibs = GibsSince(mark);
    EXPECT_EQ(gibs.size(), 9u);
    // The camera does not move on to another gib when its skull is missing.
    EXPECT_TRUE(Server().Views().Changes().empty());
    EXPECT_FALSE(HasLine(LogLines(), "ERROR"));
}

TEST_F(Gibs, NearTheEdictLimitAnExplosionIsSkippedWithOneLineAndTheServerRuns) {
    StartGame("cstrike");
    // Leave room for 4 gibs above the reserve of 128 free edicts.
    while (MAX_EDICTS - Server().Edicts().CountInUse() > 128 + 4) ASSERT_NE(Server().Edicts().Create(), nullptr);
    size_t mark = Mark();
    Run("vrax_test");
    // Of the 10 gibs wanted, 4 fit above the reserve; the rest are dropped.
    EXPECT_EQ(GibsSince(mark).size(), 4u);
    EXPECT_EQ(CountLines(LogLines(), "ERROR: FX_Explode() Too few free edicts"), 1);
    // However many gibs are asked for, the reserve is full and neither of the next two explosions
    // may make one.
    Run("vrax_count_spine 100000");
    mark = Mark();
    Run("vrax_test; vrax_test");
    EXPECT_TRUE(GibsSince(mark).empty());
    // Refusals that follow closely are counted into one later line, not a line each.
    EXPECT_EQ(CountLines(LogLines(), "ERROR: FX_Explode() Too few free edicts"), 1);
    Advance(5.2);
    EXPECT_EQ(CountLines(LogLines(), "ERROR: FX_Explode() Too few free edicts"), 2);
    // Only the two later explosions are counted here, as the first already had its line.
    EXPECT_TRUE(HasLine(LogLines(), "gibs of 2 explosions skipped."));
    // The reserve is whole: 132 free edicts less the 4 gibs.
    EXPECT_EQ(MAX_EDICTS - Server().Edicts().CountInUse(), 128);
    Run("echo still running");
    EXPECT_TRUE(HasLine(ConsoleLines(), "still running"));
}

}  // namespace

// Bleeding and head-shot blood as a hurt player shows them: a player left with little health
// pulses blood every vrax_time_between_bleeding seconds and leaves a stain under him (the
// game's "Blood" decal, or a permanent one that survives the round) until the chain ends; a
// hit to the head throws blood up from his eyes. The hit hook's record of the last hit decides
// who the bomb blows apart and where gibs fly.
#include <string>
#include <vector>

#include "effects_fixture.h"
#include "game/takedamageinfo.h"
#include "public/engine/IEngineTrace.h"

using crimzor_test::EffectsFixture;

namespace {

// The pulse's impacts go straight up: (0, 0, 10) x 200.
bool IsPulse(const simhost::SimObserver::Effect &e) {
    return e.name == "bloodimpact" && e.data.m_vNormal == Vector(0, 0, 2000);
}
bool IsHeadShotSpray(const simhost::SimObserver::Effect &e) {
    return e.name == "bloodspray" && e.data.m_vNormal == Vector(0, 0, 100);
}

class Bleeding : public EffectsFixture {
protected:
    // Player 2 is left with 15 health by player 1: he bleeds (vrax_health_to_bleed 20).
    void Wound() {
        Run("sim_health 2 30");
        Run("sim_shoot 1 2 2 ak47 15");
        start_ = Now();
    }
    double Now() { return Server().Clock().Globals().curtime; }
    double TimeOf(int tick) { return tick * Server().Clock().Globals().interval_per_tick; }
    // Start times of the pulses so far (one burst per pulse).
    std::vector<double> PulseTimes() {
        std::vector<double> times;
        int lastTick = -1;
        for (const auto &e : Effects())
            if (IsPulse(e) && e.tick != lastTick) {
                times.push_back(TimeOf(e.tick));
                lastTick = e.tick;
            }
        return times;
    }
    int Pulses() {
        int n = 0;
        for (const auto &e : Effects()) n += IsPulse(e) ? 1 : 0;
        return n;
    }
    const std::vector<simhost::SimObserver::GameDecal> &GameDecals() { return Server().Observer().GameDecals(); }
    // Each pulse comes up to a pump step late after the one before, so the tests wait for
    // what they count instead of assuming fixed times.
    template <class Done>
    void WaitFor(Done done) {
        for (int step = 0; step < 600 && !done(); ++step) Advance(0.05);
        ASSERT_TRUE(done());
    }
    double start_ = 0;
};

struct IntervalCase {
    const char *setting;
    double interval;
};

class BleedingInterval : public Bleeding, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(BleedingInterval, PulsesComeEveryIntervalWithTheirBloodAndDecal) {
    StartGame("cstrike");
    Run(GetParam().setting);
    Wound();
    const double interval = GetParam().interval;
    Advance(interval * 4 + 0.5);
    auto times = PulseTimes();
    ASSERT_GE(times.size(), 4u);
    EXPECT_NEAR(times[0] - start_, interval, 0.12);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], interval, 0.12) << i;

    SimPlayerState victim{};
    ASSERT_TRUE(Combat()->GetPlayer(Edict(2), &victim));
    for (const auto &e : Effects()) {
        if (!IsPulse(e)) continue;
        EXPECT_EQ(e.data.m_vOrigin, victim.origin + Vector(0, 0, 40));
        EXPECT_FLOAT_EQ(e.data.m_flScale, 10.0f);
        EXPECT_EQ(e.data.m_nColor, 247);
        EXPECT_EQ(e.data.m_fFlags, 0);
    }
    EXPECT_EQ(Pulses(), 3 * (int)times.size()) << "vrax_bleed_loop impacts each";
    ASSERT_EQ(GameDecals().size(), times.size()) << "one stain per pulse";
    for (const auto &d : GameDecals()) {
        EXPECT_EQ(d.decal, "Blood");
        EXPECT_EQ(d.entityIndex, 0) << "on the world";
        EXPECT_NEAR(d.position.z, 0.0f, 0.01f) << "on the floor under him";
        EXPECT_NEAR(d.position.x, victim.origin.x, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, BleedingInterval,
                         ::testing::Values(IntervalCase{"vrax_time_between_bleeding 0", 0.1},
                                           IntervalCase{"vrax_time_between_bleeding 3", 3.0}));

TEST_F(Bleeding, NoBloodStillStainsNoDecalsStillBleedAndNothingWithinReachNoStain) {
    StartGame("cstrike");
    Run("vrax_time_between_bleeding 1; vrax_bleed_loop 0");
    Wound();
    WaitFor([&] { return GameDecals().size() >= 2; });
    EXPECT_EQ(Pulses(), 0) << "loop 0 sends no blood but lays the decal and keeps the chain";

    Run("vrax_bleed_loop 2; vrax_bleed_decals 0");
    WaitFor([&] { return Pulses() >= 2; });
    EXPECT_EQ(GameDecals().size(), 2u) << "decals off";

    Run("vrax_bleed_decals 1; sim_move 2 64 64 300");
    WaitFor([&] { return Pulses() >= 4; });
    EXPECT_EQ(GameDecals().size(), 2u) << "nothing within 256 units under him";
    Run("sim_move 2 64 64 200");
    WaitFor([&] { return Pulses() >= 6; });
    EXPECT_EQ(GameDecals().size(), 3u);
}

TEST_F(Bleeding, APermanentDecalIsOneOfTheSixAndSurvivesTheRound) {
    StartGame("cstrike");
    Run("vrax_time_between_bleeding 1; vrax_permanent_decals 1");
    Wound();
    WaitFor([&] { return Server().StaticDecals().All().size() >= 3; });
    const auto &statics = Server().StaticDecals().All();
    ASSERT_EQ(statics.size(), 3u);
    EXPECT_TRUE(GameDecals().empty());
    const auto &names = Server().Precache().Decals();
    for (const auto &d : statics) {
        // Decal indices count from 1 in precache order.
        ASSERT_GE(d.decalIndex, 1);
        ASSERT_LE(d.decalIndex, (int)names.size());
        EXPECT_EQ(names[d.decalIndex - 1].rfind("decals/blood", 0), 0u) << names[d.decalIndex - 1];
        EXPECT_EQ(d.entityIndex, 0);
        EXPECT_EQ(d.modelIndex, Server().Precache().ModelIndex("maps/de_dust.bsp"));
        EXPECT_FALSE(d.lowPriority);
        EXPECT_NEAR(d.origin.z, 0.0f, 0.01f);
    }
    Run("vrax_permanent_decals 0");
    WaitFor([&] { return !GameDecals().empty(); });
    ASSERT_EQ(GameDecals().size(), 1u);
    Run("sim_round_start");
    EXPECT_TRUE(GameDecals().empty()) << "the game's decal goes with the round";
    EXPECT_EQ(Server().StaticDecals().All().size(), 3u) << "the permanent ones stay";
}

TEST_F(Bleeding, TheChainEndsAtTheNextPulseAfterDeathOrTheSwitch) {
    StartGame("cstrike", 3);
    Run("vrax_time_between_bleeding 1");
    Wound();
    Run("sim_move 3 64 200 0; sim_health 3 30; sim_shoot 1 3 2 ak47 15");
    WaitFor([&] { return Pulses() >= 12; });
    int before = Pulses();
    EXPECT_EQ(before, 2 * 2 * 3) << "two players, two pulses";

    Run("sim_shoot 1 2 2 ak47 100");  // dies: his chain stops
    Run("vrax_bleed_effects 0");       // and the other's at its next pulse
    Advance(3.0);
    EXPECT_EQ(Pulses(), before);
    Run("vrax_bleed_effects 1");
    Run("sim_shoot 1 3 2 ak47 1");     // still flagged: no second bleeding starts
    Advance(3.0);
    EXPECT_EQ(Pulses(), before);
}

struct HeadShotCase {
    const char *setting;
    int sprays;
    float amount;
};

class HeadShotBlood : public Bleeding, public ::testing::WithParamInterface<HeadShotCase> {};

TEST_P(HeadShotBlood, AHitToTheHeadThrowsBloodUpFromTheEyes) {
    StartGame("cstrike");
    Run(GetParam().setting);
    size_t mark = Effects().size();
    Run("sim_shoot 1 2 1 deagle 10");
    SimPlayerState victim{};
    ASSERT_TRUE(Combat()->GetPlayer(Edict(2), &victim));
    int sprays = 0;
    for (const auto &e : EffectsSince(mark)) {
        if (!IsHeadShotSpray(e)) continue;
        ++sprays;
        EXPECT_EQ(e.data.m_vOrigin, victim.eyes);
        EXPECT_FLOAT_EQ(e.data.m_flScale, GetParam().amount);
        EXPECT_EQ(e.data.m_fFlags, 3);
        EXPECT_EQ(e.data.m_nColor, 247);
    }
    EXPECT_EQ(sprays, GetParam().sprays);

    mark = Effects().size();
    Run("sim_shoot 1 2 2 deagle 10");  // the body: the head-shot mark is cleared
    for (const auto &e : EffectsSince(mark)) EXPECT_FALSE(IsHeadShotSpray(e));
}

INSTANTIATE_TEST_SUITE_P(Settings, HeadShotBlood,
                         ::testing::Values(HeadShotCase{"", 5, 10}, HeadShotCase{"vrax_headshot_loop 2; vrax_headshot_amount 4", 2, 4},
                                           HeadShotCase{"vrax_hs_effects 0", 0, 0},
                                           HeadShotCase{"vrax_headshot_loop -3", 0, 0},
                                           HeadShotCase{"vrax_bleed_effects 0", 5, 10}));

class HitRecord : public Bleeding {
protected:
    size_t Mark() { return Server().Observer().EntityChanges().size(); }
    int GibsSince(size_t mark) {
        int n = 0;
        const auto &changes = Server().Observer().EntityChanges();
        for (size_t i = mark; i < changes.size(); ++i)
            n += changes[i].created && changes[i].className == "prop_physics_multiplayer" ? 1 : 0;
        return n;
    }
    // A hit handed to the victim's TraceAttack slot the way the game does, with no inflictor
    // (the world's entry index 0).
    void HitWithoutInflictor(int slot, const Vector &dir) {
        CTakeDamageInfo info;
        info.SetInflictorHandle(CBaseHandle(0, 0));
        info.SetDamage(1);
        trace_t tr;
        tr.fraction = 0.5f;
        tr.hitgroup = 2;
        ASSERT_TRUE(Server().SimGame()->TraceAttack(Edict(slot), info, dir, &tr));
    }
};

TEST_F(HitRecord, TheBombBlowsApartOnlyWhomItsOwnHitReachedAndGibsFollowTheLastHit) {
    StartGame("cstrike", 3);
    Run("sim_move 3 2000 2000 0");
    size_t mark = Mark();
    Run("sim_bomb 64 0 10 50 5");  // reaches player 1 only, through TraceAttack
    EXPECT_EQ(GibsSince(mark), 10) << "the bomb's hit marks him; its explosion gibs him";

    HitWithoutInflictor(1, Vector(0, 1, 0));
    mark = Mark();
    Run("sim_bomb 2000 2000 10 50 5");  // reaches player 3 only
    EXPECT_EQ(GibsSince(mark), 10) << "player 3 alone";

    Run("sim_shoot 2 3 2 ak47 1");
    mark = Mark();
    Run("sim_bomb -3000 -3000 10 50 5");  // reaches nobody
    EXPECT_EQ(GibsSince(mark), 0) << "a bullet hit is no bomb hit";

    Run("vrax_count_scapula 0; vrax_count_rib 0; vrax_count_spine 0");
    mark = Mark();
    Run("vrax_test");
    const auto &changes = Server().Observer().EntityChanges();
    ASSERT_EQ(GibsSince(mark), 1);
    SimEntityState skull{};
    ASSERT_TRUE(Combat()->DescribeEntity(Server().Engine().PEntityOfEntIndex(changes.back().entityIndex), &skull));
    EXPECT_EQ(skull.velocity, Vector(0, 400, 0)) << "along the last hit, at 400";

    Run("vrax_gib_effects 0");
    mark = Mark();
    Run("sim_bomb 64 0 10 50 5");
    EXPECT_EQ(GibsSince(mark), 0) << "explosions the game causes are off";
    Run("vrax_test");
    EXPECT_EQ(GibsSince(mark), 1) << "the operator's test still works";
}

}  // namespace

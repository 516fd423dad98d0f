// One bleeding per player at a time: whatever ends a bleeding (death, a respawn, a new round,
// the round's end, leaving) also ends its pending pulse, so a player hurt to low health again
// soon after bleeds in one chain, once every vrax_time_between_bleeding seconds.
#include <ostream>
#include <string>
#include <vector>

#include "events_fixture.h"

using crimzor_test::EventsFixture;

namespace {

class BleedingRestart;

struct StopCase {
    const char *name;
    const char *game;
    // Ends slot 2's bleeding, leaving him alive where slot 1's bullets reach him.
    void (*stop)(BleedingRestart &);
    int hurtAgain;  // the damage that takes him to low health again
};
void PrintTo(const StopCase &c, std::ostream *os) { *os << c.game << ", " << c.name; }

class BleedingRestart : public EventsFixture, public ::testing::WithParamInterface<StopCase> {
public:
    void Console(const std::string &text) { Run(text); }
    void Respawn(int slot) { ASSERT_TRUE(Server().SimGame()->RespawnPlayer(Edict(slot))); }
    void Reconnect(int slot) { ASSERT_TRUE(Server().ReconnectPlayer(slot)); }
    void Place() { PlaceAll(); }

protected:
    // Bleeding pulses of anybody since the mark (only slot 2 bleeds here), in seconds.
    std::vector<double> AllPulseTimes(const Mark &m) {
        std::vector<double> times;
        for (const auto &e : EffectsSince(m.effects))
            if (e.name == "bloodimpact" && e.data.m_vNormal == Vector(0, 0, 2000)) times.push_back(Seconds(e.tick));
        return times;
    }
};

TEST_P(BleedingRestart, ABleedingStartedAgainIsTheOnlyChainAndKeepsTheInterval) {
    StartRound(GetParam().game);
    Run("vrax_time_between_bleeding 5");
    Mark m = Now();
    Run("sim_shoot 1 2 2 w 85");  // 15 left: bleeding
    Advance(6.0);                 // its first pulse, the next one due at 10
    ASSERT_EQ(AllPulseTimes(m).size(), 1u);

    GetParam().stop(*this);
    Advance(0.5);
    Run("sim_shoot 1 2 2 w " + std::to_string(GetParam().hurtAgain));  // a new bleeding: 11.5, 16.5
    Advance(11.0);

    std::vector<double> times = AllPulseTimes(m);
    EXPECT_EQ(times.size(), 3u) << "the first chain's pulse and two of the new one's, none of the old one's";
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], 5.0 - 0.11) << "pulses " << i - 1 << " and " << i;
}

void DeathThenRespawn(BleedingRestart &f) {
    f.Console("sim_shoot 1 2 2 w 500");
    f.Respawn(2);
    f.Place();
}
void Respawn(BleedingRestart &f) {
    f.Respawn(2);
    f.Place();
}
void RoundRestart(BleedingRestart &f) {
    f.Console("sim_round_end; sim_round_start");
    f.Place();
}
void RoundEnd(BleedingRestart &f) { f.Console("sim_round_end"); }
void Reconnect(BleedingRestart &f) {
    f.Reconnect(2);
    f.Place();
}

INSTANTIATE_TEST_SUITE_P(Stops, BleedingRestart,
                         ::testing::Values(StopCase{"death_then_respawn", "cstrike", DeathThenRespawn, 85},
                                           StopCase{"respawn", "cstrike", Respawn, 85},
                                           StopCase{"round_restart", "cstrike", RoundRestart, 85},
                                           StopCase{"round_end", "cstrike", RoundEnd, 5},
                                           StopCase{"reconnect", "cstrike", Reconnect, 85},
                                           StopCase{"death_then_respawn", "hl2mp", DeathThenRespawn, 85},
                                           StopCase{"respawn", "hl2mp", Respawn, 85}),
                         [](const ::testing::TestParamInfo<StopCase> &info) {
                             return std::string(info.param.game) + "_" + info.param.name;
                         });

}  // namespace

// The order in which the game's combat reaches an entity's TraceAttack and announces its
// events: what a listener sees at each event is what the hit hook saw before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shared/sim_combat.h"
#include "host/shared/sim_interfaces.h"
#include "public/igameevents.h"
#include "sim_testkit.h"

namespace {

// Each event heard, with the TraceAttack calls the game had made by then.
class OrderListener : public IGameEventListener2 {
public:
    // The game is borrowed, not owned, so it must still exist whenever an event arrives.
    explicit OrderListener(ISimGame *game) : game_(game) {}
    // The count is read while the event is being delivered, so "player_hurt@1" means that one
    // TraceAttack had already happened when the hurt was announced.
    void FireGameEvent(IGameEvent *event) override {
        heard.push_back(std::string(event->GetName()) + "@" + std::to_string(game_->TraceAttackCount()));
    }
    std::vector<std::string> heard;

private:
    ISimGame *game_;
};

class GameEventOrder : public simtest::ServerFixture, public ::testing::WithParamInterface<const char *> {
protected:
    // The listener needs the running game's pointer, so it is created after StartServer. The bots
    // join once it is registered, so their spawns are already in heard when a test begins. The
    // moves put bot 2 at x 300 and bot 3 at x 330, where the shots and blasts below expect them.
    void SetUp() override {
        layout.withPlugin = false;
        layout.withLoaderFile = false;
        layout.imageGame = GetParam();
        options.map = std::string(GetParam()) == "cstrike" ? "de_dust"
                      : std::string(GetParam()) == "dod"   ? "dod_avalanche"
                                                           : "dm_lockdown";
        StartServer();
        ASSERT_NE(Server().SimGame(), nullptr);
        listener = std::make_unique<OrderListener>(Server().SimGame());
        for (const char *name :
             {"round_start", "round_end", "player_hurt", "player_death", "player_spawn", "bomb_exploded"})
            Server().Events().AddListener(listener.get(), name, true);
        for (int i = 1; i <= 3; ++i) ASSERT_EQ(AddBot("P" + std::to_string(i)), i);
        Run("sim_move 2 300 0 0; sim_move 3 330 0 0");
    }
    // Unregisters the listener while the server and its event manager are still up. The object
    // itself is freed later, with the fixture.
    void TearDown() override {
        Server().Events().RemoveListener(listener.get());
        simtest::ServerFixture::TearDown();
    }
    // What was heard from here on.
    std::vector<std::string> Heard(size_t from) {
        return {listener->heard.begin() + (long)from, listener->heard.end()};
    }
    bool Cstrike() const { return std::string(GetParam()) == "cstrike"; }

    std::unique_ptr<OrderListener> listener;
};

TEST_P(GameEventOrder, HitsComeBeforeTheirEventsAndRadiusDamageHasNoHit) {
    // Restarts the count so the numbers after "@" begin at 1. The heard list is not cleared, which
    // is why its size is taken as a starting point.
    Server().SimGame()->ClearTraceAttacks();
    size_t from = listener->heard.size();
    Run("sim_shoot 1 2 2 ak47 40");   // hurt
    Run("sim_shoot 1 2 1 ak47 200");  // killed
    // The blast is centred on bot 3's x of 330. Its hurt and death still read @2, the count left
    // by the two shots, because radius damage does not go through TraceAttack.
    Run("sim_explode 330 0 40 100 500 hegrenade 1");
    EXPECT_EQ(Heard(from), (std::vector<std::string>{"player_hurt@1", "player_hurt@2", "player_death@2",
                                                      "player_hurt@2", "player_death@2"}));
}

TEST_P(GameEventOrder, TheBombHitsThroughTraceAttackThenAnnouncesItsBlastLast) {
    Server().SimGame()->ClearTraceAttacks();
    size_t from = listener->heard.size();
    // The bomb goes off at x 315, midway between bots 2 and 3. Each victim takes one hit followed
    // by its own hurt and death, so the count reads 1 for the first pair and 2 for the second, and
    // bomb_exploded comes after both.
    Run("sim_bomb 315 0 40 200 500 1");
    if (!Cstrike()) {
        EXPECT_TRUE(Heard(from).empty()) << "no bomb on this game";
        return;
    }
    EXPECT_EQ(Heard(from), (std::vector<std::string>{"player_hurt@1", "player_death@1", "player_hurt@2",
                                                      "player_death@2", "bomb_exploded@2"}));
    SimTraceAttack hit{};
    // Index 0 is the first hit recorded since the clear above, so this looks at the bomb's own
    // TraceAttack.
    ASSERT_TRUE(Server().SimGame()->GetTraceAttack(0, &hit));
    EXPECT_NE(hit.attackerIndex, -1);
}

INSTANTIATE_TEST_SUITE_P(Games, GameEventOrder, ::testing::Values("cstrike", "dod", "hl2mp"));

}  // namespace

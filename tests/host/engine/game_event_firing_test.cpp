// The game announces its events through the engine's manager, with the fields each game
// declares and in the order its simulation runs, whoever listens.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "public/igameevents.h"
#include "sim_testkit.h"

namespace {

// One game's expectations. The field lists are compared with the keys of a std::map, which
// iterates in sorted order, so they must be written alphabetically.
struct GameCase {
    const char *game;
    const char *map;
    std::vector<std::string> hurtFields;
    std::vector<std::string> deathFields;
};

// GoogleTest prints a parameter through this operator, so a failure shows the game's name instead
// of raw bytes.
std::ostream &operator<<(std::ostream &out, const GameCase &c) { return out << c.game; }

// Copies each event's name during the call, so the record does not depend on the event object,
// which the manager frees after firing.
class CountingListener : public IGameEventListener2 {
public:
    void FireGameEvent(IGameEvent *event) override { heard.push_back(event->GetName()); }
    std::vector<std::string> heard;
};

class GameEventFiring : public simtest::ServerFixture, public ::testing::WithParamInterface<GameCase> {
protected:
    // The layout and options must be filled in before StartServer, which builds the server from
    // them. The listener is added before any test adds a player, so the spawns of joining players
    // are heard too.
    void SetUp() override {
        layout.withPlugin = false;
        layout.withLoaderFile = false;
        layout.imageGame = GetParam().game;
        options.map = GetParam().map;
        StartServer();
        ASSERT_TRUE(Server().ImageLoaded());
        for (const char *name :
             {"round_start", "round_end", "player_hurt", "player_death", "player_spawn", "bomb_exploded"})
            Server().Events().AddListener(&listener, name, true);
    }
    // The listener has to leave the manager while the server still exists, hence the removal
    // before the base TearDown. The first test has already removed it by then, so this call may
    // find nothing to remove.
    void TearDown() override {
        Server().Events().RemoveListener(&listener);
        simtest::ServerFixture::TearDown();
    }

    // The events fired from this point on, by name and fields.
    size_t Mark() const { return const_cast<GameEventFiring *>(this)->Server().Events().Fired().size(); }
    // Returns copies, so a result stays unchanged while later commands add events. The mark must
    // come from Mark() on the same server, since an index beyond the list would give an invalid
    // range.
    std::vector<simhost::GameEventManager::FiredEvent> Since(size_t mark) {
        const auto &fired = Server().Events().Fired();
        return {fired.begin() + static_cast<long>(mark), fired.end()};
    }
    static std::vector<std::string> Names(const std::vector<simhost::GameEventManager::FiredEvent> &events) {
        std::vector<std::string> names;
        for (const auto &e : events) names.push_back(e.name);
        return names;
    }
    // The keys come out in alphabetical order, not in the order the game set them.
    static std::vector<std::string> Keys(const std::map<std::string, std::string> &fields) {
        std::vector<std::string> keys;
        for (const auto &f : fields) keys.push_back(f.first);
        return keys;
    }
    int UserId(int slot) { return Server().Engine().GetPlayerUserId(Server().EdictOfSlot(slot)); }

    CountingListener listener;
};

TEST_P(GameEventFiring, DeathsRoundsAndSpawnsCarryTheGamesFields) {
    size_t mark = Mark();
    // The slots matter below: Alice holds slot 1 and Bob slot 2, and the sim commands address them
    // by those numbers.
    ASSERT_EQ(AddPlayer("Alice", "STEAM_0:1:1"), 1);
    ASSERT_EQ(AddBot("Bob"), 2);
    auto joined = Since(mark);
    ASSERT_EQ(Names(joined), (std::vector<std::string>{"player_spawn", "player_spawn"}));
    EXPECT_EQ(joined[0].fields.at("userid"), std::to_string(UserId(1)));
    EXPECT_EQ(joined[1].fields.at("userid"), std::to_string(UserId(2)));

    // A fall that hurts, then one that kills: the world is attacker 0.
    mark = Mark();
    // Alice falls from 100 to 70 with the first command, and the second, given no amount, kills
    // her. That makes falls[0] the hurt she survives, falls[1] the hurt of the fatal fall and
    // falls[2] her death.
    Run("sim_fall 1 30");
    Run("sim_fall 1");
    auto falls = Since(mark);
    ASSERT_EQ(Names(falls), (std::vector<std::string>{"player_hurt", "player_hurt", "player_death"}));
    EXPECT_EQ(Keys(falls[0].fields), GetParam().hurtFields);
    EXPECT_EQ(falls[0].fields.at("health"), "70");
    EXPECT_EQ(falls[0].fields.at("attacker"), "0");
    EXPECT_EQ(falls[1].fields.at("health"), "0") << "what is left, never below 0";
    EXPECT_EQ(Keys(falls[2].fields), GetParam().deathFields);
    EXPECT_EQ(falls[2].fields.at("userid"), std::to_string(UserId(1)));
    EXPECT_EQ(falls[2].fields.at("attacker"), "0");
    EXPECT_EQ(falls[2].fields.at("weapon"), "world");
    // She is dead now, so the same command is refused with a message and fires nothing.
    Run("sim_fall 1");
    EXPECT_TRUE(simtest::HasLine(ConsoleLines(), "sim_fall: no living player in slot 1"));

    // A suicide names the victim as his own attacker, without a hurt.
    mark = Mark();
    Run("sim_suicide 2");
    auto suicide = Since(mark);
    ASSERT_EQ(Names(suicide), (std::vector<std::string>{"player_death"}));
    EXPECT_EQ(suicide[0].fields.at("attacker"), std::to_string(UserId(2)));

    mark = Mark();
    // Both players are dead at this point. The new round spawns each of them before round_start is
    // announced, so the two spawns sit between the round's events. The quotes keep the message
    // together as one argument.
    Run("sim_round_end 3 8 \"Terrorists Win!\"");
    Run("sim_round_start");
    auto round = Since(mark);
    ASSERT_EQ(Names(round), (std::vector<std::string>{"round_end", "player_spawn", "player_spawn", "round_start"}));
    EXPECT_EQ(round[0].fields, (std::map<std::string, std::string>{
                                   {"winner", "3"}, {"reason", "8"}, {"message", "Terrorists Win!"}}));
    EXPECT_EQ(Keys(round[3].fields), (std::vector<std::string>{"fraglimit", "objective", "timelimit"}));
    // This compares the totals for the whole test, not since a mark. It holds only while every
    // event fired so far is one of the six names registered in SetUp.
    EXPECT_EQ(listener.heard.size(), Server().Events().Fired().size()) << "each reached the listener";

    // Nobody listening: the game creates no event at all.
    Server().Events().RemoveListener(&listener);
    // Taken after the removal, so any event the next command fires would show up in Since.
    mark = Mark();
    Run("sim_round_end");
    EXPECT_TRUE(Since(mark).empty());
}

TEST_P(GameEventFiring, BadRoundAndDeathArgumentsAreRefused) {
    size_t mark = Mark();
    // Nine lines, each printing its usage once, which gives the 9 counted below. They cover
    // missing arguments, slots out of range, a negative or non-numeric damage, and round values
    // that are too large or not numbers.
    for (const char *line : {"sim_fall", "sim_fall 0", "sim_fall 65", "sim_fall 1 -5", "sim_fall 1 x", "sim_suicide",
                             "sim_suicide 99", "sim_round_end 256", "sim_round_end 1 abc"})
        Run(line);
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(simtest::CountLines(ConsoleLines(), "Usage: sim_"), 9);
    // Slot 5 is a valid number but holds nobody, so the answer is the "no living player" message
    // and not the usage.
    Run("sim_suicide 5");
    EXPECT_TRUE(simtest::HasLine(ConsoleLines(), "sim_suicide: no living player in slot 5"));
}

// These three lists differ because each game declares its own player_hurt: cstrike splits health
// and armor damage, dod has a single damage field, and hl2mp reports neither damage nor weapon.
const std::vector<std::string> kCstrikeHurt = {"armor",  "attacker", "dmg_armor", "dmg_health",
                                               "health", "hitgroup", "userid",    "weapon"};
const std::vector<std::string> kDodHurt = {"attacker", "damage", "health", "hitgroup", "userid", "weapon"};
const std::vector<std::string> kHl2mpHurt = {"attacker", "health", "userid"};

// The lambda makes the game's name the test suffix, as in
// Games/GameEventFiring.BadRoundAndDeathArgumentsAreRefused/dod, so one game can be selected with
// a filter. GoogleTest requires these names to be unique.
INSTANTIATE_TEST_SUITE_P(Games, GameEventFiring,
                         ::testing::Values(GameCase{"cstrike", "de_dust", kCstrikeHurt,
                                                    {"attacker", "headshot", "userid", "weapon"}},
                                           GameCase{"dod", "dod_avalanche", kDodHurt, {"attacker", "userid", "weapon"}},
                                           GameCase{"hl2mp", "dm_lockdown", kHl2mpHurt, {"attacker", "userid", "weapon"}}),
                         [](const ::testing::TestParamInfo<GameCase> &info) { return std::string(info.param.game); });

}  // namespace

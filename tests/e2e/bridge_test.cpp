// The plug-in's bridge into the game's internals, seen from outside in each of the three games:
// the property offsets found at a level start, the hit hook on the game's TraceAttack slot, a
// ragdoll removed through the game's own UTIL_Remove, and the player lookups up to slot 64.
#include <string>

#include "crimzor_fixture.h"
#include "game/takedamageinfo.h"
#include "host/shared/sim_interfaces.h"
#include "public/eiface.h"

using crimzor_test::CrimzorId;
using crimzor_test::HooksOf;
using simtest::CountLines;
using simtest::HasLine;

namespace {

// vrax_test also blows the player apart; the gibs have tests of their own, and here they would
// take the freed ragdoll edict the checks look at.
const char *const kNoGibs = "vrax_count_head 0; vrax_count_scapula 0; vrax_count_rib 0; vrax_count_spine 0";

#if defined(_WIN32)
constexpr int kPlatformExtra = 0;
#else
constexpr int kPlatformExtra = 2;
#endif

struct GameCase {
    const char *game;
    const char *map;
    int traceAttackSlot;  // as the Windows builds count it
};

void PrintTo(const GameCase &c, std::ostream *os) { *os << c.game; }

const GameCase kGames[] = {
    {"cstrike", "de_dust", 52},
    {"dod", "dod_anzio", 58},
    {"hl2mp", "dm_lockdown", 58},
};

class BridgeTest : public simtest::ServerFixture {
protected:
    simhost::SimObserver &Observer() { return Server().Observer(); }
    edict_t *EdictAt(int index) { return Server().Engine().PEntityOfEntIndex(index); }

    // Kills the player the game's way and gives the ragdoll the game made for him.
    simhost::SimObserver::EntityChange Kill(int slot) {
        Observer().Clear();
        CTakeDamageInfo info;
        info.SetDamage(200);
        EXPECT_TRUE(Server().SimGame()->KillPlayer(Server().EdictOfSlot(slot), info));
        for (const auto &change : Observer().EntityChanges())
            if (change.created) return change;
        ADD_FAILURE() << "the game made no ragdoll";
        return {};
    }

    int Removals() {
        int count = 0;
        for (const auto &change : Observer().EntityChanges()) count += change.created ? 0 : 1;
        return count;
    }

    void ExpectRemovedOnce(const simhost::SimObserver::EntityChange &ragdoll) {
        int removed = 0;
        for (const auto &change : Observer().EntityChanges())
            if (!change.created && change.entityIndex == ragdoll.entityIndex) {
                EXPECT_EQ(change.className, ragdoll.className);
                ++removed;
            }
        EXPECT_EQ(removed, 1) << "ragdoll " << ragdoll.className << " in edict " << ragdoll.entityIndex;
        EXPECT_EQ(Server().SimGame()->EntityOfEdict(EdictAt(ragdoll.entityIndex)), nullptr);
    }
};

class BridgeInEachGame : public BridgeTest, public ::testing::WithParamInterface<GameCase> {
protected:
    void SetUp() override {
        layout.imageGame = GetParam().game;
        options.map = GetParam().map;
    }
};

}  // namespace

TEST_P(BridgeInEachGame, FindsEveryOffsetAtEachLevelStart) {
    StartServer();
    ASSERT_GT(CrimzorId(Server()), 0);
    Run(std::string("map ") + GetParam().map);
    // A wrong GetDataDescMap slot would have stopped the server at the first level start.
    EXPECT_EQ(CountLines(LogLines(), "ERROR: No Offset"), 0);
    EXPECT_EQ(CountLines(ConsoleLines(), "ERROR: No Offset"), 0);
}

TEST_P(BridgeInEachGame, HooksEachPlayersTraceAttackAtTheGamesSlot) {
    StartServer();
    int alice = AddPlayer("Alice", "STEAM_0:1:2345");
    ASSERT_GT(alice, 0);
    int hooks = 0;
    for (const auto &h : HooksOf(Server().ListHooks(), CrimzorId(Server()))) {
        if (h.method.find("TraceAttack") == std::string::npos) continue;
        ++hooks;
        EXPECT_EQ(h.vtableIndex, GetParam().traceAttackSlot + kPlatformExtra);
        EXPECT_EQ(h.instance, (const void *)Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(alice)));
    }
    EXPECT_EQ(hooks, 1);
}

TEST_P(BridgeInEachGame, VraxTestRemovesTheDeadPlayersRagdollThroughTheGame) {
    StartServer();
    int alice = AddPlayer("Alice", "STEAM_0:1:2345");
    ASSERT_GT(alice, 0);
    Run("vrax_remove_ragdoll 1");
    Run(kNoGibs);
    simhost::SimObserver::EntityChange ragdoll = Kill(alice);
    ASSERT_GT(ragdoll.entityIndex, 0);
    ASSERT_NE(Server().SimGame()->EntityOfEdict(EdictAt(ragdoll.entityIndex)), nullptr);

    Run("vrax_test");
    ExpectRemovedOnce(ragdoll);
    EXPECT_FALSE(HasLine(LogLines(), "[VRAX] ERROR"));
}

INSTANTIATE_TEST_SUITE_P(Games, BridgeInEachGame, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GameCase> &info) { return info.param.game; });

TEST_F(BridgeTest, APlayerWithoutARagdollLosesNothingAndNothingIsLogged) {
    options.map = "de_dust";
    StartServer();
    int alice = AddPlayer("Alice", "STEAM_0:1:2345");
    ASSERT_GT(alice, 0);
    Run("vrax_remove_ragdoll 1");
    Run(kNoGibs);

    Observer().Clear();
    Run("vrax_test");  // alive since he joined: his ragdoll handle was never set
    EXPECT_EQ(Removals(), 0);

    Kill(alice);
    ASSERT_TRUE(Server().SimGame()->RespawnPlayer(Server().EdictOfSlot(alice)));  // the game took the ragdoll
    Observer().Clear();
    Run("vrax_test");
    EXPECT_EQ(Removals(), 0);
    EXPECT_FALSE(HasLine(LogLines(), "[VRAX] ERROR"));
}

TEST_F(BridgeTest, APlayerInTheLastOfSixtyFourSlotsIsFoundUntilHeLeaves) {
    options.map = "de_dust";
    options.maxClients = 64;
    StartServer();
    for (int i = 1; i <= 64; ++i) ASSERT_EQ(AddPlayer("P" + std::to_string(i), "STEAM_0:1:" + std::to_string(i)), i);
    for (int i = 1; i <= 63; ++i) ASSERT_TRUE(Server().RemovePlayer(i));

    Run("vrax_menu STEAM_0:1:64");
    EXPECT_TRUE(HasLine(LogLines(), "Showing Admin Menu to \"P64\""));
    Run("vrax_menu STEAM_0:1:63");
    EXPECT_TRUE(HasLine(LogLines(), "ERROR: Unable to find player with SteamID \"STEAM_0:1:63\""))
        << "a slot whose player left is no player";

    Run("vrax_remove_ragdoll 1");
    Run(kNoGibs);
    simhost::SimObserver::EntityChange ragdoll = Kill(64);
    Run("vrax_test");  // slots 1 to 63 are empty: the player in slot 64 is the first found
    ExpectRemovedOnce(ragdoll);

    ASSERT_TRUE(Server().RemovePlayer(64));
    Run("vrax_menu STEAM_0:1:64");
    EXPECT_TRUE(HasLine(LogLines(), "ERROR: Unable to find player with SteamID \"STEAM_0:1:64\""));
    Observer().Clear();
    Run("vrax_test");
    EXPECT_EQ(Removals(), 0);
}

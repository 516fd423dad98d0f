// Levels and clients as the plug-in follows them: the per-player hit hook moves with the
// player entity through reconnects (with or without a disconnect seen, with or without an
// entity to hook), map changes, back-to-back level ends, unload and server shutdown, and the
// settings file runs at every map start.
#include <set>
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "host/shared/sim_interfaces.h"
#include "public/eiface.h"
#include "tier1/convar.h"

using crimzor_test::CrimzorId;
using crimzor_test::HooksOf;
using simtest::CountLines;
using simtest::HasLine;

namespace {

class LevelLifecycle : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    // The entities the plug-in's hit hook sits on, one entry per hook.
    std::multiset<const void *> HitHooked() {
        std::multiset<const void *> on;
        for (const auto &h : HooksOf(Server().ListHooks(), pluginId_ ? pluginId_ : CrimzorId(Server())))
            if (h.method.find("TraceAttack") != std::string::npos) on.insert(h.instance);
        return on;
    }

    // The entities of the players in the slots right now.
    std::multiset<const void *> EntitiesOf(const std::vector<int> &slots) {
        std::multiset<const void *> entities;
        for (int slot : slots) {
            const void *entity = Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(slot));
            EXPECT_NE(entity, nullptr) << "slot " << slot;
            entities.insert(entity);
        }
        return entities;
    }

    // The hook core keeps what it had to take off a plug-in that unloaded (Metamod says nothing).
    ::testing::AssertionResult NoHookLeftBehind() {
        const auto &left = Server().Hooks().LeftBehind(pluginId_);
        if (left.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << left.size() << " hooks left, first " << left.front().method;
    }

    int pluginId_ = 0;  // kept for the checks after the plug-in left Metamod's list
};

}  // namespace

TEST_F(LevelLifecycle, AReusedSlotCarriesOneHitHookOnTheNewEntityOnly) {
    StartServer();
    pluginId_ = CrimzorId(Server());
    ASSERT_GT(pluginId_, 0);
    ASSERT_EQ(AddPlayer("Alice", "STEAM_0:1:100"), 1);
    ASSERT_EQ(AddBot("Bob"), 2);
    const void *alice = *EntitiesOf({1}).begin();
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2}));

    // A client command: the engine names its client first (SetCommandClient(0) for slot 1).
    EXPECT_TRUE(Server().ClientCommand(1, "say hello"));

    ASSERT_TRUE(Server().RemovePlayer(1));
    EXPECT_EQ(HitHooked(), EntitiesOf({2})) << "the leaver's hook goes with him";

    ASSERT_EQ(AddPlayer("Carol", "STEAM_0:0:200"), 1) << "the freed slot is taken again";
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2}));
    EXPECT_EQ(HitHooked().count(alice), 0u);

    Run("map de_aztec");
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2})) << "the new level's entities, one hook each";

    Run("meta unload " + std::to_string(pluginId_));
    EXPECT_TRUE(HasLine(ConsoleLines(), "Plugin " + std::to_string(pluginId_) + " unloaded."));
    EXPECT_TRUE(HitHooked().empty());
    EXPECT_TRUE(NoHookLeftBehind());
}

TEST_F(LevelLifecycle, AReconnectWithoutADisconnectMovesTheHitHookToTheNewEntity) {
    StartServer();
    pluginId_ = CrimzorId(Server());
    ASSERT_GT(pluginId_, 0);
    ASSERT_EQ(AddPlayer("Alice", "STEAM_0:1:100"), 1);
    ASSERT_EQ(AddBot("Bob"), 2);
    edict_t *edict = Server().EdictOfSlot(1);
    CBaseEntity *old = Server().SimGame()->EntityOfEdict(edict);
    ASSERT_NE(old, nullptr);

    Run("sim_reconnect 1");
    EXPECT_TRUE(HasLine(ConsoleLines(), "sim: Alice reconnected in slot 1"));
    const void *fresh = *EntitiesOf({1}).begin();
    ASSERT_NE(fresh, old) << "the game put a new entity on the edict";
    // The old entity is still a live object, as it was when the plug-in's post hook ran.
    EXPECT_EQ(Server().Game().ents->BaseEntityToEdict(old), edict);
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2})) << "one hook for the slot, on the new entity";
    EXPECT_EQ(HitHooked().count(old), 0u);

    Frames(1);
    EXPECT_EQ(Server().Game().ents->BaseEntityToEdict(old), nullptr) << "the old entity went at the end of the frame";
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2}));

    // Twice within one frame: each put-in takes the hook off the entity before it.
    Run("sim_reconnect 1; sim_reconnect 1");
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2}));
    EXPECT_EQ(HitHooked().count(fresh), 0u);
    Frames(1);

    ASSERT_TRUE(Server().RemovePlayer(1));
    EXPECT_EQ(HitHooked(), EntitiesOf({2}));
    Run("sim_reconnect 1");
    EXPECT_TRUE(HasLine(ConsoleLines(), "sim_reconnect: no player in slot 1"));

    Run("meta unload " + std::to_string(pluginId_));
    EXPECT_TRUE(HitHooked().empty());
    EXPECT_TRUE(NoHookLeftBehind());
}

TEST_F(LevelLifecycle, APutInThatMakesNoEntityLeavesTheSlotUnhookedAndThePluginWorking) {
    StartServer();
    pluginId_ = CrimzorId(Server());
    ASSERT_GT(pluginId_, 0);
    ASSERT_EQ(AddPlayer("Alice", "STEAM_0:1:100"), 1);
    ASSERT_EQ(AddPlayer("Bob", "STEAM_0:0:101"), 2);
    const void *old = *EntitiesOf({1}).begin();
    ASSERT_EQ(HitHooked().count(old), 1u);

    Server().SimGame()->SetSkipNextPlayerEntity(true);
    ASSERT_TRUE(Server().ReconnectPlayer(1));
    edict_t *edict = Server().EdictOfSlot(1);
    ASSERT_NE(edict, nullptr);
    EXPECT_NE(Server().Engine().GetPlayerUserId(edict), -1) << "the engine knows the client";
    EXPECT_EQ(Server().SimGame()->EntityOfEdict(edict), nullptr) << "but his entity does not exist yet";
    EXPECT_EQ(HitHooked(), EntitiesOf({2})) << "the earlier hook on the slot is gone";

    Frames(1);
    ASSERT_EQ(AddPlayer("Carol", "STEAM_0:1:102"), 3);
    EXPECT_EQ(HitHooked(), EntitiesOf({2, 3})) << "a player joining afterwards is hooked";

    Run("meta unload " + std::to_string(pluginId_));
    EXPECT_TRUE(HasLine(ConsoleLines(), "Plugin " + std::to_string(pluginId_) + " unloaded."));
    EXPECT_TRUE(HitHooked().empty());
    EXPECT_TRUE(NoHookLeftBehind());
}

TEST_F(LevelLifecycle, BackToBackLevelEndsRemoveNothingTwiceAndLeaveNoHook) {
    StartServer();
    pluginId_ = CrimzorId(Server());
    ASSERT_EQ(AddPlayer("Alice", "STEAM_0:1:100"), 1);
    ASSERT_EQ(AddPlayer("Bob", "STEAM_0:0:101"), 2);

    Run("map de_aztec; map de_aztec");  // two level changes in one breath
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2}));
    EXPECT_EQ(Server().Events().Registrations().size(), 6u);

    // The level ends, then the game hears of a level end once more before the next start.
    Server().Levels().EndLevel();
    EXPECT_TRUE(HitHooked().empty());
    EXPECT_TRUE(Server().Events().Registrations().empty());
    size_t linesBefore = ConsoleLines().size();
    Server().Game().dll->LevelShutdown();
    EXPECT_TRUE(HitHooked().empty());
    EXPECT_EQ(ConsoleLines().size(), linesBefore) << "nothing to say about a second level end";

    ASSERT_TRUE(Server().Levels().StartMap("cs_office"));
    EXPECT_EQ(HitHooked(), EntitiesOf({1, 2}));
    EXPECT_EQ(Server().Events().Registrations().size(), 6u);

    // Shutdown after the map change: players leave, the level ends, the plug-in unloads.
    Server().Shutdown();
    EXPECT_TRUE(HitHooked().empty());
    EXPECT_TRUE(NoHookLeftBehind());
    EXPECT_TRUE(HasLine(ConsoleLines(), "Server shutting down"));
}

TEST_F(LevelLifecycle, TheSettingsFileRunsAtEveryMapStart) {
    LayOut().WriteFile("cfg/crimzor/crimzor.cfg", "vrax_blood_amount 7\nvrax_gib_weapons \"frag_, bazook\"\n");
    StartServer();
    ConVar *blood = Server().Registry().FindVar("vrax_blood_amount");
    ConVar *weapons = Server().Registry().FindVar("vrax_gib_weapons");
    ASSERT_NE(blood, nullptr);
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(blood->GetInt(), 7) << "the first map ran it";
    EXPECT_STREQ(weapons->GetString(), "frag_, bazook");
    AddPlayer("Alice", "STEAM_0:1:100");

    const char *const starts[] = {"map de_aztec", "changelevel cs_office", "map de_dust", "changelevel de_dust"};
    for (const char *start : starts) {
        SCOPED_TRACE(start);
        Run("vrax_blood_amount 3; vrax_gib_weapons hegrenade");
        ASSERT_EQ(blood->GetInt(), 3);
        int execs = CountLines(ConsoleLines(), "Execing config: crimzor/crimzor.cfg");
        Run(start);
        EXPECT_EQ(CountLines(ConsoleLines(), "Execing config: crimzor/crimzor.cfg"), execs + 1);
        EXPECT_EQ(blood->GetInt(), 7);
        EXPECT_STREQ(weapons->GetString(), "frag_, bazook");
    }
}

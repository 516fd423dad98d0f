// The client commands the plug-in answers before the game does, as players type them, and the
// engine's say command with the plug-in's hook on it.
#include <string>
#include <vector>

#include "admin_fixture.h"
#include "public/iplayerinfo.h"

using crimzor_test::AdminFixture;
using crimzor_test::CountHooks;
using crimzor_test::CrimzorId;
using crimzor_test::HooksOf;
using simtest::CountLines;
using simtest::HasLine;

namespace {

// Types commands as a connected player, or at the server console for say, and checks both sides:
// what the plug-in did, and what still arrived at the game. The recorded commands in GameSaw are
// the common measure, where an empty list means that the plug-in consumed the input. Deaths,
// created entities, panels and console lines then show the effect. The server must be started
// before any of these can be read.
const char kVersionAddress[] = "http://www.crimzor.org/Crimzor/motd.php?major=3&minor=2&revision=4";

class PlayerCommands : public AdminFixture {
protected:
    IPlayerInfo *InfoOf(int slot) { return Server().Game().playerInfo->GetPlayerInfo(Server().EdictOfSlot(slot)); }
    // Reduces the recorded commands to their names, in order of arrival, so that a test can
    // compare the whole list at once.
    std::vector<std::string> GameSawNames() {
        std::vector<std::string> names;
        for (const auto &c : GameSaw()) names.push_back(c.command);
        return names;
    }
};

// Adds only the game name as a parameter, so the test body runs once for each value listed at the
// instantiation.
class DomePerGame : public PlayerCommands, public ::testing::WithParamInterface<const char *> {};

}  // namespace

TEST_P(DomePerGame, DomeKillsThePlayerThroughTheGamesOwnDeath) {
    // The game has to be chosen before StartWith, as the server comes up with it.
    layout.imageGame = GetParam();
    std::vector<int> slots = StartWith({"Bob", "Alice"});
    for (const char *typed : {"dome", "DOME"}) {
        SCOPED_TRACE(typed);
        ASSERT_FALSE(InfoOf(slots[0])->IsDead());
        // Read afresh in each pass, because the count goes up with each death: the second pass
        // expects one more than the first left.
        int deaths = InfoOf(slots[0])->GetDeathCount();
        Server().ClientCommand(slots[0], typed);
        EXPECT_TRUE(InfoOf(slots[0])->IsDead());
        EXPECT_EQ(InfoOf(slots[0])->GetHealth(), 0);
        EXPECT_EQ(InfoOf(slots[0])->GetDeathCount(), deaths + 1) << "the game counted the death";
        // Alice is the bystander: a frag on her score would mean the kill was credited to her.
        EXPECT_EQ(InfoOf(slots[1])->GetFragCount(), 0) << "the world killed him";
        EXPECT_FALSE(InfoOf(slots[1])->IsDead());
        // Without the respawn the second spelling would fail the check at the top of the loop that
        // Bob is alive.
        Server().SimGame()->RespawnPlayer(Server().EdictOfSlot(slots[0]));
    }
    EXPECT_TRUE(GameSaw().empty()) << "the game never saw dome";
    // Only Counter-Strike: Source has an Event_Dying to call; elsewhere it is left out.
    EXPECT_FALSE(HasLine(LogLines(), "has no virtual slot"));
}

INSTANTIATE_TEST_SUITE_P(Games, DomePerGame, ::testing::Values("cstrike", "dod", "hl2mp"));

TEST_F(PlayerCommands, ThePlugInsCommandsAreConsumedInAnyCaseAndOthersReachTheGame) {
    int bob = StartWith({"Bob"})[0];
    for (const char *typed : {"vrax_decal", "VRAX_DECAL", "vrax_gib", "Vrax_Gib", "vrax_vercheck", "VRAX_VERCHECK",
                              "vrax_decal %s%n \"x\"", "vrax_gib 500"}) {
        Server().ClientCommand(bob, typed);
    }
    // The streamed text is evaluated only on failure, when the list has at least one entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(GameSaw().empty()) << GameSawNames().front();
    EXPECT_TRUE(MessagesTo(bob, "SayText").empty());

    // One letter longer than a command of the plug-in, so this shows that names are matched whole
    // and not by prefix.
    Server().ClientCommand(bob, "vrax_decals");
    Server().ClientCommand(bob, "kill");
    Server().ClientCommand(bob, "say hi %s");
    EXPECT_EQ(GameSawNames(), (std::vector<std::string>{"vrax_decals", "kill", "say"}));
    // The percent sign must arrive as typed, not be taken as a format.
    EXPECT_EQ(std::string(GameSaw()[2].args), "hi %s");
}

TEST_F(PlayerCommands, VraxGibBlowsTheIssuingPlayerApartWhileGibEffectsAreOn) {
    std::vector<int> slots = StartWith({"Bob", "Alice"});
    struct Case {
        const char *typed;
        const char *gibEffects;
        int gibs;
    };
    // Ten gibs are expected for either spelling with the setting at 1, and none at 0.
    for (Case c : {Case{"vrax_gib", "1", 10}, Case{"VRAX_GIB", "1", 10}, Case{"vrax_gib", "0", 0}}) {
        SCOPED_TRACE(std::string(c.typed) + " with vrax_gib_effects " + c.gibEffects);
        Run(std::string("vrax_gib_effects ") + c.gibEffects);
        // The change log keeps growing across the cases, so counting starts from its present size
        // and leaves out the gibs of earlier cases.
        size_t mark = Server().Observer().EntityChanges().size();
        Server().ClientCommand(slots[1], c.typed);
        int gibs = 0;
        const auto &changes = Server().Observer().EntityChanges();
        // Each match adds one: the entry must be a creation, as removals are in the same log, and
        // of the prop class.
        for (size_t i = mark; i < changes.size(); ++i)
            gibs += changes[i].created && changes[i].className == "prop_physics_multiplayer";
        EXPECT_EQ(gibs, c.gibs) << "head, ribs, scapulas and spines of the default counts, or none when switched off";
    }
    EXPECT_TRUE(GameSaw().empty()) << "consumed whether or not it gibs";
}

TEST_F(PlayerCommands, VersionCheckOpensTheInfoPanelWithTheVersionPage) {
    int bob = StartWith({"Bob"})[0];
    Server().ClientCommand(bob, "vrax_vercheck");
    // Stops the test unless there is exactly one panel, since the next line takes the first
    // element.
    ASSERT_EQ(Screen(bob).Panels().size(), 1u);
    const simclient::PanelView &panel = Screen(bob).Panels()[0];
    EXPECT_EQ(panel.name, "info");
    EXPECT_TRUE(panel.show);
    // Compared as an ordered list, so an extra pair or a changed order fails as well.
    EXPECT_EQ(panel.keys, (std::vector<std::pair<std::string, std::string>>{
                              {"title", "Crimzor.org Version"}, {"type", "2"}, {"msg", kVersionAddress}}));
    Run("sim_panels " + std::to_string(bob));
    EXPECT_TRUE(HasLine(ConsoleLines(), std::string("msg = \"") + kVersionAddress + "\""));
}

TEST_F(PlayerCommands, TheSayCommandWorksAsWithoutThePlugInAndLosesTheHookAtUnload) {
    StartServer();
    int id = CrimzorId(Server());
    ASSERT_GT(id, 0);
    EXPECT_EQ(CountHooks(HooksOf(Server().ListHooks(), id), "ConCommand::Dispatch"), 1);
    // The %s shows that the text passes the hook unformatted, and the count of one that it is
    // neither swallowed nor said twice.
    Run("say hello %s there");
    EXPECT_EQ(CountLines(ConsoleLines(), "Console: hello %s there"), 1);
    EXPECT_TRUE(HasLine(LogLines(), "\"Console<0><Console><Console>\" say \"hello %s there\""));

    Run("meta unload " + std::to_string(id));
    // Counts over the hooks of all owners this time, not just those under the plug-in's id, so a
    // hook left under another owner would show too.
    EXPECT_EQ(CountHooks(Server().ListHooks(), "ConCommand::Dispatch"), 0);
    Run("say again");
    EXPECT_EQ(CountLines(ConsoleLines(), "Console: again"), 1);
}

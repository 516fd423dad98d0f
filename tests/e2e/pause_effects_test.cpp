// A paused plug-in is stopped: it handles no event, makes no effect and its commands refuse,
// and what it was doing to players (a view on a skull, an open menu, a bleeding) ends at the
// pause. Unpaused, it goes on where it stopped: its settings as they were (the settings file is
// not run again, so one that pauses and unpauses it runs once), its timers kept (those due
// meanwhile run at once), its listener registered once.
#include <string>

#include "events_fixture.h"
#include "gib_tracking.h"
#include "tier1/convar.h"

using crimzor_test::CrimzorId;
using crimzor_test::EntityMark;
using crimzor_test::EventField;
using crimzor_test::EventsFixture;
using crimzor_test::LiveGibsSince;
using simtest::CountLines;
using simtest::HasLine;

namespace {

class PausedPlugIn : public EventsFixture {
protected:
    std::string Id() { return std::to_string(CrimzorId(Server())); }
    int ListenersReachedByLast() { return Server().Events().Fired().back().listenersReached; }
    // Listeners the events fired from position `from` on reached, all together.
    int ListenersReachedSince(size_t from) {
        int n = 0;
        const auto &fired = Server().Events().Fired();
        for (size_t i = from; i < fired.size(); ++i) n += fired[i].listenersReached;
        return n;
    }
    int IntVar(const char *name) {
        const ConVar *var = Server().Registry().FindVar(name);
        return var ? var->GetInt() : -12345;
    }
};

TEST_F(PausedPlugIn, ActsOnNothingAndEndsWhatItDidToPlayers) {
    StartRound("cstrike", 4);
    int admin = AddPlayer("Admin", "STEAM_0:1:7");
    Run("vrax_time_between_bleeding 1");
    Run("sim_shoot 1 2 2 w 85");  // slot 2 bleeds
    Run("vrax_test");             // slot 1 watches his skull
    Run("vrax_menu STEAM_0:1:7");
    ASSERT_NE(Server().Views().ViewOf(1), 1);
    ASSERT_TRUE(Server().Screens().Of(admin).Menu().open);

    Run("meta pause " + Id());
    EXPECT_EQ(Server().Views().ViewOf(1), 1) << "his own view back at the pause";
    EXPECT_FALSE(Server().Screens().Of(admin).Menu().open) << "its keys would reach the game";

    Mark m = Now();
    size_t events = Server().Events().Fired().size();
    Run("sim_explode 52 295 36 100 500 hegrenade 1");  // a grenade kill of slot 4
    Run("sim_shoot 1 3 1 deagle 10");                  // a head hit
    Fire("player_hurt", {EventField::Int("userid", UserId(3)), EventField::Int("health", 5)});
    Run("vrax_test; vrax_menu STEAM_0:1:7");
    Server().ClientCommand(3, "vrax_gib");
    Advance(12);
    EXPECT_EQ(ListenersReachedSince(events), 0) << "no listener of it is left to reach";
    EXPECT_EQ(Gibs(m), 0);
    EXPECT_EQ(RagdollsRemoved(m), 0);
    EXPECT_TRUE(ViewsSince(m).empty());
    EXPECT_EQ(HeadShotSprays(m), 0);
    EXPECT_EQ(AllPulses(m), 0) << "the bleeding ended at the pause; none began";
    EXPECT_FALSE(Server().Screens().Of(admin).Menu().open);
    EXPECT_TRUE(HasLine(LogLines(), "vrax_test: Crimzor is paused; unpause it first."));
    EXPECT_TRUE(HasLine(LogLines(), "vrax_menu: Crimzor is paused; unpause it first."));

    Run("meta unpause " + Id());
    Run("sim_explode 230 193 36 100 500 hegrenade 1");  // slot 3
    EXPECT_EQ(Server().Events().Fired().back().name, "player_death");
    EXPECT_EQ(ListenersReachedByLast(), 1) << "one registration";
    EXPECT_EQ(Gibs(m), 10);
}

TEST_F(PausedPlugIn, UnpauseKeepsTheSettingsAndTheTimersAndRunsTheDueOnes) {
    LayOut().WriteFile("cfg/crimzor/crimzor.cfg", "vrax_gib_lifetime 0\nvrax_bleed_loop 1\n");
    StartRound("cstrike");
    Run("vrax_gib_lifetime 5; vrax_bleed_loop 3");  // changed, not saved
    size_t mark = EntityMark(Server());
    Run("vrax_test");
    ASSERT_EQ(LiveGibsSince(Server(), mark).size(), 10u);

    Advance(1);
    Run("meta pause " + Id());
    Advance(10);
    EXPECT_EQ(LiveGibsSince(Server(), mark).size(), 10u) << "stopped: no timer runs while paused";

    Run("meta unpause " + Id());
    Frames(3);
    Advance(0.2);
    EXPECT_TRUE(LiveGibsSince(Server(), mark).empty()) << "their removal, due during the pause, ran";
    EXPECT_EQ(IntVar("vrax_gib_lifetime"), 5);
    EXPECT_EQ(IntVar("vrax_bleed_loop"), 3);
}

TEST_F(PausedPlugIn, ASettingsFileThatPausesAndUnpausesRunsOnce) {
    // The plug-in loaded from the Metamod list is plug-in 1.
    LayOut().WriteFile("cfg/crimzor/crimzor.cfg", "vrax_bleed_loop 2\nmeta pause 1\nmeta unpause 1\n");
    StartRound("cstrike");
    ASSERT_EQ(CrimzorId(Server()), 1);
    Frames(10);
    EXPECT_EQ(CountLines(ConsoleLines(), "Plugin 1 unpaused."), 1);
    EXPECT_EQ(CountLines(ConsoleLines(), "Plugin 1 paused."), 1);
}

}  // namespace

// An unload in the middle of a round leaves nothing of the plug-in acting in the game: the
// players watching their skulls see through their own eyes again, the gibs waiting for their
// lifetime to end are removed (those without a lifetime stay, as the operator asked), and an
// open admin menu is closed on the player's screen.
#include <string>

#include "events_fixture.h"
#include "gib_tracking.h"

using crimzor_test::CrimzorId;
using crimzor_test::EntityMark;
using crimzor_test::EventsFixture;
using crimzor_test::LiveGibsSince;

namespace {

class UnloadCleanup : public EventsFixture, public ::testing::WithParamInterface<const char *> {};

TEST_P(UnloadCleanup, ViewsComeBackTimedGibsGoAndMenusClose) {
    StartRound(GetParam(), 3);
    int admin = AddPlayer("Admin", "STEAM_0:1:7");
    ASSERT_EQ(admin, 4);

    Run("vrax_gib_lifetime 0; vrax_test");  // slot 1: permanent gibs, his view on the skull
    size_t timed = EntityMark(Server());
    Run("vrax_gib_lifetime 30");
    Server().ClientCommand(2, "vrax_gib");  // slot 2: gibs with a lifetime, his view on the skull
    ASSERT_EQ(LiveGibsSince(Server(), timed).size(), 10u);
    ASSERT_EQ(LiveGibsSince(Server(), 0).size(), 20u);
    ASSERT_NE(Server().Views().ViewOf(1), 1);
    ASSERT_NE(Server().Views().ViewOf(2), 2);
    Run("vrax_menu STEAM_0:1:7");
    ASSERT_TRUE(Server().Screens().Of(admin).Menu().open);

    Run("meta unload " + std::to_string(CrimzorId(Server())));
    ASSERT_EQ(CrimzorId(Server()), 0);
    EXPECT_EQ(Server().Views().ViewOf(1), 1) << "his own view back";
    EXPECT_EQ(Server().Views().ViewOf(2), 2) << "his own view back";
    EXPECT_EQ(Server().Views().ViewOf(3), 3) << "never changed";
    EXPECT_TRUE(LiveGibsSince(Server(), timed).empty()) << "no timer is left to remove them";
    EXPECT_EQ(LiveGibsSince(Server(), 0).size(), 10u) << "the gibs without a lifetime stay";
    EXPECT_FALSE(Server().Screens().Of(admin).Menu().open) << "no handler is left for its keys";
    EXPECT_TRUE(Server().Screens().Of(admin).Problems().empty());

    Advance(31);
    EXPECT_EQ(LiveGibsSince(Server(), 0).size(), 10u);
    Run("echo still running");
    EXPECT_TRUE(simtest::HasLine(ConsoleLines(), "still running"));
}

INSTANTIATE_TEST_SUITE_P(Games, UnloadCleanup, ::testing::Values("cstrike", "dod", "hl2mp"));

}  // namespace

// What explosions can hold of the server is bounded: one player's vrax_gib commands keep at most
// 20 gibs alive (his oldest go first), all gibs together at most 256 (the oldest go first), so
// a client asking without end leaves the edicts, and everybody else's explosions, alone. Near
// the edict limit the skipped explosions are logged at most once in 5 seconds, with a count.
#include <set>
#include <string>
#include <vector>

#include "events_fixture.h"
#include "gib_tracking.h"
#include "public/const.h"

using crimzor_test::EntityMark;
using crimzor_test::EventsFixture;
using crimzor_test::LiveGibsSince;
using simtest::CountLines;
using simtest::HasLine;

namespace {

class GibLimits : public EventsFixture {
protected:
    // The gibs created since the mark, in creation order.
    std::vector<int> CreatedSince(size_t mark) {
        std::vector<int> made;
        const auto &changes = Server().Observer().EntityChanges();
        for (size_t i = mark; i < changes.size(); ++i)
            if (changes[i].created && changes[i].className == "prop_physics_multiplayer")
                made.push_back(changes[i].entityIndex);
        return made;
    }
    std::vector<std::string> RefusalLines() {
        std::vector<std::string> lines;
        for (const std::string &line : LogLines())
            if (line.find("ERROR: FX_Explode() Too few free edicts") != std::string::npos) lines.push_back(line);
        return lines;
    }
};

TEST_F(GibLimits, OneClientsCommandsHoldTwentyGibsAndAllTogetherAtMost256) {
    StartRound("cstrike", 3);
    int edictsBefore = Server().Edicts().CountInUse();
    size_t mark = EntityMark(Server());
    for (int i = 0; i < 200; ++i) Server().ClientCommand(2, "vrax_gib");  // permanent props asked
    std::set<int> live = LiveGibsSince(Server(), mark);
    EXPECT_EQ(live.size(), 20u) << "his two last explosions";
    std::vector<int> made = CreatedSince(mark);
    ASSERT_EQ(made.size(), 2000u);
    EXPECT_EQ(live, std::set<int>(made.end() - 20, made.end())) << "the oldest went first";
    EXPECT_EQ(Server().Edicts().CountInUse(), edictsBefore + 20);

    Mark m = Now();
    Run("sim_explode 230 193 36 100 500 hegrenade 1");  // another player's grenade kill
    EXPECT_EQ(Gibs(m), 10);
    Server().ClientCommand(2, "vrax_gib");
    EXPECT_EQ(LiveGibsSince(Server(), m.entities).size(), 20u) << "his own went, not slot 3's";
    EXPECT_EQ(LiveGibsSince(Server(), mark).size(), 30u);

    for (int i = 0; i < 30; ++i) Run("vrax_test");  // the operator's, counted with everybody's
    EXPECT_EQ(LiveGibsSince(Server(), mark).size(), 256u);
    Run("vrax_count_spine 100000");
    m = Now();
    Run("vrax_test");
    EXPECT_EQ(Gibs(m), 256) << "one explosion never takes the place of its own gibs";
    EXPECT_EQ(LiveGibsSince(Server(), mark).size(), 256u);
    EXPECT_TRUE(RefusalLines().empty());
}

TEST_F(GibLimits, RefusedExplosionsAreLoggedAtMostOnceInFiveSecondsWithTheirCount) {
    StartRound("cstrike");
    while (MAX_EDICTS - Server().Edicts().CountInUse() > 128) ASSERT_NE(Server().Edicts().Create(), nullptr);
    for (int i = 0; i < 200; ++i) Run("vrax_test");
    ASSERT_EQ(RefusalLines().size(), 1u);
    EXPECT_NE(RefusalLines()[0].find("(128 kept in reserve), gibs of 1 explosion skipped."), std::string::npos)
        << RefusalLines()[0];
    Advance(4.8);
    EXPECT_EQ(RefusalLines().size(), 1u);
    Advance(0.4);
    ASSERT_EQ(RefusalLines().size(), 2u) << "the rest, counted, when the interval is over";
    EXPECT_NE(RefusalLines()[1].find("gibs of 199 explosions skipped."), std::string::npos) << RefusalLines()[1];
    Advance(20);
    EXPECT_EQ(RefusalLines().size(), 2u) << "nothing more to say";
    Run("vrax_test");
    ASSERT_EQ(RefusalLines().size(), 3u) << "a refusal after a quiet interval is logged at once";
    EXPECT_NE(RefusalLines()[2].find("gibs of 1 explosion skipped."), std::string::npos);
    Run("echo still running");
    EXPECT_TRUE(HasLine(ConsoleLines(), "still running"));
}

}  // namespace

// The rounds `make demo` plays, run as an operator's server would run them: every line of
// each game's scenario is a command the server knows, given as it expects, and the round shows
// what the scenario says it shows: each step reports what that step sent, and the blast's skull
// cameras give the views back before the round ends.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crimzor_fixture.h"

using simtest::CountLines;
using simtest::HasLine;
using simtest::HasLinesInOrder;

namespace {

// One game's expected round. The inOrder texts are parts of console lines, and each has to be
// found after the one before it.
struct Scenario {
    const char *game;
    const char *map;
    int gibs;  // props the round spawns: one head, then ten per body blown apart
    std::vector<std::string> inOrder;  // the skull cameras' views come back before "round_end"
};

// Lets GoogleTest print a failing case as its game's name rather than as raw bytes.
std::ostream &operator<<(std::ostream &out, const Scenario &s) { return out << s.game; }

class BundledScenario : public simtest::ServerFixture, public ::testing::WithParamInterface<Scenario> {};

// Copies the scenario into the server's cfg folder, runs it with a single exec and then judges the
// round by the console output and the recorded entity changes.
TEST_P(BundledScenario, PlaysItsRoundWithoutAMistypedLine) {
    const Scenario &s = GetParam();
    std::ifstream file(simtest::HostPath(std::string(CRIMZOR_SCENARIOS_DIR) + "/" + s.game + ".cfg"));
    ASSERT_TRUE(file.good()) << s.game;
    std::stringstream text;
    text << file.rdbuf();
    // Game, map and script must be in place before StartServer, since the server starts from this
    // layout and the exec looks for the script in its cfg folder.
    layout.imageGame = s.game;
    options.map = s.map;
    LayOut().WriteFile("cfg/demo.cfg", text.str());
    StartServer();
    Run("exec demo.cfg");

    auto lines = ConsoleLines();
    // A misspelt command, wrong arguments or a dead target would each leave one of these messages
    // while the script simply carried on, so they are looked for by text.
    EXPECT_FALSE(HasLine(lines, "Unknown command"));
    EXPECT_FALSE(HasLine(lines, "Usage:"));
    EXPECT_FALSE(HasLine(lines, "no living player"));
    // Guards the three checks above: if the script had not been found, nothing would have run and
    // they would pass on an empty round.
    EXPECT_FALSE(HasLine(lines, "couldn't exec demo"));
    EXPECT_TRUE(HasLinesInOrder(lines, s.inOrder));
    // The direction tells the kinds of blood apart: only bleeding pulses are expected to point
    // along 0 0 2000, and head shot blood along 0 0 100.
    EXPECT_EQ(CountLines(lines, "normal (0 0 2000)"), 6) << "two pulses of three impacts";
    EXPECT_EQ(CountLines(lines, "normal (0 0 100)"), 5) << "the head shot's blood from the eyes";
    int created = 0;
    // The record also holds removals and other entities such as ragdolls, so only created props of
    // the gib class are counted.
    for (const auto &change : Server().Observer().EntityChanges())
        created += change.created && change.className == "prop_physics_multiplayer";
    EXPECT_GE(created, s.gibs);
}

// 31 props are one head from the head shot and three bodies of ten. The head shot's 12 effects are
// the game's own, three impacts, three sprays and five from the eyes; "dod" reports 6, as its own
// blood name brings no impacts or sprays. Each skull camera shows up twice: first the client sees
// through some other entity, then through the one with his own number, which is his player again.
// Adding or moving a step in a scenario means changing its list here as well.
INSTANTIATE_TEST_SUITE_P(
    Games, BundledScenario,
    ::testing::Values(
        Scenario{"cstrike", "de_dust", 31,
                 {"Successfully Loaded", "7 effects sent since the last report", "health 20",
                  "13 effects sent since the last report", "Blood at", "deagle in hit group 1",
                  "12 effects sent since the last report", "1 view change since the last report",
                  "client 3 sees through entity", "1 view change since the last report",
                  "client 3 sees through entity 3", "the bomb exploded", "2 view changes since the last report",
                  "client 4 sees through entity", "client 5 sees through entity", "2 view changes since the last report",
                  "client 4 sees through entity 4", "client 5 sees through entity 5", "bomb_exploded",
                  "a new round starts", "0 game decals this round", "round_end", "round_start", "Plugin 1 unloaded."}},
        Scenario{"dod", "dod_avalanche", 31,
                 {"Successfully Loaded", "health 20", "8 effects sent since the last report", "Blood at",
                  "colt in hit group 1", "6 effects sent since the last report", "1 view change since the last report",
                  "client 3 sees through entity", "1 view change since the last report",
                  "client 3 sees through entity 3", "bazooka burst", "2 view changes since the last report",
                  "client 4 sees through entity", "client 5 sees through entity", "2 view changes since the last report",
                  "client 4 sees through entity 4", "client 5 sees through entity 5", "a new round starts",
                  "0 game decals this round", "round_end", "round_start", "Plugin 1 unloaded."}},
        Scenario{"hl2mp", "dm_lockdown", 31,
                 {"Successfully Loaded", "7 effects sent since the last report", "health 20",
                  "13 effects sent since the last report", "Blood at", "357 in hit group 1",
                  "12 effects sent since the last report", "1 view change since the last report",
                  "client 3 sees through entity", "1 view change since the last report",
                  "client 3 sees through entity 3", "rpg_missile burst", "2 view changes since the last report",
                  "client 4 sees through entity", "client 5 sees through entity", "2 view changes since the last report",
                  "client 4 sees through entity 4", "client 5 sees through entity 5", "a new round starts",
                  "0 game decals this round", "round_end", "round_start", "Plugin 1 unloaded."}}),
    [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.game); });

}  // namespace

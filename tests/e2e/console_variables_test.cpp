// The plug-in's console variables and its four server commands as an operator meets them at
// the server console: what is registered, what typed values become, and what the commands do.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "crimzor_fixture.h"
#include "game/takedamageinfo.h"
#include "host/shared/sim_interfaces.h"
#include "tier1/convar.h"

using crimzor_test::CrimzorId;
using crimzor_test::MetaLoadCommand;
using simtest::HasLine;
using simtest::HasLinesInOrder;

namespace {

// Only vrax_version and vrax_enabled carry these three flags; the other rows use FCVAR_PLUGIN. The
// test compares the whole flag word for equality, so an extra flag fails just as a missing one
// does.
const int kPublic = FCVAR_SPONLY | FCVAR_NOTIFY | FCVAR_REPLICATED;

// One expected variable. The value serves three checks: the current text, the default text and,
// through atoi, the integer.
struct VariableRow {
    const char *name;
    const char *value;
    int flags;
    // Must match what GetMin and GetMax both return. When it is false the two bounds below are
    // never read, so their zeros in the table mean nothing.
    bool bounded;
    float min, max;
    const char *help;
};

// Both the name comparison and the row-by-row check read this table, so a variable added to or
// dropped from the plug-in needs the same change here. Help texts are compared character for
// character, spelling included.
const VariableRow kVariables[] = {
    {"vrax_version", "3.2.4", kPublic, false, 0, 0, "Crimzor Version"},
    {"vrax_enabled", "1", kPublic, false, 0, 0, "Crimzor Enabled"},
    {"vrax_headshot_amount", "10", FCVAR_PLUGIN, false, 0, 0, "Amount of blood per squirt per head shot."},
    {"vrax_headshot_loop", "5", FCVAR_PLUGIN, false, 0, 0,
     "Amount of blood squirts per head shot. (Reduce this if lag occurs.)"},
    {"vrax_blood_amount", "5", FCVAR_PLUGIN, false, 0, 0, "Amount of blood per squirt for spray effects."},
    {"vrax_blood_loop", "3", FCVAR_PLUGIN, false, 0, 0,
     "Amount of squirts per spray effect. (Reduce this if lag occurs.)"},
    {"vrax_bleed_amount", "10", FCVAR_PLUGIN, false, 0, 0, "Amount of blood per squirt used for bleeding effects."},
    {"vrax_bleed_loop", "3", FCVAR_PLUGIN, false, 0, 0,
     "Amount of squirts per bleed effect. (Reduce this if lag occurs.)"},
    {"vrax_bleed_decals", "1", FCVAR_PLUGIN, false, 0, 0, "Enable/Disable decals when bleeding."},
    {"vrax_health_to_bleed", "20", FCVAR_PLUGIN, false, 0, 0, "Amount of health remaining to start bleeding at."},
    {"vrax_time_between_bleeding", "5", FCVAR_PLUGIN, false, 0, 0, "Seconds between bleeding."},
    {"vrax_count_head", "1", FCVAR_PLUGIN, false, 0, 0, "Amount of head gibs."},
    {"vrax_count_rib", "4", FCVAR_PLUGIN, false, 0, 0, "Amount of rib gibs."},
    {"vrax_count_scapula", "3", FCVAR_PLUGIN, false, 0, 0, "Amount of scapula gibs."},
    {"vrax_count_spine", "2", FCVAR_PLUGIN, false, 0, 0, "Amount of spine gibs."},
    {"vrax_bleed_effects", "1", FCVAR_PLUGIN, false, 0, 0, "Enable bleeding effects."},
    {"vrax_spray_effects", "1", FCVAR_PLUGIN, false, 0, 0, "Enable blood spray effects."},
    {"vrax_hs_effects", "1", FCVAR_PLUGIN, false, 0, 0, "Enable head shot effects."},
    {"vrax_gib_effects", "1", FCVAR_PLUGIN, false, 0, 0, "Enable exploding gib effects."},
    {"vrax_remove_ragdoll", "1", FCVAR_PLUGIN, false, 0, 0, "Enable removing of ragdoll for exploding gib effects."},
    {"vrax_headshot_gibs", "1", FCVAR_PLUGIN, false, 0, 0, "0 None|1 Head|2 All"},
    {"vrax_headshot_doll", "1", FCVAR_PLUGIN, false, 0, 0, "If 1, removes ragdoll on hs kills."},
    {"vrax_gib_lifetime", "0", FCVAR_PLUGIN, false, 0, 0,
     "Lifetime in seconds of gibs once spawned, 0 to disable. (Enable this if you're running a CSSDM server.)"},
    {"vrax_gib_weapons", "hegrenade, frag_, riflegren_, bazook, pschreck", FCVAR_PLUGIN, false, 0, 0,
     "List of comma seperated weapons with which to gib for. It checks for the existence of each of these strings "
     "in the weapon name. Ex: weapon_hegrenade."},
    {"vrax_permanent_decals", "0", FCVAR_PLUGIN, false, 0, 0,
     "If enabled, decals do not dissapear after a round.(Disable this if lag occurs.)"},
    {"vrax_menu_enabled", "1", FCVAR_PLUGIN, false, 0, 0, "Enable/Disable the vrax_menu rcon command."},
    {"vrax_skull_cam", "6", FCVAR_PLUGIN, true, 0.0f, 10.0f,
     "Time in seconds to change a players view to the skull when killed by a grenade. 0 disables."},
    {"vrax_skull_cam_hs", "0", FCVAR_PLUGIN, true, 0.0f, 1.0f,
     "If this is enabled, and vrax_hs_gibs is also enabled, the Skull Cam is enabled for headshots."},
    {"vrax_gib_deviation", "40", FCVAR_PLUGIN, true, 1.0f, 100.0f,
     "The directional deviation to use when spawning gibs."},
};

struct CommandRow {
    const char *name;
    const char *help;
};

// The empty help of vrax_test is an expectation too: EXPECT_STREQ tells an empty text from a null
// pointer, so the command must return "" and not null.
const CommandRow kCommands[] = {
    {"vrax_test", ""},
    {"vrax_menu", "Opens Crimzor menu to specified player"},
    {"vrax_save", "Saves all Crimzor settings."},
    {"vrax_load", "Loads all Crimzor settings."},
};

// Joins both tables into one sorted set, so the order of rows has no effect on the comparison with
// the registered names.
std::set<std::string> AllNames() {
    std::set<std::string> names;
    for (const auto &v : kVariables) names.insert(v.name);
    for (const auto &c : kCommands) names.insert(c.name);
    return names;
}

// SetUp only picks the map. Each test calls StartServer itself, which leaves room to change the
// options first.
class ConsoleVariables : public simtest::ServerFixture {
protected:
    void SetUp() override { options.map = "de_dust"; }

    // Looks the name up afresh on each call, so the reload test reads the variable registered by
    // the new image and not one from before the unload. The result is null for a name that is not
    // registered, hence the ASSERT_NE before most uses.
    ConVar *Var(const char *name) { return Server().Registry().FindVar(name); }

    std::set<std::string> RegisteredVraxNames() {
        std::set<std::string> names;
        for (ConCommandBase *entry : Server().Registry().Matching("vrax_")) names.insert(entry->GetName());
        return names;
    }

    // The server log lines a console command adds.
    std::vector<std::string> LogOf(const std::string &command) {
        // Remembers the length of the log and later returns what lies beyond it. This relies on
        // the log only growing while the command runs.
        size_t before = LogLines().size();
        Run(command);
        // Kept in a local so that both iterators below belong to the same vector.
        std::vector<std::string> all = LogLines();
        return std::vector<std::string>(all.begin() + (long)before, all.end());
    }
};

}  // namespace

TEST_F(ConsoleVariables, EveryEntryIsRegisteredWithItsDefaultFlagsBoundsAndHelp) {
    StartServer();
    // Set equality works both ways: a missing entry and an unexpected one both fail. The loops
    // below then look at the details of each row.
    EXPECT_EQ(RegisteredVraxNames(), AllNames()) << "exactly these entries, nothing more";
    for (const auto &row : kVariables) {
        SCOPED_TRACE(row.name);
        ConVar *var = Var(row.name);
        // An assertion that ends the test, because the lines below dereference the pointer; the
        // later checks only record a failure and go on.
        ASSERT_NE(var, nullptr);
        EXPECT_FALSE(var->IsCommand());
        EXPECT_TRUE(var->IsRegistered());
        EXPECT_STREQ(var->GetString(), row.value);
        EXPECT_STREQ(var->GetDefault(), row.value);
        // For texts that are no plain number atoi sets the expectation: "3.2.4" gives 3 and the
        // weapon list gives 0.
        EXPECT_EQ(var->GetInt(), std::atoi(row.value));
        EXPECT_EQ(var->GetFlags(), row.flags);
        EXPECT_STREQ(var->GetHelpText(), row.help);
        // No row has a bound of -1, so a getter that returns true without writing its result is
        // caught by the comparisons below.
        float min = -1, max = -1;
        EXPECT_EQ(var->GetMin(min), row.bounded);
        EXPECT_EQ(var->GetMax(max), row.bounded);
        if (row.bounded) {
            EXPECT_FLOAT_EQ(min, row.min);
            EXPECT_FLOAT_EQ(max, row.max);
        }
    }
    EXPECT_FLOAT_EQ(Var("vrax_skull_cam")->GetFloat(), 6.0f) << "also read as seconds";
    for (const auto &row : kCommands) {
        SCOPED_TRACE(row.name);
        ConCommandBase *cmd = Server().Registry().FindCommandBase(row.name);
        ASSERT_NE(cmd, nullptr);
        EXPECT_TRUE(cmd->IsCommand());
        EXPECT_EQ(cmd->GetFlags(), 0);
        EXPECT_STREQ(cmd->GetHelpText(), row.help);
    }
    // The operator's view: the console describes a variable with its value, default and bounds.
    Run("vrax_gib_deviation");
    EXPECT_TRUE(HasLine(ConsoleLines(), "\"vrax_gib_deviation\" = \"40\" ( def. \"40\" ) min. 1.000000 max. 100.000000"));
    EXPECT_TRUE(HasLine(ConsoleLines(), " - The directional deviation to use when spawning gibs."));
}

TEST_F(ConsoleVariables, UnloadRemovesEveryEntryAndAReloadBringsThemBack) {
    StartServer();
    // Moves the value away from its default of 5, so that reading 5 after the reload proves a
    // fresh start and not a value that survived.
    Run("vrax_blood_amount 9");
    int id = CrimzorId(Server());
    // CrimzorId gives 0 when the plug-in is not loaded; stopping here keeps the test from asking
    // Metamod to unload id 0.
    ASSERT_GT(id, 0);
    Run("meta unload " + std::to_string(id));
    EXPECT_TRUE(RegisteredVraxNames().empty());
    EXPECT_FALSE(HasLine(ConsoleLines(), "left console entry")) << "the host framework removed them, not Metamod's sweep";
    Run("vrax_enabled 0");
    EXPECT_TRUE(HasLine(ConsoleLines(), "Unknown command \"vrax_enabled\""));

    Run(MetaLoadCommand());
    ASSERT_GT(CrimzorId(Server()), 0);
    EXPECT_EQ(RegisteredVraxNames(), AllNames());
    ASSERT_NE(Var("vrax_blood_amount"), nullptr);
    EXPECT_STREQ(Var("vrax_blood_amount")->GetString(), "5") << "a fresh image starts from the defaults";
    // Being listed is not enough: the variable registered by the reload must also take a value
    // typed at the console.
    Run("vrax_blood_amount 4");
    EXPECT_EQ(Var("vrax_blood_amount")->GetInt(), 4);
}

TEST_F(ConsoleVariables, BoundedVariablesClampToTheNearestBound) {
    StartServer();
    struct Case {
        const char *name;
        const char *typed;
        float expected;
    };
    // Each variable gets a value above its range, one below it and one inside or on its edge,
    // except vrax_gib_deviation, which gets two above. There "1e999" overflows to infinity and
    // still ends at the upper bound, 100.
    const Case cases[] = {
        {"vrax_skull_cam", "25", 10},      {"vrax_skull_cam", "-3", 0},      {"vrax_skull_cam", "2.5", 2.5f},
        {"vrax_gib_deviation", "0", 1},    {"vrax_gib_deviation", "250", 100}, {"vrax_gib_deviation", "1e999", 100},
        {"vrax_skull_cam_hs", "5", 1},     {"vrax_skull_cam_hs", "-1", 0},   {"vrax_skull_cam_hs", "1", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        Run(std::string(c.name) + " " + c.typed);
        ConVar *var = Var(c.name);
        ASSERT_NE(var, nullptr);
        EXPECT_FLOAT_EQ(var->GetFloat(), c.expected);
        // The integer is the clamped number with its fraction cut off: 2.5 reads as 2.
        EXPECT_EQ(var->GetInt(), (int)c.expected);
        // The text is compared as a number because clamping rewrites it with decimals, as in
        // "1.000000" for a bound of 1, while a value in range may keep its typed form.
        EXPECT_FLOAT_EQ((float)std::atof(var->GetString()), c.expected) << var->GetString();
    }
}

TEST_F(ConsoleVariables, AnyTypedValueGivesAClearValueAndNeverAFormatString) {
    StartServer();
    // A number of 400 digits is beyond the range of a double, so the integer must stop at INT_MAX
    // while the text keeps all its digits.
    const std::string nines(400, '9');
    std::string list;
    while (list.size() < 400) list += "weapon_frag_grenade,";
    struct Case {
        const char *name;
        std::string typed;     // what follows the name on the console line
        std::string expected;  // the variable's text afterwards
        int expectedInt;
    };
    // Unbounded variables keep the typed text even where the number saturates or reads as 0. One
    // pair of quotes around the whole value is removed, but inner quotes stay, as do quotes that
    // start later in the value. Bounded ones are rewritten: "abc" reads as 0, is raised to the
    // minimum 1 and becomes "1.000000".
    const Case cases[] = {
        {"vrax_blood_amount", "\"\"", "", 0},
        {"vrax_blood_amount", "1e999", "1e999", INT_MAX},
        {"vrax_blood_amount", "-1e999", "-1e999", INT_MIN},
        {"vrax_blood_amount", "-5", "-5", -5},
        {"vrax_blood_amount", "abc", "abc", 0},
        {"vrax_blood_amount", "12abc", "12abc", 12},
        {"vrax_blood_amount", "nan", "nan", 0},
        {"vrax_blood_amount", "%s%n%x", "%s%n%x", 0},
        {"vrax_blood_amount", nines, nines, INT_MAX},
        {"vrax_gib_weapons", "\"a \"b\" c\"", "a \"b\" c", 0},
        {"vrax_gib_weapons", "hegrenade \"frag_\"", "hegrenade \"frag_\"", 0},
        {"vrax_gib_weapons", "\"%s%n%x, %s%s%s%n\"", "%s%n%x, %s%s%s%n", 0},
        {"vrax_gib_weapons", list, list, 0},
        {"vrax_gib_weapons", "\"\"", "", 0},
        {"vrax_gib_weapons", "\",,, ,\"", ",,, ,", 0},
        {"vrax_gib_deviation", "abc", "1.000000", 1},
        {"vrax_skull_cam", "-1e999", "0.000000", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed.substr(0, 40));
        Run(std::string(c.name) + " " + c.typed);
        ConVar *var = Var(c.name);
        ASSERT_NE(var, nullptr);
        EXPECT_EQ(std::string(var->GetString()), c.expected);
        EXPECT_EQ(var->GetInt(), c.expectedInt);
        // The server still answers, and shows the text as it is.
        Run(c.name);
        // The search stops at "( def." because the default differs between the variables. Finding
        // the text unchanged shows that "%s%n" was printed as data.
        EXPECT_TRUE(HasLine(ConsoleLines(), "\"" + std::string(c.name) + "\" = \"" + c.expected + "\" ( def."));
    }
    Run("echo still answering");
    EXPECT_EQ(ConsoleLines().back(), "still answering");
}

TEST_F(ConsoleVariables, OverLongConsoleLinesAreRefusedWithTheEnginesWarning) {
    StartServer();
    const std::string prefix = "vrax_gib_weapons ";
    struct Case {
        size_t length;  // of the whole line
        bool runs;
    };
    // The limit lies between 510 and 511 characters and counts the command name: with a prefix of
    // 17, the longest value that still runs has 493.
    const Case cases[] = {{510, true}, {511, false}, {512, false}, {5000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        // Sets a known value before each case, so a dropped line shows as "hegrenade" and cannot
        // be confused with the result of the case before.
        Run("vrax_gib_weapons hegrenade");
        std::string value(c.length - prefix.size(), 'x');
        Run(prefix + value);
        EXPECT_EQ(std::string(Var("vrax_gib_weapons")->GetString()), c.runs ? value : "hegrenade");
        // The warning names the length of the whole line. No two cases share a length, so a
        // warning left in the console by an earlier case cannot satisfy a later one.
        EXPECT_EQ(HasLine(ConsoleLines(), "command of " + std::to_string(c.length) + " characters dropped"), !c.runs);
    }
    // In the settings file as well: the long line is dropped, the next one still runs.
    Root().WriteFile("cfg/crimzor/crimzor.cfg", prefix + std::string(600, 'y') + "\nvrax_blood_amount 8\n");
    Run("vrax_load");
    EXPECT_EQ(Var("vrax_blood_amount")->GetInt(), 8);
    EXPECT_STREQ(Var("vrax_gib_weapons")->GetString(), "hegrenade");
    // 17 characters of prefix and 600 of value; the line break is not counted.
    EXPECT_TRUE(HasLine(ConsoleLines(), "command of 617 characters dropped"));
}

TEST_F(ConsoleVariables, LoadExecutesTheSettingsFileAndSaysSo) {
    StartServer();
    // Without a file: the engine reports it, the plug-in does not look.
    std::vector<std::string> logged = LogOf("vrax_load");
    // The plug-in's reply is the only line in the log; the engine's complaint about the missing
    // file is looked for in the console.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("[VRAX] Successfully executed Crimzor Config file."), std::string::npos) << logged[0];
    // The success message comes before the engine's error, so it tells only that the exec was
    // issued, not that the file was found.
    EXPECT_TRUE(HasLinesInOrder(ConsoleLines(),
                                {"Successfully executed Crimzor Config file.", "exec: couldn't exec crimzor/crimzor.cfg"}));

    // Lines in the file follow the same rules as typed ones: 25 is clamped to 10 and the quotes
    // around the weapon are removed.
    Root().WriteFile("cfg/crimzor/crimzor.cfg", "vrax_blood_amount 2\nvrax_skull_cam 25\nvrax_gib_weapons \"frag_\"\n");
    Run("vrax_load");
    EXPECT_EQ(Var("vrax_blood_amount")->GetInt(), 2);
    EXPECT_EQ(Var("vrax_skull_cam")->GetInt(), 10);
    EXPECT_STREQ(Var("vrax_gib_weapons")->GetString(), "frag_");
    EXPECT_TRUE(HasLine(ConsoleLines(), "Execing config: crimzor/crimzor.cfg"));
}

TEST_F(ConsoleVariables, MenuFindsTheLowestConnectedPlayerWithTheNetworkId) {
    StartServer();
    ASSERT_EQ(AddPlayer("Alice", "STEAM_0:0:1111"), 1);
    ASSERT_EQ(AddPlayer("Bob", "STEAM_0:1:2345"), 2);
    // Shares Bob's ID from a higher slot, to show that the lower slot wins, and carries format
    // characters in the name, which must reach the log unchanged.
    ASSERT_EQ(AddPlayer("Carol %s%n", "STEAM_0:1:2345"), 3);
    ASSERT_EQ(AddBot("Dave"), 4);

    struct Case {
        const char *typed;
        const char *logged;  // the one line the command logs
    };
    // Case and a closed pair of quotes make no difference, but the whole ID must match:
    // "STEAM_0:1:234" is the beginning of Bob's and finds nobody. A quote that is never closed
    // stays part of the argument, which is why the error shows two in a row.
    const Case cases[] = {
        {"STEAM_0:1:2345", "Showing Admin Menu to \"Bob\""},
        {"\"STEAM_0:1:2345\"", "Showing Admin Menu to \"Bob\""},
        {"steam_0:1:2345", "Showing Admin Menu to \"Bob\""},
        {"\"steam_0:1:2345\"", "Showing Admin Menu to \"Bob\""},
        {"STEAM_0:0:1111", "Showing Admin Menu to \"Alice\""},
        {"STEAM_0:1:234", "ERROR: Unable to find player with SteamID \"STEAM_0:1:234\""},
        {"\"STEAM_0:1:2345", "ERROR: Unable to find player with SteamID \"\"STEAM_0:1:2345\""},
        {"%s%s%s%n", "ERROR: Unable to find player with SteamID \"%s%s%s%n\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> logged = LogOf(std::string("vrax_menu ") + c.typed);
        ASSERT_EQ(logged.size(), 1u);
        const std::string tail = std::string("[VRAX] ") + c.logged;
        EXPECT_GE(logged[0].size(), tail.size());
        // Compares only the end of the line, since the log may put its own text in front. The
        // std::min keeps the subtraction from wrapping below zero when the line is shorter than
        // the expected tail; the comparison then simply fails.
        EXPECT_EQ(logged[0].substr(logged[0].size() - std::min(logged[0].size(), tail.size())), tail);
    }
    EXPECT_TRUE(LogOf("vrax_menu").empty()) << "no argument: nothing at all";

    // Once the lower slot is gone, the next one with the same ID gets the menu.
    ASSERT_TRUE(Server().RemovePlayer(2));
    std::vector<std::string> logged = LogOf("vrax_menu STEAM_0:1:2345");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("[VRAX] Showing Admin Menu to \"Carol %s%n\""), std::string::npos) << logged[0];
}

namespace {

struct RagdollCase {
    // Also becomes the name of the test, so it must be unique and use only letters, digits and
    // underscores.
    const char *name;
    int maxClients;
    int join;                // players joining, slots 1..join
    std::vector<int> leave;  // slots that leave again
    std::vector<int> kill;   // slots killed, each leaving a ragdoll
    int removeRagdoll;       // vrax_remove_ragdoll
    int removedSlot;         // whose ragdoll vrax_test removes; 0: none
};

// GoogleTest finds this function through the argument's namespace and prints the case by name
// instead of dumping its bytes.
void PrintTo(const RagdollCase &c, std::ostream *os) { *os << c.name; }

class TestCommand : public simtest::ServerFixture, public ::testing::WithParamInterface<RagdollCase> {};

// Gaps in the slots are made by letting everyone join and some leave: seven join, five go, 3 and 7
// remain. Slot 4 of 4 checks that the search includes the last slot. In the last case slot 1 is
// alive and has no ragdoll, and the command must not move on to the one of slot 2.
const RagdollCase kRagdollCases[] = {
    {"no_player", 8, 0, {}, {}, 1, 0},
    {"first_of_slots_3_and_7", 8, 7, {1, 2, 4, 5, 6}, {3, 7}, 1, 3},
    {"single_player_in_the_highest_slot", 4, 4, {1, 2, 3}, {4}, 1, 4},
    {"removal_switched_off", 8, 2, {}, {1, 2}, 0, 0},
    {"first_player_still_alive", 8, 2, {}, {2}, 1, 0},
};

}  // namespace

TEST_P(TestCommand, RemovesOnlyTheFirstPlayersRagdollWhenAskedTo) {
    const RagdollCase &c = GetParam();
    options.map = "de_dust";
    options.maxClients = c.maxClients;
    StartServer();
    // Slots are handed out in order, so all players join before any leaves; otherwise a newcomer
    // could take a freed slot and the numbers in the table would no longer fit.
    for (int i = 1; i <= c.join; ++i) ASSERT_EQ(AddPlayer("P" + std::to_string(i)), i);
    for (int slot : c.leave) ASSERT_TRUE(Server().RemovePlayer(slot));

    std::vector<std::pair<int, int>> ragdolls;  // slot, entity index
    for (int slot : c.kill) {
        size_t before = Server().Observer().EntityChanges().size();
        CTakeDamageInfo info;
        ASSERT_TRUE(Server().SimGame()->KillPlayer(Server().EdictOfSlot(slot), info));
        const auto &changes = Server().Observer().EntityChanges();
        // A kill must add exactly one record, the new ragdoll, whose entity index is kept to
        // recognise it once it is removed.
        ASSERT_EQ(changes.size(), before + 1);
        ASSERT_TRUE(changes.back().created);
        ragdolls.emplace_back(slot, changes.back().entityIndex);
    }
    Run("vrax_remove_ragdoll " + std::to_string(c.removeRagdoll));
    // The explosion that follows has tests of its own; here only the ragdoll is looked at.
    Run("vrax_count_head 0; vrax_count_scapula 0; vrax_count_rib 0; vrax_count_spine 0");

    // Taken after the kills and the settings, so that what follows these marks comes from
    // vrax_test alone.
    size_t changesBefore = Server().Observer().EntityChanges().size();
    size_t logBefore = LogLines().size();
    Run("vrax_test");
    if (c.join == 0) {
        EXPECT_EQ(LogLines().size(), logBefore) << "no player: nothing happens";
    }
    const auto &changes = Server().Observer().EntityChanges();
    std::vector<int> removed;
    for (size_t i = changesBefore; i < changes.size(); ++i) {
        // With all four gib counts at 0 the command has nothing to create, so a created entity is
        // a failure here.
        EXPECT_FALSE(changes[i].created);
        if (!changes[i].created) removed.push_back(changes[i].entityIndex);
    }
    for (const auto &r : ragdolls) {
        SCOPED_TRACE("ragdoll of slot " + std::to_string(r.first));
        bool gone = r.first == c.removedSlot;
        // Counts instead of merely searching, so a ragdoll removed twice would fail as well.
        EXPECT_EQ(std::count(removed.begin(), removed.end(), r.second), gone ? 1 : 0);
        EXPECT_EQ(Server().Edicts().InUse(r.second) == nullptr, gone) << "the edict goes free with its ragdoll";
    }
    EXPECT_EQ(removed.size(), c.removedSlot ? 1u : 0u) << "nothing else goes";
    // Killed players keep their entity and only those who left have none, so the command must not
    // have removed a player along with the ragdoll.
    for (int slot = 1; slot <= c.join; ++slot) {
        bool left = std::count(c.leave.begin(), c.leave.end(), slot) != 0;
        EXPECT_EQ(Server().SimGame()->EntityOfEdict(Server().EdictOfSlot(slot)) != nullptr, !left) << slot;
    }
    Run("echo still answering");
    EXPECT_EQ(ConsoleLines().back(), "still answering");
}

INSTANTIATE_TEST_SUITE_P(Cases, TestCommand, ::testing::ValuesIn(kRagdollCases),
                         [](const ::testing::TestParamInfo<RagdollCase> &info) { return std::string(info.param.name); });

// Every way the load can fail, with the operator's message, and no hook left behind.
#include "crimzor_fixture.h"

using crimzor_test::CrimzorId;
using simtest::HasLine;

namespace {

// The optional strings are tested through their first character, so an unused one has to be "" and
// never null. name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct FailureCase {
    const char *name;
    const char *imageGame;
    const char *variant;
    const char *gameDirName;  // empty: the image's own
    const char *withheld;     // an interface no factory offers, or empty
    const char *expected;     // a console line part; empty: the load succeeds
};

// "[VRAX] %p": the pointer as the C library prints it ("0x1234", "(nil)", "0804A000").
bool IsAddressLine(const std::string &line) {
    const std::string prefix = "[VRAX] ";
    if (line.rfind(prefix, 0) != 0) return false;
    std::string rest = line.substr(prefix.size());
    if (rest == "(nil)") return true;
    // The "0x" is optional because some C libraries print the digits alone. What remains must be
    // non-empty and all hex digits: "[VRAX] 0804A000" counts, "[VRAX] All sigs initiated." does
    // not, as its l is no such digit.
    if (rest.rfind("0x", 0) == 0) rest = rest.substr(2);
    return !rest.empty() && rest.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// GoogleTest finds this function by its name and shows the case through it; without it a failure
// would print the raw bytes of the struct.
void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

// Also the fixture of the plain TEST_F tests further down. Those have no parameter, so only the
// TEST_P may call GetParam().
class LoadOutcome : public simtest::ServerFixture, public ::testing::WithParamInterface<FailureCase> {};

const char kUnsupported[] = "Crimzor currently only supports DOD:Source, Counter-Strike:Source and HL2MP.";
const char kSigs[] = "Could not find all sigs!";

// A withheld interface is reported with 999 in place of its version: without VEngineServer021 the
// message names VEngineServer999. The image variants depend on the platform, patterns on Windows
// and symbol names elsewhere, and one variant can differ in its message: "null-te" gives kSigs on
// Windows and the ITempEntsSystem line otherwise.
const FailureCase kCases[] = {
    {"engine_interface_missing", "cstrike", "full", "", "VEngineServer021",
     "Could not find interface VEngineServer999"},
    {"server_interface_missing", "cstrike", "full", "", "ServerGameEnts001",
     "Could not find interface ServerGameEnts999"},
    {"sound_interface_missing", "dod", "full", "", "IEngineSoundServer003",
     "Could not find interface IEngineSoundServer999"},
    {"unknown_game_directory", "cstrike", "full", "tf", "", kUnsupported},
    {"game_directory_in_capitals", "cstrike", "full", "CSTRIKE", "", ""},
    {"day_of_defeat", "dod", "full", "", "", ""},
    {"half_life_deathmatch", "hl2mp", "full", "", "", ""},
#if defined(_WIN32)
    {"no_pattern_A", "cstrike", "no-A", "", "", kSigs},
    {"no_pattern_B", "cstrike", "no-B", "", "", kSigs},
    {"no_pattern_C", "dod", "no-C", "", "", kSigs},
    {"no_pattern_D_on_hl2mp", "hl2mp", "no-D", "", "", kSigs},
    {"no_pattern_E_on_hl2mp", "hl2mp", "no-E", "", "", kSigs},
    {"no_pattern_F", "cstrike", "no-F", "", "", kSigs},
    {"no_pattern_G", "dod", "no-G", "", "", kSigs},
    {"patterns_D_E_unused_outside_hl2mp", "cstrike", "no-D", "", "", ""},
    {"null_te", "cstrike", "null-te", "", "", kSigs},
    {"te_address_outside_the_image", "cstrike", "te-outside", "", "", kSigs},
#else
    {"no_UTIL_Remove", "cstrike", "no-UTIL_Remove", "", "", kSigs},
    {"no_CreateEntityByName", "dod", "no-CreateEntityByName", "", "", kSigs},
    {"no_KeyValue", "cstrike", "no-KeyValue", "", "", kSigs},
    {"no_KeyValue_on_hl2mp", "hl2mp", "no-KeyValue", "", "", kSigs},
    {"no_VPhysicsInitNormal", "dod", "no-VPhysicsInitNormal", "", "", kSigs},
    {"no_te", "cstrike", "no-te", "", "", "Contact the author, ITempEnts failed to initialize."},
    {"null_te", "hl2mp", "null-te", "", "", "Could not find interface ITempEntsSystem."},
#endif
};

}  // namespace

TEST_P(LoadOutcome, ReportsAndLeavesNoHook) {
    const FailureCase &c = GetParam();
    layout.imageGame = c.imageGame;
    layout.variant = c.variant;
    layout.gameDirName = c.gameDirName;
    // An empty withheld means none and must not enter the set as a name.
    if (c.withheld[0]) options.interfaces.withheld.insert(c.withheld);
    options.map = "de_dust";
    StartServer();

    if (c.expected[0]) {
        EXPECT_TRUE(HasLine(ConsoleLines(), "Failed to load plugin"));
        EXPECT_TRUE(HasLine(ConsoleLines(), c.expected));
        EXPECT_FALSE(HasLine(ConsoleLines(), "[VRAX] All hooks initiated.."));
        EXPECT_EQ(CrimzorId(Server()), 0);
        // A failed load leaves no id to filter by, hence PluginHooks here and not HooksOf.
        EXPECT_TRUE(crimzor_test::PluginHooks(Server().ListHooks()).empty());
        EXPECT_EQ(Server().Registry().FindVar("vrax_enabled"), nullptr);
    } else {
        EXPECT_TRUE(HasLine(ConsoleLines(), "Successfully Loaded."));
        EXPECT_GT(CrimzorId(Server()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadOutcome, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

TEST(LoadOutcomeLookups, OneAddressLinePerLookupBeforeItsResult) {
    // Every lookup prints its result, found or not, and the sequence stops at the first miss.
    struct Row {
        const char *game;
        const char *variant;
        // The count includes the line of the first miss. Outside Windows te has no address line of
        // its own, so "no-te" gives the same 4 as "full".
        int lines;
    };
#if defined(_WIN32)
    // On "cstrike" the patterns D and E are not needed, which leaves A, B, C, F and G: 5 lines.
    // Without A the sequence stops after 1 line, without C after 3, and without G at the last one,
    // so after 5.
    const Row rows[] = {{"cstrike", "full", 5}, {"cstrike", "no-A", 1}, {"cstrike", "no-C", 3}, {"cstrike", "no-G", 5}};
#else
    // Half-Life 2: Deathmatch looks up KeyValue before VPhysicsInitNormal, the others after it.
    const Row rows[] = {{"cstrike", "full", 4},          {"cstrike", "no-UTIL_Remove", 1},
                        {"cstrike", "no-KeyValue", 4},   {"cstrike", "no-VPhysicsInitNormal", 3},
                        {"cstrike", "no-te", 4},         {"hl2mp", "no-KeyValue", 3},
                        {"hl2mp", "no-VPhysicsInitNormal", 4}};
#endif
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.game) + " " + row.variant);
        simtest::GameLayout layout;
        layout.imageGame = row.game;
        layout.variant = row.variant;
        // Declared before the server and so destroyed after it: the owner of the game directory
        // outlives the server that uses it.
        simtest::GameRoot root(layout);
        simhost::SimServerOptions options;
        options.gameDir = root.GameDir();
        simhost::SimServer server(options);
        server.Start();
        int count = 0;
        for (const auto &line : server.ConsoleLines()) count += IsAddressLine(line);
        EXPECT_EQ(count, row.lines);
        server.Shutdown();
    }
}

TEST_F(LoadOutcome, EngineOfferingOnlyALaterVersionIsAccepted) {
    // The engine then offers neither 021 nor 022, so the plug-in's search has to get past a gap
    // and not just try the next number.
    options.interfaces.renamed["VEngineServer021"] = "VEngineServer023";
    options.interfaces.renamed["ServerGameClients003"] = "ServerGameClients004";
    StartServer();
    EXPECT_TRUE(HasLine(ConsoleLines(), "Successfully Loaded."));
}

#if !defined(_WIN32)
TEST_F(LoadOutcome, ServerImageTheEngineHoldsButThePluginCannotOpen) {
    // The engine found its image; the plug-in looks for it under <game>/bin and finds nothing.
    options.imagePath = simtest::ImagePath("cstrike");  // engine loads from the build tree
    layout.withImage = false;
    StartServer();
    // Only the start of the line is matched, since the reason given in the brackets can vary from
    // system to system.
    EXPECT_TRUE(HasLine(ConsoleLines(), "[VRAX] Failed to open server image, error ["));
    EXPECT_EQ(CrimzorId(Server()), 0);
    EXPECT_TRUE(crimzor_test::PluginHooks(Server().ListHooks()).empty());
}
#endif

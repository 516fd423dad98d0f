// The console's answers about variables and commands in the registry, with variables and a
// command of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/console_commands.h"
#include "engine/console_output.h"
#include "engine/cvar_registry.h"
#include "engine/engine_command.h"
#include "engine/server_log.h"
#include "engine/sim_clock.h"
#include "test_support.h"
#include "tier1/convar.h"

namespace {

// A variable's change callback is a plain function with no room for a test object, so the old
// values are gathered in a global. The fixture's constructor empties it, so that one test does not
// see another's changes.
std::vector<std::string> g_callbackOld;
void RecordChange(ConVar *, const char *old) { g_callbackOld.push_back(old); }

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest()
        : console(registry, output),
          bounded("test_bounded", "6", FCVAR_PLUGIN, "Seconds of something.", true, 0.0f, true, 10.0f, RecordChange),
          plain("test_plain", "hello", 0, "A plain one."),
          commands(registry) {
        registry.RegisterConCommandBase(&bounded);
        registry.RegisterConCommandBase(&plain);
        commands.Add<simhost::CvarListCommand>(console);
        g_callbackOld.clear();
    }
    // The registry holds pointers to these two variables. This body runs before any member is
    // destroyed, so both are taken out while they and the registry still exist.
    ~ConsoleTest() override {
        registry.UnregisterConCommandBase(&plain);
        registry.UnregisterConCommandBase(&bounded);
    }
    // Clears the output first, so the lines returned belong to this text alone.
    std::vector<std::string> Run(const std::string &text) {
        output.Clear();
        console.ExecuteText(text);
        return output.Lines();
    }

    simhost::CvarRegistry registry;
    simhost::ConsoleOutput output;
    simhost::Console console;
    ConVar bounded;
    ConVar plain;
    // Declared last and so destroyed first, while the console and the registry its commands work
    // with still exist.
    simhost::CommandSet commands;
};

TEST_F(ConsoleTest, ANameAloneDescribesTheVariable) {
    EXPECT_EQ(Run("test_bounded"), (std::vector<std::string>{
                                        "\"test_bounded\" = \"6\" ( def. \"6\" ) min. 0.000000 max. 10.000000",
                                        " - Seconds of something."}));
    // The name is found whatever its case and printed as it was registered. Without bounds there
    // is no min. and max. part.
    EXPECT_EQ(Run("TEST_PLAIN"), (std::vector<std::string>{"\"test_plain\" = \"hello\" ( def. \"hello\" )", " - A plain one."}));
}

TEST_F(ConsoleTest, SettingClampsInsideTheVariableAndFiresItsCallback) {
    Run("test_bounded 25");
    EXPECT_EQ(bounded.GetInt(), 10);
    EXPECT_EQ(g_callbackOld, (std::vector<std::string>{"6"}));
    Run("test_bounded -3");
    EXPECT_FLOAT_EQ(bounded.GetFloat(), 0.0f);
    Run("test_bounded 4; test_bounded 4");
    EXPECT_EQ(bounded.GetInt(), 4);
    // The old values were 6 before the 25 clamped to 10, 10 before the -3 clamped to 0, and 0
    // before the first 4. The second 4 fires nothing, which leaves three.
    EXPECT_EQ(g_callbackOld.size(), 3u) << "setting the same text again is no change";
}

TEST_F(ConsoleTest, ValuesWithSpacesQuotesAndFormatTextArriveAsTyped) {
    // Without quotes the variable takes the whole rest of the line, spaces and comma included.
    // With quotes, as in the next command, the outer pair is removed and the semicolon does not
    // end the command.
    Run("test_plain hegrenade, frag_");
    EXPECT_STREQ(plain.GetString(), "hegrenade, frag_");
    Run("test_plain \"a b; c\"");
    EXPECT_STREQ(plain.GetString(), "a b; c");
    Run("test_plain %s%n%x");
    EXPECT_STREQ(plain.GetString(), "%s%n%x");
    // The value must be printed as data. Used as a printf format, its %s and %n would reach for
    // arguments that were not passed.
    EXPECT_EQ(Run("test_plain").front(), "\"test_plain\" = \"%s%n%x\" ( def. \"hello\" )");
}

TEST_F(ConsoleTest, UnknownNamesAndCvarlistAnswerAsSrcds) {
    EXPECT_EQ(Run("no_such_thing 1"), (std::vector<std::string>{"Unknown command \"no_such_thing\""}));
    auto listed = Run("cvarlist test_");
    // Two lines come before the entries and one between them and the total, which makes six with
    // the two matches. The matches are not in the registry's own order, where test_plain is linked
    // before test_bounded.
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed[2].substr(0, 12), "test_bounded");
    EXPECT_EQ(listed[3].substr(0, 10), "test_plain");
    EXPECT_EQ(listed.back(), "2 convars/concommands for [test_]");
}

TEST_F(ConsoleTest, RegistryLinksNewestFirstAndForgetsUnregisteredEntries) {
    ConCommandBase *cvarlist = registry.FindCommandBase("cvarlist");
    // The constructor registers test_bounded, test_plain and cvarlist in that order. Each new
    // entry goes to the head, so the chain runs the other way round.
    EXPECT_EQ(registry.GetCommands(), cvarlist);
    EXPECT_EQ(cvarlist->GetNext(), &plain);
    EXPECT_EQ(plain.GetNext(), &bounded);
    EXPECT_EQ(registry.FindVar("Test_Bounded"), &bounded);
    registry.UnregisterConCommandBase(&plain);
    EXPECT_FALSE(plain.IsRegistered());
    EXPECT_EQ(registry.FindCommandBase("test_plain"), nullptr);
    EXPECT_EQ(Run("test_plain"), (std::vector<std::string>{"Unknown command \"test_plain\""}));
    // Puts the variable back so that the fixture's destructor finds both of its entries
    // registered.
    registry.RegisterConCommandBase(&plain);
}

// A command that records what the engine tells it about its own arguments, including while
// it runs another command.
class ArgsProbe : public simhost::EngineCommand {
public:
    // The list is kept by reference and shared by the probes, so their records appear in the order
    // in which things happened.
    ArgsProbe(simhost::Console &c, const char *name, std::vector<std::string> &seen)
        : EngineCommand(c, name, ""), seen_(seen) {}
protected:
    void Run(const simhost::CommandArgs &args) override {
        seen_.push_back(std::string(GetName()) + ":" + args.Args());
        // The inner command runs to its end within this call. Only the probe named outer does
        // this, so the nesting stops at one level.
        if (std::string(GetName()) == "outer") console_.ExecuteText("inner x y");
        // Asks the console again instead of using args, because the nested command has had its own
        // arguments current in the meantime.
        seen_.push_back(std::string(GetName()) + " after:" + console_.CurrentArgs().Args());
    }
private:
    std::vector<std::string> &seen_;
};

TEST_F(ConsoleTest, CommandsReadTheirOwnArgumentsEvenWhenNested) {
    std::vector<std::string> seen;
    commands.Add<ArgsProbe>(console, "outer", seen);
    commands.Add<ArgsProbe>(console, "inner", seen);
    Run("outer \"1 2\" 3");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer:\"1 2\" 3", "inner:x y", "inner after:x y", "outer after:\"1 2\" 3"}));
    // Once the outermost command is done, no arguments are left behind.
    EXPECT_STREQ(console.CurrentArgs().Args(), "");
}

}  // namespace

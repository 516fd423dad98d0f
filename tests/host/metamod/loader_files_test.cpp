/*
 * Checks how plug-ins named in loader files reach Metamod, first at the parsers and then through a
 * whole server start. The parser tests hand text straight to ParsePluginVdf and
 * ParseMetapluginsIni and need no Metamod. The LoaderFiles tests set up the game directory first,
 * then call Start and LoadListedPlugins, because the folder has to be complete before it is read.
 * Results come from Plugins(), from the fake console and from the event log the probes write into.
 */
#include <gtest/gtest.h>

#include "metamod_fixture.h"
#include "plugin_list_files.h"

namespace {

// One row of input and outcome. file and alias are compared when ok is true, errorPart when it is
// false, so the unused side of a row is left as "".
struct VdfCase {
    const char *label;
    const char *text;
    bool ok;
    const char *file;
    const char *alias;
    const char *errorPart;  // for a refusal: part of the reason
};

class VdfTest : public ::testing::TestWithParam<VdfCase> {};

TEST_P(VdfTest, ReadsTheBlockOrSaysWhatIsWrong) {
    const VdfCase &c = GetParam();
    simhost::ListedPlugin entry;
    std::string error;
    bool ok = simhost::ParsePluginVdf(c.text, &entry, &error);
    // An ASSERT, since the branch below picks its checks by ok: after a mismatch it would compare
    // fields the row never filled in.
    ASSERT_EQ(ok, c.ok) << c.label << ": " << error;
    if (ok) {
        EXPECT_EQ(entry.file, c.file) << c.label;
        EXPECT_EQ(entry.alias, c.alias) << c.label;
    } else {
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.label << ": " << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VdfTest,
    ::testing::Values(
        VdfCase{"quoted", "\"Metamod Plugin\"\n{\n\t\"alias\"\t\"crimzor\"\n\t\"file\"\t\"addons/crimzor/bin/crimzor_mm\"\n}\n",
                true, "addons/crimzor/bin/crimzor_mm", "crimzor", ""},
        VdfCase{"bare tokens and comments",
                "// loader\n\"Metamod Plugin\" { // opens\n file addons/x/bin/x // the file\n}", true,
                "addons/x/bin/x", "", ""},
        VdfCase{"names ignore case", "\"metamod plugin\" { \"FILE\" \"a/b\" \"Alias\" \"ab\" }", true, "a/b", "ab", ""},
        VdfCase{"backslashes are not escapes", "\"Metamod Plugin\" { \"file\" \"addons\\x\\bin\\x\" }", true,
                "addons\\x\\bin\\x", "", ""},
        VdfCase{"unterminated quote", "\"Metamod Plugin\" { \"file\" \"addons/x\n}", false, "", "", "line 1: unterminated"},
        VdfCase{"missing closing brace", "\"Metamod Plugin\"\n{\n\"file\" \"x\"\n", false, "", "", "missing '}'"},
        VdfCase{"stray closing brace", "\"Metamod Plugin\" { \"file\" \"x\" } }", false, "", "", "without a block"},
        VdfCase{"key without value", "\"Metamod Plugin\" { \"file\" }", false, "", "", "has no value"},
        VdfCase{"brace where a key belongs", "{ \"file\" \"x\" }", false, "", "", "where a key"},
        VdfCase{"another block", "\"Something Else\" { \"file\" \"x\" }", false, "", "", "Metamod Plugin"},
        VdfCase{"no file", "\"Metamod Plugin\" { \"alias\" \"x\" }", false, "", "", "no \"file\""},
        VdfCase{"empty", "  // nothing here\n", false, "", "", "empty"}));

TEST(MetapluginsIni, OnePathPerLineWithoutCommentsOrBlanks) {
    // Mixes CRLF and LF endings and pads the first path with spaces. Of the six lines, two
    // comments starting with ';', one starting with "//" and one blank line drop out, which leaves
    // two trimmed paths.
    std::vector<std::string> paths = simhost::ParseMetapluginsIni(
        "; old style\r\n  addons/one/bin/one  \r\n\r\n// also a comment\naddons/two/bin/two\n;addons/off\n");
    EXPECT_EQ(paths, (std::vector<std::string>{"addons/one/bin/one", "addons/two/bin/two"}));
}

TEST(KeyValues, DeepNestingIsRefusedNotRecursedInto) {
    std::string text = "\"Metamod Plugin\" {";
    // The 10000 blocks are never closed either, so the text has two faults. Looking for "nested"
    // below proves that the depth limit stopped the parser, not the missing braces at the end.
    for (int i = 0; i < 10000; ++i) text += "k {";
    simhost::ListedPlugin entry;
    std::string error;
    EXPECT_FALSE(simhost::ParsePluginVdf(text, &entry, &error));
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

using LoaderFiles = mmtest::MetamodTest;

TEST_F(LoaderFiles, ServerStartLoadsVdfThenIniAndSkipsTheBrokenFile) {
    InstallProbe("alpha", "addons/alpha/bin/alpha");
    InstallProbe("beta", "addons/beta/bin/beta");
    WriteGameFile("addons/metamod/alpha.vdf",
                  "\"Metamod Plugin\"\n{\n\t\"alias\" \"first\"\n\t\"file\" \"addons/alpha/bin/alpha\"\n}\n");
    WriteGameFile("addons/metamod/broken.vdf", "\"Metamod Plugin\"\n{\n\t\"file\" \"addons/beta/bin/beta\n}\n");
    // Well-formed content under another extension: if it were read, its missing library would put
    // a complaint on the console.
    WriteGameFile("addons/metamod/notes.txt", "\"Metamod Plugin\" { \"file\" \"addons/none\" }");
    // Beta gets in through this list although the broken file names it too, so a skipped file must
    // not block the same plug-in elsewhere.
    WriteGameFile("addons/metamod/metaplugins.ini", "; the old list\naddons/beta/bin/beta\n");
    Start();
    metamod->LoadListedPlugins();

    auto plugins = metamod->Plugins();
    ASSERT_EQ(plugins.size(), 2u) << services.console;
    EXPECT_EQ(plugins[0].file, "addons/alpha/bin/alpha");
    EXPECT_EQ(plugins[0].alias, "first");
    EXPECT_EQ(plugins[0].path, services.gameDir + "/addons/alpha/bin/alpha" + mmtest::Suffix());
    EXPECT_EQ(plugins[1].file, "addons/beta/bin/beta");
    EXPECT_EQ(plugins[1].status, "RUN");

    EXPECT_NE(services.console.find("[META] Skipping addons/metamod/broken.vdf: line 3: unterminated quoted string"),
              std::string::npos)
        << services.console;
    EXPECT_EQ(services.console.find("notes.txt"), std::string::npos);
    EXPECT_NE(services.console.find("[META] Loaded 2 plugins."), std::string::npos);

    // Both are in before either hears that all are; neither load is late at server start.
    std::vector<std::string> expected = {"alpha: Load 1 late=0", "beta: Load 2 late=0", "alpha: AllPluginsLoaded",
                                         "beta: AllPluginsLoaded"};
    // Keeps the two kinds of event whose order matters. The colon in ": Load " shuts out
    // "OnPluginLoad 1", which also contains "Load ".
    std::vector<std::string> seen;
    for (const std::string &e : probes.All()) {
        if (e.find(": Load ") != std::string::npos || e.find("AllPluginsLoaded") != std::string::npos) seen.push_back(e);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(LoaderFiles, AFailedEntryIsReportedAndTheRestStillLoad) {
    InstallProbe("beta", "addons/beta/bin/beta");
    // The prefixes put the missing library ahead of the good one by name, so giving up at the
    // first failure would lose beta.
    WriteGameFile("addons/metamod/a_missing.vdf", "\"Metamod Plugin\" { \"file\" \"addons/missing/bin/missing\" }");
    WriteGameFile("addons/metamod/b_beta.vdf", "\"Metamod Plugin\" { \"file\" \"addons/beta/bin/beta\" }");
    Start();
    metamod->LoadListedPlugins();
    ASSERT_EQ(metamod->Plugins().size(), 1u);
    // The match stops at the parenthesis because the reason after it comes from the system and
    // differs between platforms.
    EXPECT_NE(services.console.find("[META] Failed to load plugin addons/missing/bin/missing ("), std::string::npos)
        << services.console;
    EXPECT_NE(services.console.find("[META] Loaded 1 plugin."), std::string::npos);
}

TEST_F(LoaderFiles, AnAliasFromALoaderFileWorksWithMetaLoad) {
    InstallProbe("alpha", "addons/alpha/bin/alpha");
    // The first attempt has to fail so that the alias is tried while nothing is loaded.
    probes.Behaviour("alpha").loadSucceeds = false;
    WriteGameFile("addons/metamod/alpha.vdf",
                  "\"Metamod Plugin\" { \"alias\" \"Crim\" \"file\" \"addons/alpha/bin/alpha\" }");
    Start();
    metamod->LoadListedPlugins();
    ASSERT_TRUE(metamod->Plugins().empty());
    probes.Behaviour("alpha").loadSucceeds = true;
    // "crim" finds "Crim", so aliases ignore case. The id is 2 because the refused attempt had
    // already used up 1.
    EXPECT_EQ(Meta("load crim"), "Plugin 2 loaded.\n");
    ASSERT_EQ(metamod->Plugins().size(), 1u);
    EXPECT_EQ(metamod->Plugins()[0].file, "addons/alpha/bin/alpha");
}

TEST_F(LoaderFiles, NoLoaderFolderMeansNoPlugins) {
    // SetUp creates an empty game directory, so addons/metamod does not exist here.
    Start();
    metamod->LoadListedPlugins();
    EXPECT_TRUE(metamod->Plugins().empty());
    EXPECT_NE(services.console.find("[META] Loaded 0 plugins."), std::string::npos);
}

}  // namespace

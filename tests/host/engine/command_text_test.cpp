// How console text is cut into commands and arguments, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command_text.h"

using simhost::CommandArgs;
using simhost::SplitCommands;

namespace {

// Reduces the split result to plain strings. A command that is too long leaves a marker in its
// place, so the tests also see where in the order it was dropped.
std::vector<std::string> Texts(const std::string &text) {
    std::vector<std::string> out;
    for (const auto &p : SplitCommands(text)) out.push_back(p.tooLong ? "<dropped>" : p.text);
    return out;
}

struct SplitCase {
    const char *what;
    std::string text;
    std::vector<std::string> commands;
};

TEST(CommandText, SplitsLikeTheSourceConsole) {
    // The spaces around a command and the carriage return before a newline are trimmed. Quote
    // state lasts one line at most: in the unclosed quote case the semicolon is still text, but
    // the newline ends the command and "echo c" starts unquoted.
    const std::vector<SplitCase> cases = {
        {"semicolon separates", "echo a; echo b", {"echo a", "echo b"}},
        {"newline separates", "echo a\necho b\r\n", {"echo a", "echo b"}},
        {"semicolon inside quotes stays", "say \"a;b\"; echo c", {"say \"a;b\"", "echo c"}},
        {"comment ends the line, its semicolons too", "echo a // x; echo b\necho c", {"echo a", "echo c"}},
        {"comment inside quotes is text", "echo \"http://x\"", {"echo \"http://x\""}},
        {"newline ends even a quoted command", "echo \"a\nb\"", {"echo \"a", "b\""}},
        {"unclosed quote runs to the end of the line", "echo \"a; b\necho c", {"echo \"a; b", "echo c"}},
        {"empty commands vanish", " ; ;\n\n", {}},
        {"single slash is text", "echo a/b", {"echo a/b"}},
    };
    for (const auto &c : cases) EXPECT_EQ(Texts(c.text), c.commands) << c.what;
}

// The limit counts the whole command, name included: 5 + 505 = 510 characters pass and 5 + 506 =
// 511 do not. Only the long command is lost, and its neighbours still come through.
TEST(CommandText, DropsCommandsOf511CharactersOrMore) {
    std::string ok = "echo " + std::string(505, 'x');    // 510 characters
    std::string tooLong = "echo " + std::string(506, 'x');  // 511 characters
    ASSERT_EQ(ok.size(), 510u);
    EXPECT_EQ(Texts(ok + "; " + tooLong + "; echo after"), (std::vector<std::string>{ok, "<dropped>", "echo after"}));
}

// argv holds the tokens with the command name first and the grouping quotes removed, while args is
// the raw text after the name with its quotes kept.
struct TokenCase {
    const char *what;
    std::string command;
    std::vector<std::string> argv;
    std::string args;
};

TEST(CommandText, TokenisesArgumentsAndKeepsTheRawRest) {
    // A quote groups only at the start of a token. In a"b c it comes after a letter, so it stays
    // in the token and the space still separates.
    const std::vector<TokenCase> cases = {
        {"plain words", "vrax_menu  STEAM_0:1:2345 ", {"vrax_menu", "STEAM_0:1:2345"}, "STEAM_0:1:2345"},
        {"quotes group and are kept in the raw text", "say \"hello there\" you", {"say", "hello there", "you"},
         "\"hello there\" you"},
        {"a quote inside a word is part of it", "echo a\"b c", {"echo", "a\"b", "c"}, "a\"b c"},
        {"unclosed quote takes the rest", "echo \"a b", {"echo", "a b"}, "\"a b"},
        {"empty quotes are an argument", "x \"\" y", {"x", "", "y"}, "\"\" y"},
        {"tabs are white space", "x\ty", {"x", "y"}, "y"},
        {"no arguments", "status", {"status"}, ""},
    };
    for (const auto &c : cases) {
        CommandArgs a = CommandArgs::Parse(c.command);
        EXPECT_EQ(a.Tokens(), c.argv) << c.what;
        EXPECT_EQ(std::string(a.Args()), c.args) << c.what;
    }
}

TEST(CommandText, KeepsAtMost64ArgumentsAndAnswersEmptyPastTheEnd) {
    std::string command = "cmd";
    // Adds a1 to a79, which with the name makes 80 tokens. The first 64 are kept, and as index 0
    // is the name, the last one is a63 at index 63.
    for (int i = 1; i < 80; ++i) command += " a" + std::to_string(i);
    CommandArgs a = CommandArgs::Parse(command);
    EXPECT_EQ(a.Argc(), 64);
    EXPECT_STREQ(a.Argv(63), "a63");
    // An index outside the range, negative ones included, gives an empty string and not a null
    // pointer, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(a.Argv(64), "");
    EXPECT_STREQ(a.Argv(-1), "");
    EXPECT_EQ(a.ArgsFrom(2).substr(0, 6), "a2 a3 ");
    EXPECT_NE(std::string(a.Args()).find("a79"), std::string::npos);  // the raw text is whole
}

}  // namespace

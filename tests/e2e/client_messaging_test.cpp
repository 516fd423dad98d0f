// What the plug-in sends players, byte by byte, and where a reply goes when no player asked:
// chat lines, radio menus and the info panel under each game's own message numbers.
#include <string>
#include <vector>

#include "admin_fixture.h"

using crimzor_test::AdminFixture;
using crimzor_test::Cat;
using crimzor_test::Str;
using simtest::HasLine;
using Bytes = std::vector<unsigned char>;

namespace {

const char kMainPage[] =
    "Crimzor Settings\n==============\n \n->1. Timed Bleeding\n->2. Per-Shot Effects\n->3. HS Effects\n"
    "->4. Exploding Gibs\n \n->8. Save Settings\n \n->0. Exit\n";
const char kVersionAddress[] = "http://www.crimzor.org/Crimzor/motd.php?major=3&minor=2&revision=4";

struct GameCase {
    const char *game;
    int sayText, showMenu, vguiMenu;
};

class MessagesPerGame : public AdminFixture, public ::testing::WithParamInterface<GameCase> {};

}  // namespace

TEST_P(MessagesPerGame, EachMessageIsSentFieldByFieldUnderTheGamesIndex) {
    layout.imageGame = GetParam().game;
    int bob = StartWith({"Bob"})[0];

    Run("vrax_menu STEAM_0:1:1");
    Press(bob, "8");
    Server().ClientCommand(bob, "vrax_vercheck");

    std::vector<simhost::SentUserMessage> sent = Server().Messages().SentTo(bob);
    ASSERT_EQ(sent.size(), 4u) << "menu, chat reply, menu again, panel";
    EXPECT_EQ(sent[0].type, GetParam().showMenu);
    EXPECT_EQ(sent[1].type, GetParam().sayText);
    EXPECT_EQ(sent[2].type, GetParam().showMenu);
    EXPECT_EQ(sent[3].type, GetParam().vguiMenu);

    // ShowMenu: slot bits 0x3FF (keys 1-9 and 0), display time -1, no more to come, the text.
    EXPECT_EQ(sent[0].bytes, Cat({{0xFF, 0x03, 0xFF, 0x00}, Str(kMainPage)}));
    // SayText: from the server (0), the text with its line break, shown as chat (1).
    EXPECT_EQ(sent[1].bytes, Cat({{0x00}, Str("[VRAX] Successfuly saved all settings.\n"), {0x01}}));
    EXPECT_EQ(sent[2].bytes, sent[0].bytes);
    // VGUIMenu "info", shown, three pairs in the order they were set.
    EXPECT_EQ(sent[3].bytes, Cat({Str("info"), {0x01, 0x03}, Str("title"), Str("Crimzor.org Version"), Str("type"),
                                  Str("2"), Str("msg"), Str(kVersionAddress)}));

    EXPECT_TRUE(Screen(bob).Problems().empty());
    EXPECT_EQ(MenuOf(bob), kMainPage);
    EXPECT_EQ(ChatOf(bob), std::vector<std::string>{"[VRAX] Successfuly saved all settings."});
}

INSTANTIATE_TEST_SUITE_P(Games, MessagesPerGame,
                         ::testing::Values(GameCase{"cstrike", 3, 10, 13}, GameCase{"dod", 3, 8, 11},
                                           GameCase{"hl2mp", 3, 10, 13}),
                         [](const ::testing::TestParamInfo<GameCase> &info) { return std::string(info.param.game); });

namespace {
class ClientMessaging : public AdminFixture {};
}  // namespace

TEST_F(ClientMessaging, AMessageNameTheGameDoesNotHaveExactlySendsNothingAndIsLookedUpAgain) {
    // SayText is index 3 in Counter-Strike: Source; the game registers it under another name.
    for (const char *registered : {"saytext", "SAYTEXT", "SayTextX", ""}) {
        SCOPED_TRACE(registered);
        int bob = StartWith({"Bob"})[0];
        Server().SimGame()->RenameUserMessage(3, registered);
        Run("vrax_menu STEAM_0:1:1");
        Press(bob, "8");
        EXPECT_TRUE(MessagesTo(bob, "SayText").empty());
        EXPECT_TRUE(MessagesTo(bob, registered).empty());
        EXPECT_TRUE(HasLine(LogLines(), "ERROR: The game has no user message \"SayText\"; nothing was sent."));
        EXPECT_FALSE(HasLine(ConsoleLines(), "unregistered message index")) << "nothing was begun without an index";

        Server().SimGame()->RenameUserMessage(3, nullptr);
        Press(bob, "8");
        EXPECT_EQ(ChatOf(bob), std::vector<std::string>{"[VRAX] Successfuly saved all settings."});
        TearDown();
    }
}

TEST_F(ClientMessaging, AReplyWithNoPlayerGoesToTheLogAndToNoClient) {
    std::vector<int> slots = StartWith({"Bob", "Alice"});
    std::vector<std::string> logged = LogOf("vrax_save");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("[VRAX] Successfuly saved all settings."), std::string::npos) << logged[0];
    for (int slot : slots) EXPECT_TRUE(Server().Messages().SentTo(slot).empty()) << "slot " << slot;
}

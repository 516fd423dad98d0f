// The admin menu as a player drives it with his number keys: every page as his client shows
// it, every step, wrap and clamp of the settings, the keys that close it, and the keys that
// belong to the game instead.
#include <string>
#include <vector>

#include "admin_fixture.h"

using crimzor_test::AdminFixture;
using simtest::HasLine;

namespace {

const char kTail[] = " \n->8. Save Settings\n->9. Back\n \n->0. Exit\n";

const char kMain[] =
    "Crimzor Settings\n==============\n \n->1. Timed Bleeding\n->2. Per-Shot Effects\n->3. HS Effects\n"
    "->4. Exploding Gibs\n \n->8. Save Settings\n \n->0. Exit\n";
// Kept apart from kBleedingRest because this page reaches the client in two messages: the break
// falls after item 4, and the chunk test compares each half by itself.
const char kBleedingHead[] =
    "Timed Bleeding\n==============\n \n->1. Enabled: Yes\n->2. Health to start Bleeding: 20\n"
    "->3. Time between bleeding: 5\n->4. Blood drops per Bleed: 10\n";
// The explicit std::string is needed: two char arrays cannot be joined with +, so one side has to
// be a string before kTail is added.
const std::string kBleedingRest =
    std::string("->5. Blood squirts per Bleed: 3\n->6. Decals: Yes\n->7. Perm. Decals: No\n") + kTail;
const std::string kPerShot = std::string(
                                 "Per-Shot Effects\n==============\n \n->1. Enabled: Yes\n->2. Blood drops per Spray: 5\n"
                                 "->3. Blood squirts per Spray: 3\n") +
                             kTail;
const std::string kHeadShot = std::string(
                                  "HS Effects\n==============\n \n->1. Enabled: Yes\n->2. Blood drops per HS: 10\n"
                                  "->3. Blood squirts per HS: 5\n->4. Remove RagDoll ?: Yes\n->5. Gibs: Head\n") +
                              kTail;
// These are the lines at the default settings. Later tests count from them: the skull cam starts
// at 6, so one press of key 5 on this page must give 7.
const std::string kGibs = std::string(
                              "Exploding Gibs\n==============\n \n->1. Enabled: Yes\n->2. Remove Ragdoll: Yes\n"
                              "->3. Gib LifeTime: 0\n->4. Gib Deviation: 40\n->5. Skull Cam: 6 seconds.\n"
                              "->6. Skull Cam HS: No.\n") +
                          kTail;

class AdminMenu : public AdminFixture {
protected:
    // How a page line shows the value.
    static std::string Shown(const std::string &var, const std::string &value) {
        // These variables are drawn as a word, with any value other than 0 read as Yes. A variable
        // left out of this list falls through to the plain number at the end, so a new on/off
        // setting has to be added here before it gets a case in the table below.
        static const char *const toggles[] = {"vrax_bleed_effects", "vrax_bleed_decals", "vrax_permanent_decals",
                                              "vrax_spray_effects", "vrax_hs_effects",   "vrax_headshot_doll",
                                              "vrax_gib_effects",   "vrax_remove_ragdoll", "vrax_skull_cam_hs"};
        for (const char *t : toggles)
            if (var == t) return value == "0" ? ": No" : ": Yes";
        // Only 0, 1 and 2 have a name on the page. For other values there is no text to look for;
        // that the page then leaves the line out is checked separately, with the value 7.
        if (var == "vrax_headshot_gibs") return value == "0" ? ": None" : value == "1" ? ": Head" : value == "2" ? ": All" : "";
        return ": " + value;
    }
    // Opens the main page through the console command, which finds the player by SteamID. The ID
    // is built from the slot number, so this works only for players whose SteamID ends in their
    // slot, as Bob's STEAM_0:1:1 does in slot 1. Calling it while another page is open goes back
    // to the main page.
    int OpenFor(int slot) {
        Run("vrax_menu STEAM_0:1:" + std::to_string(slot));
        return slot;
    }
    // Counts the client commands that got past the plug-in to the game. A result of 0 for
    // "menuselect" means the menu consumed each key pressed so far.
    size_t GameSawCount(const std::string &command) {
        size_t n = 0;
        for (const auto &c : GameSaw()) n += command == c.command;
        return n;
    }
};

}  // namespace

// Walks from the main page into each settings page and back with 9, comparing whole texts, so a
// changed label, default or blank line fails here first.
TEST_F(AdminMenu, EveryPageShowsItsLinesWithTheDefaults) {
    int bob = StartWith({"Bob"})[0];
    OpenFor(bob);
    EXPECT_EQ(MenuOf(bob), kMain);
    // All ten keys are enabled although the main page lists only 1 to 4, 8 and 0. The client
    // therefore sends the unlisted ones too, and the plug-in can close the menu on them.
    EXPECT_EQ(Screen(bob).Menu().Keys(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(Screen(bob).Menu().displayTime, -1);

    const struct {
        const char *key;
        std::string page;
    } pages[] = {{"1", kBleedingHead + kBleedingRest}, {"2", kPerShot}, {"3", kHeadShot}, {"4", kGibs}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.key);
        Press(bob, p.key);
        EXPECT_EQ(MenuOf(bob), p.page);
        Press(bob, "9");
        EXPECT_EQ(MenuOf(bob), kMain);
    }
    EXPECT_TRUE(Screen(bob).Problems().empty());
    EXPECT_EQ(GameSawCount("menuselect"), 0u) << "every key went to the admin menu";
}

// The whole page is 145 + 114 = 259 characters, more than the 255 bytes a Source user message can
// carry, so it has to be split. The client joins the chunks until one arrives with moreToCome
// false.
TEST_F(AdminMenu, TheTimedBleedingPageArrivesInTwoChunks) {
    int bob = StartWith({"Bob"})[0];
    OpenFor(bob);
    // The main page's own chunks are already recorded, so this count is the index of the first
    // chunk the key press adds.
    size_t before = Screen(bob).MenuChunks().size();
    Press(bob, "1");
    const auto &chunks = Screen(bob).MenuChunks();
    ASSERT_EQ(chunks.size(), before + 2);
    const auto &first = chunks[before];
    const auto &second = chunks[before + 1];
    EXPECT_EQ(first.text, kBleedingHead);
    EXPECT_EQ(first.text.size(), 145u);
    EXPECT_TRUE(first.moreToCome);
    // Bit n-1 stands for key n and bit 9 for key 0. 0x200 is thus key 0 alone, while 0x3FF in the
    // last chunk enables all ten keys.
    EXPECT_EQ(first.validSlots, 0x200);
    EXPECT_EQ(second.text, kBleedingRest);
    EXPECT_EQ(second.text.size(), 114u);
    EXPECT_FALSE(second.moreToCome);
    EXPECT_EQ(second.validSlots, 0x3FF);
}

// Each case opens a page, sets the variable at the console, presses one key and checks both the
// stored value and the redrawn page.
TEST_F(AdminMenu, EveryKeyStepsWrapsOrClampsItsSetting) {
    struct Case {
        int page;  // key pressed on the main page to get there
        const char *key;
        const char *var;
        const char *from;  // set at the console first
        const char *to;
    };
    // Numbers step up and start over once they reach their limit. Health goes up by 5 and from 50
    // back to 5; 2147483647 also gives 5, so the limit has to be tested before adding, or the sum
    // would overflow. There is no lower clamp: -100 becomes -95. Deviation goes by 10 from 1, so
    // 90 and 91 both return to 1. Gibs go from 2 to 0, yet 7 goes on to 8. A toggle at 7 counts as
    // on and becomes 0.
    const Case cases[] = {
        {1, "1", "vrax_bleed_effects", "1", "0"},       {1, "1", "vrax_bleed_effects", "0", "1"},
        {1, "1", "vrax_bleed_effects", "7", "0"},       {1, "2", "vrax_health_to_bleed", "20", "25"},
        {1, "2", "vrax_health_to_bleed", "45", "50"},   {1, "2", "vrax_health_to_bleed", "50", "5"},
        {1, "2", "vrax_health_to_bleed", "-100", "-95"}, {1, "2", "vrax_health_to_bleed", "2147483647", "5"},
        {1, "3", "vrax_time_between_bleeding", "20", "5"}, {1, "3", "vrax_time_between_bleeding", "2", "3"},
        {1, "4", "vrax_bleed_amount", "30", "1"},       {1, "4", "vrax_bleed_amount", "10", "11"},
        {1, "5", "vrax_bleed_loop", "20", "1"},         {1, "5", "vrax_bleed_loop", "3", "4"},
        {1, "6", "vrax_bleed_decals", "1", "0"},        {1, "7", "vrax_permanent_decals", "0", "1"},
        {2, "1", "vrax_spray_effects", "1", "0"},       {2, "2", "vrax_blood_amount", "30", "1"},
        {2, "2", "vrax_blood_amount", "5", "6"},        {2, "3", "vrax_blood_loop", "20", "1"},
        {2, "3", "vrax_blood_loop", "3", "4"},          {3, "1", "vrax_hs_effects", "1", "0"},
        {3, "2", "vrax_headshot_amount", "30", "1"},    {3, "2", "vrax_headshot_amount", "10", "11"},
        {3, "3", "vrax_headshot_loop", "20", "1"},      {3, "3", "vrax_headshot_loop", "5", "6"},
        {3, "4", "vrax_headshot_doll", "1", "0"},       {3, "5", "vrax_headshot_gibs", "1", "2"},
        {3, "5", "vrax_headshot_gibs", "2", "0"},       {3, "5", "vrax_headshot_gibs", "0", "1"},
        {3, "5", "vrax_headshot_gibs", "7", "8"},       {4, "1", "vrax_gib_effects", "1", "0"},
        {4, "2", "vrax_remove_ragdoll", "1", "0"},      {4, "3", "vrax_gib_lifetime", "0", "20"},
        {4, "3", "vrax_gib_lifetime", "180", "200"},    {4, "3", "vrax_gib_lifetime", "200", "0"},
        {4, "4", "vrax_gib_deviation", "40", "50"},     {4, "4", "vrax_gib_deviation", "90", "1"},
        {4, "4", "vrax_gib_deviation", "91", "1"},      {4, "4", "vrax_gib_deviation", "1", "11"},
        {4, "5", "vrax_skull_cam", "6", "7"},           {4, "5", "vrax_skull_cam", "9", "0"},
        {4, "5", "vrax_skull_cam", "0", "1"},           {4, "6", "vrax_skull_cam_hs", "0", "1"},
        {4, "6", "vrax_skull_cam_hs", "1", "0"},
    };
    int bob = StartWith({"Bob"})[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.var) + " from " + c.from + " by key " + c.key);
        OpenFor(bob);
        Press(bob, std::to_string(c.page));
        // Set after the page was drawn, so the key has to work from the variable's present value
        // and not from the one on the player's screen.
        Run(std::string(c.var) + " " + c.from);
        Press(bob, c.key);
        EXPECT_EQ(IntVar(c.var), std::stoi(c.to));
        // The page is drawn again with the new value and stays open.
        EXPECT_NE(MenuOf(bob).find(Shown(c.var, c.to)), std::string::npos) << MenuOf(bob);
        Run(std::string(c.var) + " " + c.from);  // other cases start from the defaults
    }
    Run("vrax_headshot_gibs 7");
    OpenFor(bob);
    Press(bob, "3");
    EXPECT_EQ(MenuOf(bob).find("->5."), std::string::npos) << "no gibs line for a value it cannot name";
    EXPECT_EQ(GameSawCount("menuselect"), 0u);
}

// A closing key is swallowed without a redraw, and only the key after it reaches the game. Both
// halves matter: passing the closing key on would make the game act on it, and keeping the page
// open would swallow the player's next choice.
TEST_F(AdminMenu, KeysThePageDoesNotListCloseItAndAreConsumed) {
    // As long as a client command may be (511 characters and more the engine drops).
    const std::string kLongKey(490, '9');
    struct Case {
        int page;  // 0: the main page
        const char *keys;
    };
    // Page 2 lists items 1 to 3, page 3 lists 1 to 5 and page 4 lists 1 to 6, so the numbers just
    // past those close the page; the main page has no 9 either. The rest are arguments that are no
    // key at all: a negative, a word, printf directives, and numbers too large even for 64 bits,
    // which must not wrap round into a listed key.
    const Case cases[] = {
        {0, "5"}, {0, "6"}, {0, "7"}, {0, "9"}, {0, "0"}, {1, "0"}, {2, "4"}, {2, "7"}, {3, "6"}, {3, "7"},
        {4, "7"}, {4, "0"}, {0, "-1"}, {0, "10"}, {0, "99999999999999999999"}, {0, "word"}, {0, "\"\""},
        {0, ""}, {0, "%s%n"}, {1, kLongKey.c_str()},
    };
    int bob = StartWith({"Bob"})[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("page ") + std::to_string(c.page) + " key '" + c.keys + "'");
        OpenFor(bob);
        if (c.page) Press(bob, std::to_string(c.page));
        // The previous case ended with a 3 that went to the game. Without this it would still be
        // in the list and the check for an empty one would fail.
        Server().SimGame()->ClearClientCommands();
        size_t sent = Server().Messages().SentTo(bob).size();
        Press(bob, c.keys);
        EXPECT_TRUE(GameSaw().empty()) << "the closing key is the menu's";
        EXPECT_EQ(Server().Messages().SentTo(bob).size(), sent) << "nothing is drawn";
        // The next key is the game's again.
        Press(bob, "3");
        ASSERT_EQ(GameSaw().size(), 1u);
        EXPECT_EQ(std::string(GameSaw()[0].command), "menuselect");
        EXPECT_EQ(std::string(GameSaw()[0].args), "3");
    }
}

// Who owns a key is decided per player: Alice's 3 goes to the game even while Bob has the menu
// open, and Bob's own 3 then opens HS Effects without adding to the game's list.
TEST_F(AdminMenu, AKeyFromAPlayerWithoutTheMenuIsTheGames) {
    std::vector<int> slots = StartWith({"Bob", "Alice"});
    OpenFor(slots[0]);
    Press(slots[1], "3");
    ASSERT_EQ(GameSaw().size(), 1u);
    EXPECT_EQ(GameSaw()[0].clientIndex, slots[1]);
    EXPECT_EQ(MenuOf(slots[1]), "");
    // Bob's 3 is the menu's: page 4 opens and the game never sees it.
    Press(slots[0], "3");
    EXPECT_EQ(GameSaw().size(), 1u);
    EXPECT_EQ(MenuOf(slots[0]), kHeadShot);
}

// The key presses are interleaved so that a page number shared between players would show. Bob's
// first 2 picks a page and his second changes a setting, while Alice's 5 must be read against her
// page, not his.
TEST_F(AdminMenu, TwoPlayersKeepPagesOfTheirOwn) {
    std::vector<int> slots = StartWith({"Bob", "Alice"});
    OpenFor(slots[0]);
    OpenFor(slots[1]);
    Press(slots[0], "2");
    Press(slots[1], "4");
    Press(slots[0], "2");  // Per-Shot: blood drops 5 -> 6
    Press(slots[1], "5");  // Exploding Gibs: skull cam 6 -> 7
    EXPECT_NE(MenuOf(slots[0]).find("Per-Shot Effects"), std::string::npos);
    EXPECT_NE(MenuOf(slots[0]).find("Blood drops per Spray: 6"), std::string::npos);
    EXPECT_NE(MenuOf(slots[1]).find("Exploding Gibs"), std::string::npos);
    EXPECT_NE(MenuOf(slots[1]).find("Skull Cam: 7 seconds."), std::string::npos);
}

TEST_F(AdminMenu, SavingFromAPageRepliesInChatBeforeTheRedraw) {
    int bob = StartWith({"Bob"})[0];
    OpenFor(bob);
    Press(bob, "4");
    Press(bob, "5");  // skull cam 7
    // Leaves only what key 8 sends. Exploding Gibs fits in one message, so exactly two are
    // expected: the chat reply and one redraw.
    Server().Messages().Clear();
    Press(bob, "8");
    const auto sent = Server().Messages().SentTo(bob);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "SayText");
    EXPECT_EQ(sent[1].name, "ShowMenu");
    EXPECT_EQ(ChatOf(bob).back(), "[VRAX] Successfuly saved all settings.");
    EXPECT_NE(MenuOf(bob).find("Exploding Gibs"), std::string::npos);
    // The newlines on both sides make this match a complete line, so neither a longer value such
    // as 70 nor a longer variable name can satisfy it.
    EXPECT_NE(Root().ReadFile("cfg/crimzor/crimzor.cfg").find("\nvrax_skull_cam 7\n"), std::string::npos);
}

// Lea in slot 1 and Sam in slot 2 share one SteamID. The lookup must pass over her slot and go on;
// if it stopped there, the second command would report an error instead of finding Sam.
TEST_F(AdminMenu, APlayerTheGameHasDisconnectedIsSkippedNotTheEndOfTheSearch) {
    StartServer();
    int leaving = AddPlayer("Lea", "STEAM_0:1:77");
    ASSERT_EQ(leaving, 1);
    // His edict, entity and player information are still there; only IsConnected says no.
    ASSERT_TRUE(Server().SimGame()->HoldPlayerDisconnected(Server().EdictOfSlot(leaving)));

    std::vector<std::string> logged = LogOf("vrax_menu STEAM_0:1:77");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(HasLine(logged, "[VRAX] ERROR: Unable to find player with SteamID \"STEAM_0:1:77\""));
    EXPECT_TRUE(MessagesTo(leaving, "ShowMenu").empty());

    int staying = AddPlayer("Sam", "STEAM_0:1:77");
    ASSERT_EQ(staying, 2);
    logged = LogOf("vrax_menu STEAM_0:1:77");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(HasLine(logged, "[VRAX] Showing Admin Menu to \"Sam\""));
    EXPECT_EQ(MenuOf(staying), kMain);
    EXPECT_TRUE(MessagesTo(leaving, "ShowMenu").empty());
}

// The switch is looked at when a page is drawn, not when the command or a key arrives. That is why
// the console still logs the menu as shown, and why a key on an open page changes its setting
// before the refusal.
TEST_F(AdminMenu, ADisabledMenuTellsThePlayerAndClearsHisPage) {
    int bob = StartWith({"Bob"})[0];
    const std::vector<std::string> disabled = {
        "[VRAX] Sorry, the Crimzor menu has been disabled.",
        "[VRAX] If you are seeing this message in error, please notify an admin !"};

    Run("vrax_menu_enabled 0");
    EXPECT_TRUE(HasLine(LogOf("vrax_menu STEAM_0:1:1"), "Showing Admin Menu to \"Bob\""));
    EXPECT_EQ(ChatOf(bob), disabled);
    EXPECT_EQ(MenuOf(bob), "");
    Press(bob, "1");
    EXPECT_EQ(GameSaw().size(), 1u) << "no page is open: the key is the game's";

    // A key on a page that is still open acts first; the redraw finds the menu disabled.
    Run("vrax_menu_enabled 1");
    OpenFor(bob);
    Press(bob, "4");
    Run("vrax_menu_enabled 0");
    Press(bob, "5");
    EXPECT_EQ(Var("vrax_skull_cam"), "7");
    // Two pairs of lines: one from the first attempt to open the menu, one from the redraw after
    // key 5. Opening it while enabled added no chat.
    EXPECT_EQ(ChatOf(bob), (std::vector<std::string>{disabled[0], disabled[1], disabled[0], disabled[1]}));
    Press(bob, "5");
    EXPECT_EQ(Var("vrax_skull_cam"), "7");
    EXPECT_EQ(GameSaw().size(), 2u);
}
